#pragma once
// Hands the board, its tutorial and the game manager the callbacks that reach the screens, so none
// of them knows a screen: the play screen shows what the board tells, the result screens open on
// its win.
void HandScreenEvents();
