/*
 * Tells the component registry under which names scenes and templates can use the view manager and
 * the input widgets, and which members they can set. RegisterFrameworkViewComponents is the single
 * entry point; it registers some types itself and hands the rest to the helpers above it and to
 * two registration functions of the widgets folder. The strings are the contract with stored data,
 * so renaming a C++ member is harmless as long as its string stays the same.
 */
#include "framework/ui_registration.h"

#include "engine/core/component_registry.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/ui/ui_mgr.h"
#include "framework/widgets/link_image_text.h"
#include "framework/widgets/link_text.h"
#include "framework/widgets/mesh_widgets_registration.h"
#include "framework/widgets/new_link_image_text.h"
#include "framework/widgets/new_link_text.h"
#include "framework/widgets/ui_blank.h"
#include "framework/widgets/ui_button.h"
#include "framework/widgets/ui_dropdown.h"
#include "framework/widgets/ui_event_filter.h"
#include "framework/widgets/widget_registration.h"

namespace {

using engine::ComponentRegistry;

// Only the members UIButton adds are listed here.
void RegisterButton() {
  // The toolkit button's fields (interactable, target graphic, colours) come with it.
  ComponentRegistry::Register<UIButton>("UIButton")
      .Inherit<engine::Button>()
      .Field("SoundId", &UIButton::SoundId)
      .Field("Key", &UIButton::Key)
      .Field("CDTime", &UIButton::CDTime)
      .Field("msg_key", &UIButton::msg_key)
      .Field("EnableLongPress", &UIButton::EnableLongPress)
      .Field("LongPressTime", &UIButton::LongPressTime)
      .Field("LongPressSoundId", &UIButton::LongPressSoundId);
}

void RegisterBlank() {
  // Reads and writes go through a pair of functions rather than a member pointer.
  ComponentRegistry::Register<UIBlank>("UIBlank")
      .Property<bool>("raycastTarget", [](const UIBlank& b) { return b.raycastTarget; },
                      [](UIBlank& b, const bool& on) { b.raycastTarget = on; });
}

// The two classes share placeHolder and offset_X but differ in their alignment fields, so each has
// its own list.
void RegisterInlineImageTexts() {
  ComponentRegistry::Register<NewLinkImageText>("NewLinkImageText")
      .Inherit<engine::Text>()
      .Field("placeHolder", &NewLinkImageText::placeHolder)
      .Field("offset_X", &NewLinkImageText::offset_X)
      .Field("leftWidthOffset", &NewLinkImageText::leftWidthOffset)
      .Field("alignmentNotUse", &NewLinkImageText::alignmentNotUse);
  ComponentRegistry::Register<LinkImageText>("LinkImageText")
      .Inherit<engine::Text>()
      .Field("placeHolder", &LinkImageText::placeHolder)
      .Field("offset_X", &LinkImageText::offset_X)
      .Field("alignmentInt", &LinkImageText::alignmentInt)
      .Field("alignmentUse", &LinkImageText::alignmentUse)
      .Field("supportNextLine", &LinkImageText::supportNextLine);
}

// A data member of the link labels' common base as a template field.
template <class T, class V>
void LinkField(ComponentRegistry::Builder<T>& b, const char* name, V LinkTextBase::*member) {
  // The member pointer belongs to LinkTextBase, so the two functions apply it to a T, which must
  // derive from that class. They capture it by value and so stay valid after this call returns. V
  // is deduced from the member, so a field's type is not repeated at the call.
  b.template Property<V>(name, [member](const T& t) { return t.*member; }, [member](T& t, const V& v) { t.*member = v; });
}

// Registers one link label class; T must derive from LinkTextBase, whose five fields are added
// after those inherited from the engine's text.
template <class T>
void RegisterLinkText(const char* name) {
  auto b = ComponentRegistry::Register<T>(name).template Inherit<engine::Text>();
  LinkField(b, "underLineWidth", &LinkTextBase::underLineWidth);
  LinkField(b, "underLineOffset", &LinkTextBase::underLineOffset);
  LinkField(b, "linkTextColor", &LinkTextBase::linkTextColor);
  LinkField(b, "needLinkTextColor", &LinkTextBase::needLinkTextColor);
  LinkField(b, "needUnderLine", &LinkTextBase::needUnderLine);
}

}  // namespace

// Call this before building a scene or template that uses these names. A new layer canvas needs a
// field here as well as an entry in UIMgr's canvas table; without the field a scene cannot set it
// through the registry.
void RegisterFrameworkViewComponents() {
  ComponentRegistry::Register<UIMgr>("UIMgr")
      .Field("GroundCanvas", &UIMgr::GroundCanvas)
      .Field("InGameCanvas", &UIMgr::InGameCanvas)
      .Field("MainCanvas", &UIMgr::MainCanvas)
      .Field("SubDialogCanvas", &UIMgr::SubDialogCanvas)
      .Field("MiddleCanvas", &UIMgr::MiddleCanvas)
      .Field("DialogCanvas", &UIMgr::DialogCanvas)
      .Field("GuideCanvas", &UIMgr::GuideCanvas)
      .Field("TransitionCanvas", &UIMgr::TransitionCanvas)
      .Field("OtherCanvas", &UIMgr::OtherCanvas)
      .Field("ToastCanvas", &UIMgr::ToastCanvas)
      .Field("mat_Shadow", &UIMgr::mat_Shadow)
      .Field("mat_Grey", &UIMgr::mat_Grey)
      .Field("mat_Default", &UIMgr::mat_Default);
  RegisterButton();
  ComponentRegistry::Register<UIDropdown>("UIDropdown")
      .Field("group", &UIDropdown::group)
      .Field("button", &UIDropdown::button)
      .Field("lb_selected", &UIDropdown::lb_selected)
      .Field("lb_options", &UIDropdown::lb_options);
  // Registered by name alone, with no fields to set.
  ComponentRegistry::Register<UIEventFilter>("UIEventFilter");
  RegisterBlank();
  RegisterInlineImageTexts();
  RegisterMeshWidgets();
  RegisterSmallWidgetComponents();
  // Both label classes go through the same template, so they offer the same fields and differ only
  // in class and name.
  RegisterLinkText<NewLinkText>("NewLinkText");
  RegisterLinkText<LinkText>("LinkText");
}
