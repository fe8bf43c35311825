#pragma once

/// Registers the board's component types: the board, its bottles and the tutorial.
void RegisterPuzzleComponents();
