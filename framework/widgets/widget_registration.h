#pragma once

/// Registers the small widgets and debug aids that templates and scenes attach.
void RegisterSmallWidgetComponents();
