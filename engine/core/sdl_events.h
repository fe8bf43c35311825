#pragma once
// Turns SDL window events into engine input: the mouse is the first finger, touches are fingers,
// Escape and the Android back key are the back key, y is flipped to count up from the bottom.
#include <SDL2/SDL_events.h>

namespace engine {

/// Feeds one event to Input; returns false for a quit request.
bool FeedSdlEvent(const SDL_Event& event, int windowWidth, int windowHeight);

}  // namespace engine
