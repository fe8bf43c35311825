#pragma once
// Registers the screens' components with the template registry.
void RegisterScreenComponents();
