/*
 * Keeps a history of view classes beside the plain layer's list, current screen last. Showing a
 * view pushes its class unless already last. Removing the last one reopens the screen before it.
 */
#include "framework/ui/record_canvas_layer.h"

#include <utility>

#include "framework/ui/i_view.h"

RecordCanvasLayer::RecordCanvasLayer(int limit, engine::Canvas* canvas, ViewLookup viewOf)
    : CanvasLayer(limit, canvas), viewOf_(std::move(viewOf)) {}

CanvasLayer::ViewPtr RecordCanvasLayer::ShowView(const ViewPtr& view) {
  const ViewClass* shown = view->viewClass();
  if (m_recordStack.empty() || m_recordStack.back() != shown) {
    if (!m_recordStack.empty()) {
      view->SetOpenFromView(m_recordStack.back());
      view->SetBackFromView(nullptr);
    } else {
      view->SetOpenFromView(nullptr);
    }
    // Pushed before the previous screen hides, so its removal does not walk the history back.
    m_recordStack.push_back(shown);
  }
  return CanvasLayer::ShowView(view);
}

CanvasLayer::ViewPtr RecordCanvasLayer::ShowHome(const ViewPtr& view) {
  if (!m_recordStack.empty()) view->SetBackFromView(m_recordStack.back());
  // Emptied first, so ShowView takes its empty branch, which leaves the back-from screen set above
  // intact.
  m_recordStack.clear();
  return ShowView(view);
}

bool RecordCanvasLayer::Remove(const ViewPtr& view) {
  const bool listed = CanvasLayer::Remove(view);
  // With A, B recorded, removing B reopens A; a lone entry stays, and removing a view that isn't
  // last leaves the history alone.
  if (m_recordStack.size() >= 2 && m_recordStack.back() == view->viewClass()) {
    const ViewClass* closed = m_recordStack.back();
    m_recordStack.pop_back();
    if (std::shared_ptr<IView> previous = viewOf_(*m_recordStack.back())) {
      previous->SetBackFromView(closed);
      previous->Open();
    }
  }
  return listed;
}
