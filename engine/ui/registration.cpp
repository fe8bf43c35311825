/*
 * Describes the UI components to the component registry, so that templates can address them by
 * type name and their fields by string key. The descriptions are built in layers: a behaviour
 * layer adds the enabled flag, and the graphic and selectable layers put what their families share
 * on top of it. Those layers return the builder, and the per-group functions then attach the
 * fields peculiar to one type. A field is bound either straight to a data member or to a getter
 * and setter pair. RegisterUiComponents runs all the groups and is the entry point, since the
 * helpers sit in an unnamed namespace.
 */
#include "engine/ui/registration.h"

#include "engine/core/component_registry.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/tween/color_targets.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/event_system.h"
#include "engine/ui/font.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/mask.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/shadow.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"

// The values each enum field of the UI components may take in a template.
BRIMFUL_ENUM_RANGE(engine::Canvas::RenderMode, ScreenSpaceOverlay, ScreenSpaceCamera);
// The ranges stand outside namespace engine, so each enum is named in full. The two values bound
// the range: an enumerator added beyond the second one needs its line here changed as well.
BRIMFUL_ENUM_RANGE(engine::CanvasScaler::ScaleMode, ConstantPixelSize, ScaleWithScreenSize);
BRIMFUL_ENUM_RANGE(engine::CanvasScaler::ScreenMatchMode, MatchWidthOrHeight, Shrink);
BRIMFUL_ENUM_RANGE(engine::ContentSizeFitter::FitMode, Unconstrained, PreferredSize);
BRIMFUL_ENUM_RANGE(engine::FontStyle, Normal, Bold);
BRIMFUL_ENUM_RANGE(engine::GridLayoutGroup::Axis, Horizontal, Vertical);
BRIMFUL_ENUM_RANGE(engine::GridLayoutGroup::Constraint, Flexible, FixedRowCount);
BRIMFUL_ENUM_RANGE(engine::GridLayoutGroup::Corner, UpperLeft, LowerRight);
// Horizontal and vertical wrapping are separate enums that both have an Overflow value, so each
// has its own line and the two cannot be swapped in the text properties below.
BRIMFUL_ENUM_RANGE(engine::HorizontalWrapMode, Wrap, Overflow);
BRIMFUL_ENUM_RANGE(engine::VerticalWrapMode, Truncate, Overflow);
BRIMFUL_ENUM_RANGE(engine::Image::FillMethod, Horizontal, Radial360);
BRIMFUL_ENUM_RANGE(engine::Image::Type, Simple, Filled);
BRIMFUL_ENUM_RANGE(engine::InputField::ContentType, Standard, DecimalNumber);
BRIMFUL_ENUM_RANGE(engine::ScrollRect::MovementType, Unrestricted, Clamped);
BRIMFUL_ENUM_RANGE(engine::Selectable::Transition, None, ColorTint);
BRIMFUL_ENUM_RANGE(engine::Slider::Direction, LeftToRight, TopToBottom);
BRIMFUL_ENUM_RANGE(engine::TextAnchor, UpperLeft, LowerRight);

namespace engine {
namespace {

// Accessor pairs as template properties: getter and setter members of T.
template <class V, class T, class G, class S>
void Prop(ComponentRegistry::Builder<T>& b, const char* name, G get, S set) {
  // V is given by the caller, while G and S are deduced, so a getter may return a reference or
  // another type that converts to V. The member pointers are captured by value and stay usable
  // after Prop returns. An overloaded getter or setter cannot be passed, because deduction fails
  // on an overload set.
  b.template Property<V>(name, [get](const T& c) { return static_cast<V>((c.*get)()); },
                         [set](T& c, const V& v) { (c.*set)(v); });
}

/// A data member, possibly of a base class, as a template field.
template <class T, class V, class B>
void Member(ComponentRegistry::Builder<T>& b, const char* name, V B::*member) {
  // B is deduced apart from T because naming an inherited field through a derived class gives a
  // pointer to the base's member. With T alone, the builder and the pointer would deduce different
  // classes and the call would not compile. The write is a plain assignment, so no setter runs.
  b.template Property<V>(name, [member](const T& c) { return c.*member; }, [member](T& c, const V& v) { c.*member = v; });
}

// The base layer for components that can be switched on and off. It returns the builder so that
// callers can keep adding fields to the same registration.
template <class T>
ComponentRegistry::Builder<T> BehaviourType(const char* name) {
  auto b = ComponentRegistry::Register<T>(name);
  // Goes through SetEnabled rather than a field, so whatever the component does on a change of
  // state also happens when the value comes from a template.
  Prop<bool>(b, "enabled", &T::enabled, &T::SetEnabled);
  return b;
}

// Adds what drawable components share to the behaviour layer. Image, RawImage and Text are built
// on it, so a field added here appears in all three.
template <class T>
ComponentRegistry::Builder<T> GraphicType(const char* name) {
  auto b = BehaviourType<T>(name);
  Prop<Color>(b, "color", &T::color, &T::SetColor);
  Member(b, "raycastTarget", &T::raycastTarget);
  // The setter takes its own shared pointer and moves it on, which saves a second change of the
  // reference count.
  b.template Property<std::shared_ptr<Material>>("material", [](const T& g) { return g.material(); },
                                                 [](T& g, std::shared_ptr<Material> m) { g.SetMaterial(std::move(m)); });
  // The branch is discarded at compile time for a graphic that is not a MaskableGraphic, so such a
  // type needs no maskable member. An ordinary if would still have to compile the member access.
  if constexpr (std::is_base_of_v<MaskableGraphic, T>) Member(b, "maskable", &T::maskable);
  return b;
}

// Adds the interaction state and the tint colours to the behaviour layer, for Selectable itself
// and for the widgets registered with it below.
template <class T>
ComponentRegistry::Builder<T> SelectableType(const char* name) {
  auto b = BehaviourType<T>(name);
  Prop<bool>(b, "interactable", &T::interactable, &T::SetInteractable);
  Member(b, "transition", &T::transition);
  // The component's accessors deal in plain pointers, while the template property holds a Ref. The
  // getter wraps the pointer and the setter unwraps it with Get; the other object references in
  // these registrations follow the same pattern.
  b.template Property<Ref<Graphic>>("targetGraphic", [](const T& s) { return Ref<Graphic>(s.targetGraphic()); },
                                    [](T& s, const Ref<Graphic>& g) { s.SetTargetGraphic(g.Get()); });
  // Flattens the colour block: each colour becomes a field of the component itself, so a template
  // writes "normalColor" directly and not inside a nested "colors" object. The outer lambda
  // borrows b and is used only within this function, whereas the inner ones copy the member
  // pointer because they are handed to the registry.
  auto colour = [&b](const char* field, Color ColorBlock::*member) {
    b.template Property<Color>(field, [member](const T& s) { return s.colors.*member; },
                               [member](T& s, const Color& c) { s.colors.*member = c; });
  };
  colour("normalColor", &ColorBlock::normalColor);
  colour("highlightedColor", &ColorBlock::highlightedColor);
  colour("pressedColor", &ColorBlock::pressedColor);
  colour("selectedColor", &ColorBlock::selectedColor);
  colour("disabledColor", &ColorBlock::disabledColor);
  // The two numbers of the colour block are floats, which the colour helper above cannot take, so
  // they are written out. Like the colours, they are stored directly in the block without a setter
  // call.
  b.template Property<float>("colorMultiplier", [](const T& s) { return s.colors.colorMultiplier; },
                             [](T& s, float v) { s.colors.colorMultiplier = v; });
  b.template Property<float>("fadeDuration", [](const T& s) { return s.colors.fadeDuration; },
                             [](T& s, float v) { s.colors.fadeDuration = v; });
  return b;
}

/// Padding as [left, right, top, bottom].
template <class T>
void PaddingField(ComponentRegistry::Builder<T>& b) {
  // A layout group with left 4, right 8, top 2 and bottom 6 reads as [4, 8, 2, 6]. The getter and
  // the setter must keep to the same order, or a value read and written back would change sides.
  b.template Property<std::vector<int>>(
      "padding", [](const T& g) { return std::vector<int>{g.padding.left, g.padding.right, g.padding.top, g.padding.bottom}; },
      [](T& g, const std::vector<int>& v) {
        // A list of any other length is ignored and leaves the present padding as it was. The
        // check also keeps the four index reads within the vector.
        if (v.size() == 4) g.padding = {v[0], v[1], v[2], v[3]};
      });
}

// Registers the row and the column group with one set of fields, so the two cannot drift apart. It
// returns no builder because neither type adds a field of its own. The fields go through Member,
// which also accepts those inherited from a common base.
template <class T>
void RowOrColumnType(const char* name) {
  auto b = BehaviourType<T>(name);
  PaddingField(b);
  Member(b, "childAlignment", &T::childAlignment);
  Member(b, "spacing", &T::spacing);
  Member(b, "childForceExpandWidth", &T::childForceExpandWidth);
  Member(b, "childForceExpandHeight", &T::childForceExpandHeight);
  Member(b, "childControlWidth", &T::childControlWidth);
  Member(b, "childControlHeight", &T::childControlHeight);
}

void RegisterLayoutTypes() {
  RowOrColumnType<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  RowOrColumnType<VerticalLayoutGroup>("VerticalLayoutGroup");
  // The grid is not built with RowOrColumnType: its cells have a fixed size field, and it has no
  // fields for controlling or expanding children. Only the padding helper is shared.
  auto grid = BehaviourType<GridLayoutGroup>("GridLayoutGroup");
  PaddingField(grid);
  // Uses Member, which accepts a field declared in a base class, whereas the fields after it are
  // chained through the builder's own Field.
  Member(grid, "childAlignment", &GridLayoutGroup::childAlignment);
  grid.Field("startCorner", &GridLayoutGroup::startCorner)
      .Field("startAxis", &GridLayoutGroup::startAxis)
      .Field("cellSize", &GridLayoutGroup::cellSize)
      .Field("spacing", &GridLayoutGroup::spacing)
      .Field("constraint", &GridLayoutGroup::constraint)
      .Field("constraintCount", &GridLayoutGroup::constraintCount);
  // No builder is kept here, since the whole description fits in one chain on the returned
  // temporary.
  BehaviourType<ContentSizeFitter>("ContentSizeFitter")
      .Field("horizontalFit", &ContentSizeFitter::horizontalFit)
      .Field("verticalFit", &ContentSizeFitter::verticalFit);
  auto element = BehaviourType<LayoutElement>("LayoutElement");
  // Every field of this component goes through its setter, in contrast to the layout groups above,
  // whose fields are assigned directly. A new property here should keep to the accessor pair.
  Prop<bool>(element, "ignoreLayout", &LayoutElement::ignoreLayout, &LayoutElement::SetIgnoreLayout);
  Prop<float>(element, "minWidth", &LayoutElement::minWidth, &LayoutElement::SetMinWidth);
  Prop<float>(element, "minHeight", &LayoutElement::minHeight, &LayoutElement::SetMinHeight);
  Prop<float>(element, "preferredWidth", &LayoutElement::preferredWidth, &LayoutElement::SetPreferredWidth);
  Prop<float>(element, "preferredHeight", &LayoutElement::preferredHeight, &LayoutElement::SetPreferredHeight);
  Prop<float>(element, "flexibleWidth", &LayoutElement::flexibleWidth, &LayoutElement::SetFlexibleWidth);
  Prop<float>(element, "flexibleHeight", &LayoutElement::flexibleHeight, &LayoutElement::SetFlexibleHeight);
  Prop<int>(element, "layoutPriority", &LayoutElement::layoutPriority, &LayoutElement::SetLayoutPriority);
}

void RegisterCanvasTypes() {
  // Registered directly and not through BehaviourType, because a transform has no enabled flag to
  // expose. Inherit brings in what is described for Transform, so only the rectangle's own
  // properties are listed here.
  auto rect = ComponentRegistry::Register<RectTransform>("RectTransform").Inherit<Transform>();
  Prop<glm::vec2>(rect, "anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin);
  Prop<glm::vec2>(rect, "anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax);
  Prop<glm::vec2>(rect, "pivot", &RectTransform::pivot, &RectTransform::SetPivot);
  Prop<glm::vec2>(rect, "sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta);
  Prop<glm::vec2>(rect, "anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition);
  Prop<glm::vec2>(rect, "offsetMin", &RectTransform::offsetMin, &RectTransform::SetOffsetMin);
  Prop<glm::vec2>(rect, "offsetMax", &RectTransform::offsetMax, &RectTransform::SetOffsetMax);

  // The canvas mixes both styles: public data members are chained with Field, while the sorting
  // order and the scale factor have setters and so use Prop.
  auto canvas = BehaviourType<Canvas>("Canvas");
  canvas.Field("renderMode", &Canvas::renderMode)
      .Field("worldCamera", &Canvas::worldCamera)
      .Field("planeDistance", &Canvas::planeDistance)
      .Field("overrideSorting", &Canvas::overrideSorting);
  Prop<int>(canvas, "sortingOrder", &Canvas::sortingOrder, &Canvas::SetSortingOrder);
  Prop<float>(canvas, "scaleFactor", &Canvas::scaleFactor, &Canvas::SetScaleFactor);
  // The scaler's scaleFactor is a field of its own, distinct from the canvas property of the same
  // name above. Both can appear on one object without clashing, because the keys belong to
  // different component types.
  BehaviourType<CanvasScaler>("CanvasScaler")
      .Field("uiScaleMode", &CanvasScaler::uiScaleMode)
      .Field("referenceResolution", &CanvasScaler::referenceResolution)
      .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
      .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
      .Field("scaleFactor", &CanvasScaler::scaleFactor);
  // The raycaster exposes nothing beyond the enabled flag, which BehaviourType has already added
  // by the time it returns. RectMask2D below is registered in the same way.
  BehaviourType<GraphicRaycaster>("GraphicRaycaster");
  // The group's interactable is separate from the property of that name on selectables, although
  // both go through a setter.
  auto group = BehaviourType<CanvasGroup>("CanvasGroup");
  Prop<float>(group, "alpha", &CanvasGroup::alpha, &CanvasGroup::SetAlpha);
  Prop<bool>(group, "interactable", &CanvasGroup::interactable, &CanvasGroup::SetInteractable);
  Prop<bool>(group, "blocksRaycasts", &CanvasGroup::blocksRaycasts, &CanvasGroup::SetBlocksRaycasts);
  Prop<bool>(group, "ignoreParentGroups", &CanvasGroup::ignoreParentGroups, &CanvasGroup::SetIgnoreParentGroups);
  BehaviourType<Mask>("Mask").Field("showMaskGraphic", &Mask::showMaskGraphic);
  BehaviourType<RectMask2D>("RectMask2D");
  BehaviourType<EventSystem>("EventSystem").Field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
}

void RegisterGraphicTypes() {
  auto image = GraphicType<Image>("Image");
  // Plain Property is enough here, while the helpers above write "template Property": there the
  // builder's type depends on a template parameter, and here it is known.
  image.Property<std::shared_ptr<Sprite>>("sprite", [](const Image& i) { return i.sprite(); },
                                          [](Image& i, std::shared_ptr<Sprite> s) { i.SetSprite(std::move(s)); });
  // "type" names the component in templates, so the image type goes by "imageType".
  Prop<Image::Type>(image, "imageType", &Image::type, &Image::SetType);
  Prop<bool>(image, "preserveAspect", &Image::preserveAspect, &Image::SetPreserveAspect);
  Prop<bool>(image, "fillCenter", &Image::fillCenter, &Image::SetFillCenter);
  // The fill properties are registered whatever the image type is, so a template may give them
  // together with any imageType.
  Prop<Image::FillMethod>(image, "fillMethod", &Image::fillMethod, &Image::SetFillMethod);
  Prop<int>(image, "fillOrigin", &Image::fillOrigin, &Image::SetFillOrigin);
  Prop<float>(image, "fillAmount", &Image::fillAmount, &Image::SetFillAmount);
  Prop<bool>(image, "fillClockwise", &Image::fillClockwise, &Image::SetFillClockwise);

  auto raw = GraphicType<RawImage>("RawImage");
  raw.Property<std::shared_ptr<Texture>>("texture", [](const RawImage& r) { return r.texture(); },
                                         [](RawImage& r, std::shared_ptr<Texture> t) { r.SetTexture(std::move(t)); });
  // The rectangle travels as one vector of x, y, width and height, not as two corners. For
  // example, (0.5, 0, 0.5, 1) starts at u 0.5 and ends at u 1, because the third number is a
  // width.
  raw.Property<glm::vec4>(
      "uvRect", [](const RawImage& r) { return glm::vec4(r.uvRect().x, r.uvRect().y, r.uvRect().width, r.uvRect().height); },
      [](RawImage& r, const glm::vec4& v) { r.SetUvRect({v.x, v.y, v.z, v.w}); });

  auto text = GraphicType<Text>("Text");
  // The getter returns the string as a copy, and the setter moves its own argument into the
  // component.
  text.Property<std::string>("text", [](const Text& t) { return t.text(); }, [](Text& t, std::string s) { t.SetText(std::move(s)); });
  text.Property<std::shared_ptr<Font>>("font", [](const Text& t) { return t.font(); },
                                       [](Text& t, std::shared_ptr<Font> f) { t.SetFont(std::move(f)); });
  Prop<int>(text, "fontSize", &Text::fontSize, &Text::SetFontSize);
  Prop<FontStyle>(text, "fontStyle", &Text::fontStyle, &Text::SetFontStyle);
  Prop<float>(text, "lineSpacing", &Text::lineSpacing, &Text::SetLineSpacing);
  Prop<bool>(text, "supportRichText", &Text::supportRichText, &Text::SetSupportRichText);
  Prop<TextAnchor>(text, "alignment", &Text::alignment, &Text::SetAlignment);
  // The field names speak of overflow while their types are the wrap modes. The horizontal choice
  // is Wrap or Overflow, the vertical one Truncate or Overflow.
  Prop<HorizontalWrapMode>(text, "horizontalOverflow", &Text::horizontalOverflow, &Text::SetHorizontalOverflow);
  Prop<VerticalWrapMode>(text, "verticalOverflow", &Text::verticalOverflow, &Text::SetVerticalOverflow);

  // Shadow is registered as a behaviour and not as a graphic, so it has no "color", "material" or
  // "raycastTarget" key. Its own tint goes by "effectColor".
  auto shadow = BehaviourType<Shadow>("Shadow");
  Prop<Color>(shadow, "effectColor", &Shadow::effectColor, &Shadow::SetEffectColor);
  Prop<glm::vec2>(shadow, "effectDistance", &Shadow::effectDistance, &Shadow::SetEffectDistance);
  Prop<bool>(shadow, "useGraphicAlpha", &Shadow::useGraphicAlpha, &Shadow::SetUseGraphicAlpha);
}

void RegisterWidgetTypes() {
  // These two types expose only the shared selectable fields, so their builders are dropped at
  // once.
  SelectableType<Selectable>("Selectable");
  SelectableType<Button>("Button");
  auto toggle = SelectableType<Toggle>("Toggle");
  // Written through the variant without notification, so that filling in a template is not
  // announced as a change of the toggle. The slider, input field and dropdown set their values in
  // the same manner.
  Prop<bool>(toggle, "isOn", &Toggle::isOn, &Toggle::SetIsOnWithoutNotify);
  toggle.Property<Ref<Graphic>>("graphic", [](const Toggle& t) { return Ref<Graphic>(t.graphic()); },
                                [](Toggle& t, const Ref<Graphic>& g) { t.SetGraphic(g.Get()); });
  // The group is assigned through SetGroup with a plain pointer. A Ref that holds nothing should
  // be expected to arrive there as null.
  toggle.Property<Ref<ToggleGroup>>("group", [](const Toggle& t) { return Ref<ToggleGroup>(t.group()); },
                                    [](Toggle& t, const Ref<ToggleGroup>& g) { t.SetGroup(g.Get()); });
  BehaviourType<ToggleGroup>("ToggleGroup").Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);

  auto slider = SelectableType<Slider>("Slider");
  // The fill and the handle are references to other rectangles, so they are converted between Ref
  // and pointer and cannot use Prop.
  slider.Property<Ref<RectTransform>>("fillRect", [](const Slider& s) { return Ref<RectTransform>(s.fillRect()); },
                                      [](Slider& s, const Ref<RectTransform>& r) { s.SetFillRect(r.Get()); });
  slider.Property<Ref<RectTransform>>("handleRect", [](const Slider& s) { return Ref<RectTransform>(s.handleRect()); },
                                      [](Slider& s, const Ref<RectTransform>& r) { s.SetHandleRect(r.Get()); });
  Prop<Slider::Direction>(slider, "direction", &Slider::direction, &Slider::SetDirection);
  Prop<float>(slider, "minValue", &Slider::minValue, &Slider::SetMinValue);
  Prop<float>(slider, "maxValue", &Slider::maxValue, &Slider::SetMaxValue);
  Prop<bool>(slider, "wholeNumbers", &Slider::wholeNumbers, &Slider::SetWholeNumbers);
  Prop<float>(slider, "value", &Slider::value, &Slider::SetValueWithoutNotify);

  auto input = SelectableType<InputField>("InputField");
  input.Property<Ref<Text>>("textComponent", [](const InputField& f) { return Ref<Text>(f.textComponent()); },
                            [](InputField& f, const Ref<Text>& t) { f.SetTextComponent(t.Get()); });
  input.Property<Ref<Graphic>>("placeholder", [](const InputField& f) { return Ref<Graphic>(f.placeholder()); },
                               [](InputField& f, const Ref<Graphic>& g) { f.SetPlaceholder(g.Get()); });
  // This "text" is the field's content, not the Text component that shows it, which is referenced
  // by "textComponent" above.
  input.Property<std::string>("text", [](const InputField& f) { return f.text(); },
                              [](InputField& f, std::string s) { f.SetTextWithoutNotify(std::move(s)); });
  input.Field("characterLimit", &InputField::characterLimit)
      .Field("contentType", &InputField::contentType)
      .Field("caretBlinkRate", &InputField::caretBlinkRate)
      .Field("caretWidth", &InputField::caretWidth)
      .Field("caretColor", &InputField::caretColor);

  auto dropdown = SelectableType<Dropdown>("Dropdown");
  // The key may be "template" because it is only a string; the C++ accessor has to be called
  // templateRect, as the word is reserved in the language.
  dropdown.Property<Ref<RectTransform>>("template", [](const Dropdown& d) { return Ref<RectTransform>(d.templateRect()); },
                                        [](Dropdown& d, const Ref<RectTransform>& r) { d.SetTemplate(r.Get()); });
  dropdown.Property<Ref<Text>>("captionText", [](const Dropdown& d) { return Ref<Text>(d.captionText()); },
                               [](Dropdown& d, const Ref<Text>& t) { d.SetCaptionText(t.Get()); });
  dropdown.Property<Ref<Text>>("itemText", [](const Dropdown& d) { return Ref<Text>(d.itemText()); },
                               [](Dropdown& d, const Ref<Text>& t) { d.SetItemText(t.Get()); });
  // Options are carried as their texts alone, so anything else held by an option is not part of
  // the value that is read.
  dropdown.Property<std::vector<std::string>>(
      "options",
      [](const Dropdown& d) {
        std::vector<std::string> texts;
        for (const auto& o : d.options()) texts.push_back(o.text);
        return texts;
      },
      [](Dropdown& d, const std::vector<std::string>& texts) {
        // Clearing first makes the assignment replace the list. Setting ["C"] on a dropdown that
        // holds A and B leaves only C; without this line the new texts would be added to the old
        // ones.
        d.ClearOptions();
        d.AddOptions(texts);
      });
  Prop<int>(dropdown, "value", &Dropdown::value, &Dropdown::SetValueWithoutNotify);

  auto scroll = BehaviourType<ScrollRect>("ScrollRect");
  scroll.Property<Ref<RectTransform>>("content", [](const ScrollRect& s) { return Ref<RectTransform>(s.content()); },
                                      [](ScrollRect& s, const Ref<RectTransform>& r) { s.SetContent(r.Get()); });
  // Reading is not symmetrical with writing: when no viewport is set, the getter returns the
  // scroll rect's own transform. Copying the value that was read into another component would
  // therefore point it explicitly at the first one's rectangle.
  scroll.Property<Ref<RectTransform>>("viewport", [](const ScrollRect& s) { return Ref<RectTransform>(s.viewport()); },
                                      [](ScrollRect& s, const Ref<RectTransform>& r) { s.SetViewport(r.Get()); });
  // These are public members read by the scrolling code as it runs, so a new value takes effect at
  // the next drag event or late update without a setter.
  scroll.Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("movementType", &ScrollRect::movementType)
      .Field("elasticity", &ScrollRect::elasticity)
      .Field("inertia", &ScrollRect::inertia)
      .Field("decelerationRate", &ScrollRect::decelerationRate);
}

}  // namespace

// Has no guard against repetition: each call passes every type to the registry again, so call it
// once during start-up, before UI templates are used.
void RegisterUiComponents() {
  // The loader turns a path into a Font, the asset type that the "font" property of Text holds as
  // a shared pointer.
  AssetLoaders::Register<Font>([](std::string_view path) { return Font::Load(path); });
  RegisterCanvasTypes();
  RegisterGraphicTypes();
  RegisterLayoutTypes();
  RegisterWidgetTypes();
  ColorTargets::Register<Graphic>();
}

}  // namespace engine
