/*
 * Ties component types to the names that templates and scenes use for them, and their settable
 * fields to field names. RegisterSmallWidgetComponents is the single entry point and calls the two
 * grouped helpers along the way. The names are plain strings, separate from the member pointers,
 * so renaming a C++ member leaves the data name as it was, while changing a string breaks data
 * that uses the old one.
 */
#include "framework/widgets/widget_registration.h"

#include "engine/core/component_registry.h"
#include "engine/core/field_codec.h"
#include "framework/widgets/animation_event_listener.h"
#include "framework/widgets/camera_adapter.h"
#include "framework/widgets/console.h"
#include "framework/widgets/dont_destroy_behaviour.h"
#include "framework/widgets/fps_show.h"
#include "framework/widgets/timer_text.h"
#include "framework/widgets/ui_scroll_banner.h"
#include "framework/widgets/ui_scroll_panel.h"
#include "framework/widgets/window_drag_bar.h"

// Stands at global scope, ahead of the registrations and outside the unnamed namespace; a key code
// added beyond Menu would fall outside this range.
BRIMFUL_ENUM_RANGE(engine::KeyCode, None, Menu);

namespace {

using engine::ComponentRegistry;

// The carousels' current indices are left out because Start calls Init, which sets them back to 0,
// so a value from a template would be lost.
void RegisterCarousels() {
  ComponentRegistry::Register<UIScrollBanner>("UIScrollBanner")
      .Field("m_BannerA", &UIScrollBanner::m_BannerA)
      .Field("m_BannerB", &UIScrollBanner::m_BannerB)
      .Field("TextureArray", &UIScrollBanner::TextureArray)
      .Field("ScrollToLeft", &UIScrollBanner::ScrollToLeft);
  ComponentRegistry::Register<UIScrollPanel>("UIScrollPanel")
      .Field("m_PanelArray", &UIScrollPanel::m_PanelArray)
      .Field("ScrollToLeft", &UIScrollPanel::ScrollToLeft);
}

void RegisterDebugAids() {
  ComponentRegistry::Register<FPSShow>("FPSShow").Field("f_UpdateInterval", &FPSShow::f_UpdateInterval);
  ComponentRegistry::Register<Console>("Console")
      .Field("toggleKey", &Console::toggleKey)
      .Field("restrictLogCount", &Console::restrictLogCount)
      .Field("maxLogs", &Console::maxLogs)
      .Field("toggleButton", &Console::toggleButton)
      .Field("window", &Console::window)
      .Field("titleBar", &Console::titleBar)
      .Field("titleText", &Console::titleText)
      .Field("scrollView", &Console::scrollView)
      .Field("logLabel", &Console::logLabel)
      .Field("clearButton", &Console::clearButton)
      .Field("collapseToggle", &Console::collapseToggle)
      .Field("releaseButton", &Console::releaseButton);
  // The target may stay unset in a template: the bar then moves its own parent.
  ComponentRegistry::Register<WindowDragBar>("WindowDragBar").Field("target", &WindowDragBar::target);
}

}  // namespace

void RegisterSmallWidgetComponents() {
  RegisterCarousels();
  ComponentRegistry::Register<CameraAdapter>("CameraAdapter")
      .Field("background", &CameraAdapter::background)
      .Field("isFixX", &CameraAdapter::isFixX);
  ComponentRegistry::Register<TimerText>("TimerText")
      .Field("countUp", &TimerText::countUp)
      .Field("timeValue", &TimerText::timeValue)
      .Field("showDay", &TimerText::showDay)
      .Field("showHour", &TimerText::showHour)
      .Field("showMinute", &TimerText::showMinute)
      .Field("showSecond", &TimerText::showSecond)
      .Field("showHMS", &TimerText::showHMS);
  RegisterDebugAids();
  // This type and the next register a name alone, so a template can attach them but has no fields
  // to set.
  ComponentRegistry::Register<AnimationEventListener>("AnimationEventListener");
  ComponentRegistry::Register<DontDestroyBehaviour>("DontDestroyBehaviour");
}
