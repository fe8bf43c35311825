#pragma once
// The look of a shown advert: a canvas over everything (the highest sort order), a dark surface that
// takes every tap so nothing below it gets one, the word "Advert", the serving network's name, the
// countdown, and a close button in the top right corner. Built in code, in the 1080 x 1920 reference
// units every canvas uses.
#include <functional>
#include <string>

#include "engine/core/ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace host {

/// Sort order of the advert canvas: above every canvas of the game.
inline constexpr int kAdvertSortingOrder = 30000;

struct AdvertLayout {
  engine::Ref<engine::Text> countdown;
};

/// Builds the advert's drawing on `root`; taps on the surface call `onSurface`, the close button
/// `onClose`.
AdvertLayout BuildAdvertLayout(engine::GameObject& root, const std::string& network, std::function<void()> onSurface,
                               std::function<void()> onClose);

}  // namespace host
