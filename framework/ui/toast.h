#pragma once
// A short message over everything that shrinks away 2 s after it is shown. It is never closed:
// after the shrink it stays the open top view of the Toast layer and the next message shows it
// again in place. A game template at "UI/Toast" takes precedence over the framework's.
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/base/format.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"
#include "framework/ui/base_view.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

class Toast : public BaseView {
 public:
  /// Seconds a message stays at full size, and the length of the shrink.
  static constexpr float kShowSeconds = 2.0f;
  static constexpr float kShrinkSeconds = 0.1f;

  /// Template paths in order of precedence.
  static const std::vector<std::string>& resPaths();

  /// The first of resPaths whose template exists, looked up at each call; "" when neither does.
  std::string Path() const override;
  EViewType ViewType() const override { return EViewType::Toast; }

  using BaseView::Open;
  /// Shows the message of a key; an empty key shows nothing.
  void Open(const std::string& key);
  /// Shows the message of a key with {0}, {1}, ... filled from args; an empty key shows nothing.
  void Open(const std::string& key, std::initializer_list<engine::FormatArg> args);
  /// Shows the text as it is.
  void OpenMsg(const std::string& msg);

  /// The message last shown.
  const std::string& message() const { return m_message; }

  void Init() override;
  void OnShow() override;
  void UpdateData(int /*code*/) override {}
  void OnClose() override {}
  void OnDestroy() override {}

 private:
  engine::Ref<engine::RectTransform> Content;
  engine::Ref<engine::Text> lb_message;
  std::string m_message;
  engine::Tween tweener;
};
