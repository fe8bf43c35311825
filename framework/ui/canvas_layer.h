#pragma once
// A plain layer: the views shown on one layer canvas, oldest first, the last one on top. With a
// limit of 1 a new view replaces (hides, so closes) the one shown before it.
#include <memory>
#include <vector>

#include "engine/core/ref.h"

namespace engine {
class Canvas;
}
class IView;

/// A plain layer: the views of one layer canvas, the last one on top.
class CanvasLayer {
 public:
  using ViewPtr = std::shared_ptr<IView>;

  /// A limit of 0 or less means no limit.
  CanvasLayer(int limit, engine::Canvas* canvas);
  virtual ~CanvasLayer() = default;
  CanvasLayer(const CanvasLayer&) = delete;
  CanvasLayer& operator=(const CanvasLayer&) = delete;

  /// Shows the view on top, hiding the previous top; returns the previous top, or nullptr.
  virtual ViewPtr ShowView(const ViewPtr& view);
  /// Appends the view; nullptr (nothing added) when the layer is full.
  virtual ViewPtr Add(const ViewPtr& view);
  /// Takes the view off the layer; whether it was listed.
  virtual bool Remove(const ViewPtr& view);
  /// The same, without any further effect on any layer kind.
  virtual bool Clear(const ViewPtr& view);
  virtual ViewPtr GetLast() const;
  /// Sends the back key to the top view.
  virtual void Back();
  /// Updates each listed view that asks for it, first to last.
  virtual void Update();

  const std::vector<ViewPtr>& viewList() const { return viewList_; }

 protected:
  bool Erase(const ViewPtr& view);

  std::vector<ViewPtr> viewList_;
  int m_limit;
  engine::Ref<engine::Canvas> m_canvas;
};
