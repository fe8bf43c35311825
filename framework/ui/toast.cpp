/*
 * Shows a message and lets it shrink away. The opening calls turn a key into text and store it in
 * m_message; OnShow then puts that text on the label, fits the content's height to it and starts
 * the delayed shrink. If Init did not find both nodes, OnShow only reports the message.
 */
#include "framework/ui/toast.h"

#include "engine/core/asset_paths.h"
#include "engine/core/template.h"
#include "engine/resources/resources.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/core/app_face.h"
#include "framework/core/config_mgr.h"

const std::vector<std::string>& Toast::resPaths() {
  static const std::vector<std::string> paths{"UI/Toast", "Common/UI/Toast"};
  return paths;
}

std::string Toast::Path() const {
  for (const std::string& path : resPaths()) {
    if (engine::AssetPaths::Resolve(path, engine::ResourceKind<engine::Template>::Extensions())) return path;
  }
  return {};
}

void Toast::Open(const std::string& key) {
  if (key.empty()) return;
  OpenMsg(ConfigMgr::Instance().GetMessage(key));
}

void Toast::Open(const std::string& key, std::initializer_list<engine::FormatArg> args) {
  if (key.empty()) return;
  OpenMsg(ConfigMgr::Instance().GetMessageFormat(key, args));
}

void Toast::OpenMsg(const std::string& msg) {
  // Stored before opening, because OnShow reads the text from here.
  m_message = msg;
  BaseView::Open();
}

void Toast::Init() {
  engine::GameObject* content = Find("Content");
  Content = content ? dynamic_cast<engine::RectTransform*>(content->transform()) : nullptr;
  lb_message = Find<engine::Text>("Content/lb_message");
  if (lb_message) lb_message->SetText("");
}

void Toast::OnShow() {
  Common::AppFace::Instance().Upload("all_toast_show", m_message, "", "", "");
  if (!Content || !lb_message) return;
  lb_message->SetText(m_message);
  Content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, lb_message->preferredHeight());
  // A shrink still pending from the previous message would act on this one, so it is ended before
  // the scale returns to 1. The new one starts after 2 s and ends at 2.1 s.
  if (tweener.IsActive()) tweener.Kill();
  Content->SetLocalScale(glm::vec3(1));
  tweener = engine::TweenScale(Content.Get(), 0.0f, kShrinkSeconds).SetEase(engine::Ease::InQuart).SetDelay(kShowSeconds);
}
