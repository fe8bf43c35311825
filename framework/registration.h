#pragma once

/// Registers the framework's components for templates and scenes.
void RegisterFrameworkComponents();
