#pragma once
// The history layer: one screen at a time and the stack of screens that led to it. Closing the
// current screen opens the one it was opened from; a home screen clears the history.
#include <functional>
#include <vector>

#include "framework/ui/canvas_layer.h"

struct ViewClass;

/// The history layer: one screen at a time and the screens that led to it.
class RecordCanvasLayer : public CanvasLayer {
 public:
  /// The registered view of a class: the manager's registry, which the layer does not know.
  using ViewLookup = std::function<ViewPtr(const ViewClass&)>;

  RecordCanvasLayer(int limit, engine::Canvas* canvas, ViewLookup viewOf);

  ViewPtr ShowView(const ViewPtr& view) override;
  /// Records where the player came back from, clears the history and shows the view.
  ViewPtr ShowHome(const ViewPtr& view);
  /// Takes the view off; when it is the current screen of a longer history, opens the one before.
  bool Remove(const ViewPtr& view) override;

  /// The history, oldest first; the current screen's class is last.
  const std::vector<const ViewClass*>& recordStack() const { return m_recordStack; }

 private:
  ViewLookup viewOf_;
  std::vector<const ViewClass*> m_recordStack;
};
