#pragma once
// A popup view. Its template's one top-level child is the frame the animations scale; with a mask
// the view manager adds the mask behind it (child 0) and the input blank after it (child 2). The
// dialog pops in (0.001 to 1.1 in 0.2 s, to 1.0 in 0.05 s, out-quad; 0.5 s later when it replaced
// another view) and pops out (to 1.1 in 0.05 s, to 0 in 0.2 s, in-quart) while the blank, at
// full size, takes every touch. The back key reaches it only while it is shown and not closing.
#include "engine/core/ref.h"
#include "engine/tween/tween.h"
#include "framework/ui/base_view.h"

/// A popup view (see the file's head).
class Dialog : public BaseView {
 public:
  /// Extra wait before replacing another view.
  static constexpr float kReplaceDelay = 0.5f;

  EViewType ViewType() const override { return EViewType::Dialog; }
  void UpdateData(int /*code*/) override {}
  void OnBack() override {}
  void Show() override;
  void Close() override;
  void Back() override;

  /// Seconds to wait before popping in.
  virtual float OpenDelay() const { return 0; }
  virtual bool ApplyDefaultAni() const { return true; }
  bool NeedMask() const override { return true; }
  virtual void AfterOpenTween() {}
  /// Runs when the pop-out ends: the plain close.
  virtual void AfterClose() { BaseView::Close(); }
  virtual void CloseImmediately() { BaseView::Close(); }

 protected:
  engine::Transform* frame() const { return m_Frame.Get(); }
  engine::Transform* blank() const { return m_Blank.Get(); }

 private:
  engine::Ref<engine::Transform> m_Frame;
  engine::Ref<engine::Transform> m_Blank;
  bool childrenFound_ = false;
  engine::Sequence openTween_;
  engine::Sequence closeTween_;
};
