#pragma once

/// Registers the game flow's scene and template component types.
void RegisterFlowComponents();
