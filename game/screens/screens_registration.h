#pragma once
// Registers the screens' components with the template registry and hands the board and the game
// manager the callbacks that reach the screens.
void RegisterScreenComponents();
