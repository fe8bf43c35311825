#pragma once

/// Registers the game's scene and template component types.
void RegisterGameComponents();
