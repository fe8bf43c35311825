#pragma once
// The layout protocol. Elements report minimum, preferred and flexible sizes (negative: no
// opinion); controllers set the sizes and positions of rect transforms, first every horizontal
// axis, then every vertical one, because heights (wrapped text) may depend on widths.
namespace engine {

/// Reports an element's sizes for each axis (see the file's head).
class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  virtual float minWidth() const { return -1; }
  virtual float preferredWidth() const { return -1; }
  virtual float flexibleWidth() const { return -1; }
  virtual float minHeight() const { return -1; }
  virtual float preferredHeight() const { return -1; }
  virtual float flexibleHeight() const { return -1; }
  /// Among several elements on one object the highest priority with an opinion wins.
  virtual int layoutPriority() const { return 0; }
};

/// Sets the sizes and positions of rect transforms, widths first.
class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};

/// Controls its children.
class ILayoutGroup : public ILayoutController {};
/// Controls its own rect transform; runs before the groups on the same object.
class ILayoutSelfController : public ILayoutController {};

/// An element that layout groups leave out.
class ILayoutIgnorer {
 public:
  virtual ~ILayoutIgnorer() = default;
  virtual bool ignoreLayout() const = 0;
};

}  // namespace engine
