#pragma once
// What every prize view shows the same way: a prize's progress as a fill and a rate text, and the
// sprites of the prize atlas.
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace PrizeGame::UI {

inline constexpr std::string_view kPuzzleAtlas = "UI/Atlas/Puzzle";

/// have / need clamped to 0..1; 0 for a need that is not positive.
float ProgressFill(float have, float need);
/// "{0:0.##}/{1:0.##}" of have and need.
std::string ProgressText(float have, float need);
/// Shows the named sprite of the prize atlas on the image; none when the atlas has no such sprite.
void SetPuzzleSprite(engine::Image* image, std::string_view spriteName);
/// Sets the text when the label exists.
void SetLabel(engine::Text* label, std::string text);

}  // namespace PrizeGame::UI
