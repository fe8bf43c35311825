#pragma once

/// Registers the view manager and the framework's input controls for templates and scenes.
void RegisterFrameworkViewComponents();
