/*
 * Runs colour, fade and material tweens on a real sprite renderer. The tests check halfway and end
 * values, that the tweens end with their renderer, and that an animation's colour channel reaches
 * the sprite's tint.
 */
#include "engine/tween/render_tweens.h"

#include <gmock/gmock.h>

#include "engine/render/sprite_renderer.h"
#include "engine/tween/animation.h"
#include "engine/tween/registration.h"
#include "tests/engine/tween/tween_fixture.h"

namespace engine::testing {
namespace {

class RenderTweensTest : public TweenTest {
 protected:
  // The base class has already created the object when this initializer runs.
  SpriteRenderer* sprite = object->AddComponent<SpriteRenderer>();
};

TEST_F(RenderTweensTest, TintAndOwnMaterial) {
  sprite->color = Color(1, 0, 0, 1);
  sprite->material()->SetFloat("_FillAmount", 0.25f);
  TweenColor(sprite, Color(0, 0, 1, 1), 1).SetEase(Ease::Linear);
  TweenMaterialFloat(sprite, "_FillAmount", 0.75f, 1).SetEase(Ease::Linear);
  TweenMaterialColor(sprite, "_Color1", Color::White(), 1).SetEase(Ease::Linear);
  Run(0.5);
  EXPECT_NEAR(sprite->color.r, 0.5f, 1e-4);
  EXPECT_NEAR(sprite->color.b, 0.5f, 1e-4);
  EXPECT_NEAR(sprite->material()->GetFloat("_FillAmount"), 0.5f, 1e-4);
  Run(0.5);
  EXPECT_EQ(sprite->material()->GetColor("_Color1"), Color::White());
  // The fade starts from the blue tint the colour tween left behind and must change only its
  // alpha.
  TweenFade(sprite, 0, 1).SetEase(Ease::Linear);
  Run(0.5);
  EXPECT_EQ(sprite->color.b, 1);
  EXPECT_NEAR(sprite->color.a, 0.5f, 1e-4);
}

TEST_F(RenderTweensTest, EndWithTheirRenderer) {
  TweenMaterialFloat(sprite, "_FillAmount", 1, 1);
  TweenFade(sprite, 0, 1);
  Run(0.2);
  // Both count, so the material tween belongs to the renderer as well and can be ended through it.
  EXPECT_EQ(KillTweens(sprite), 2);
  TweenColor(sprite, Color::Black(), 1);
  // Destroys only the component. Its object lives on, yet the tween must end.
  GameObject::Destroy(sprite);
  Run(1);
  EXPECT_EQ(ActiveTweenCount(), 0);
}

TEST_F(RenderTweensTest, AnimationColourTracksDriveTheSpriteTint) {
  // No colour target is registered by hand here, unlike for a custom component; the sprite is
  // found all the same. Tangents of -1 match the slope, so alpha falls in a straight line to 0.5
  // at half time.
  RegisterTweenComponents();
  auto* animation = object->AddComponent<Animation>();
  animation->AddClip({"Fade", false, {{AnimatedChannel::ColorA, AnimationCurve({{0, 1, -1, -1}, {1, 0, -1, -1}})}}});
  animation->Play("Fade");
  Run(0.5);
  EXPECT_NEAR(sprite->color.a, 0.5f, 1e-4);
}

}  // namespace
}  // namespace engine::testing
