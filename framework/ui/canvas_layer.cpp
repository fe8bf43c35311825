/*
 * Keeps one layer's views in a list whose back is the top view. ShowView hides and drops the old
 * top before appending the new one, and Back and Update work from the same list.
 */
#include "framework/ui/canvas_layer.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "framework/ui/i_view.h"

CanvasLayer::CanvasLayer(int limit, engine::Canvas* canvas) : m_limit(limit), m_canvas(canvas) {
  if (m_limit > 0) viewList_.reserve(static_cast<size_t>(m_limit));
}

CanvasLayer::ViewPtr CanvasLayer::ShowView(const ViewPtr& view) {
  ViewPtr last = GetLast();
  if (view == last) return last;
  if (last) {
    last->Hide();
    // A dialog's Hide only starts its pop-out, so the old top may still be listed. Without this, a
    // layer with a limit of 1 would be full and Add would refuse the new view.
    Erase(last);
  }
  Add(view);
  return last;
}

CanvasLayer::ViewPtr CanvasLayer::Add(const ViewPtr& view) {
  if (m_limit > 0 && static_cast<int>(viewList_.size()) >= m_limit) return nullptr;
  viewList_.push_back(view);
  return view;
}

bool CanvasLayer::Remove(const ViewPtr& view) { return Erase(view); }

bool CanvasLayer::Clear(const ViewPtr& view) { return Erase(view); }

CanvasLayer::ViewPtr CanvasLayer::GetLast() const { return viewList_.empty() ? nullptr : viewList_.back(); }

void CanvasLayer::Back() {
  if (ViewPtr top = GetLast()) top->Back();
}

void CanvasLayer::Update() {
  // A view may open or close views while it updates.
  const std::vector<ViewPtr> listed = viewList_;
  // The copy also keeps its views alive, so one closed earlier in this pass can still get its
  // Update.
  for (const ViewPtr& view : listed) {
    if (view->NeedUpdate()) view->Update();
  }
}

bool CanvasLayer::Erase(const ViewPtr& view) {
  auto found = std::find(viewList_.begin(), viewList_.end(), view);
  if (found == viewList_.end()) return false;
  viewList_.erase(found);
  return true;
}
