// The view manager's touch filter lives with the filter components, so the manager itself needs
// none of them.
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/ui/canvas.h"
#include "framework/ui/ui_mgr.h"
#include "framework/widgets/ui_blank.h"
#include "framework/widgets/ui_event_filter.h"

void UIMgr::SetCanvasTouchFilter() {
  engine::Canvas* toast = GetCanvas(EViewType::Toast);
  if (!toast) return;
  engine::Input::SetMultiTouchEnabled(true);
  engine::GameObject* object = toast->gameObject();
  if (!object->GetComponent<UIBlank>()) object->AddComponent<UIBlank>();
  m_UIEventFilter = object->GetComponent<UIEventFilter>();
  if (!m_UIEventFilter) m_UIEventFilter = object->AddComponent<UIEventFilter>();
}

UIEventFilter* UIMgr::EventFilter() const { return m_UIEventFilter.Get(); }
