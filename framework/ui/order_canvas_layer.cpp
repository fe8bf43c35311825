/*
 * Keeps the list sorted by order and the roots' sibling places in step with it.
 */
#include "framework/ui/order_canvas_layer.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "framework/ui/i_view.h"

CanvasLayer::ViewPtr OrderCanvasLayer::ShowView(const ViewPtr& view) {
  ViewPtr last = GetLast();
  if (view != last) Add(view);
  return last;
}

CanvasLayer::ViewPtr OrderCanvasLayer::Add(const ViewPtr& view) {
  // Taken out first, so a view shown again is not listed twice and lands behind its equals: adding
  // order 3 to 1, 3, 5 gives 1, 3, 3, 5.
  Erase(view);
  auto above = std::find_if(viewList_.begin(), viewList_.end(),
                            [&](const ViewPtr& listed) { return listed->order() > view->order(); });
  if (above == viewList_.end()) {
    viewList_.push_back(view);
    return view;
  }
  engine::Transform* root = view->root();
  engine::Transform* aboveRoot = (*above)->root();
  // Sibling indexes compare only under one parent.
  if (root && aboveRoot && root->parent() == aboveRoot->parent()) {
    const int index = aboveRoot->GetSiblingIndex();
    // Moving down from behind shifts the target's index by one.
    root->SetSiblingIndex(root->GetSiblingIndex() < index ? index - 1 : index);
  }
  viewList_.insert(above, view);
  return view;
}
