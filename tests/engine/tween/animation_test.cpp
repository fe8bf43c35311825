/*
 * Plays named clips on an object and checks the pose they write to its transform and colour. Most
 * tests share two clips built by the fixture: "Open", which runs once and drives four channels,
 * and "Spin", which loops. Playing poses the object at once, and each Run then advances the clip
 * on the virtual clock. The rest covers clips read from templates, copied with their object, or
 * played where a channel has nothing to drive.
 */
#include "engine/tween/animation.h"

#include <gmock/gmock.h>

#include "engine/core/template.h"
#include "engine/tween/color_targets.h"
#include "engine/tween/registration.h"
#include "tests/engine/tween/tween_fixture.h"

namespace engine::testing {
namespace {

// A plain coloured component. The fixture registers it with ColorTargets so that colour channels
// can reach it, and the tests read tint directly.
struct Tinted : Component {
  Color tint = Color::White();
  Color color() const { return tint; }
  void SetColor(const Color& c) { tint = c; }
};

// Builds a straight curve: with both tangents equal to the overall slope, the cubic between the
// keys becomes a line. Line(1, 3, 0.5f) has slope 4 and gives 2 at 0.25. The length must not be
// zero, since the slope divides by it.
AnimationCurve Line(float v0, float v1, float length) {
  const float slope = (v1 - v0) / length;
  return AnimationCurve({{0, v0, slope, slope}, {length, v1, slope, slope}});
}

class AnimationTest : public TweenTest {
 protected:
  AnimationTest() {
    ColorTargets::Register<Tinted>();
    RegisterTweenComponents();
    tinted = object->AddComponent<Tinted>();
    animation = object->AddComponent<Animation>();
    // The curves differ in length on purpose. PositionY ends at 0.5 s and must hold 3 while the
    // others run on to 1 s, which sets the length of the clip.
    animation->AddClip({"Open",
                        false,
                        {{AnimatedChannel::ScaleX, Line(0, 2, 1)},
                         {AnimatedChannel::PositionY, Line(1, 3, 0.5f)},
                         {AnimatedChannel::RotationZ, Line(0, 90, 1)},
                         {AnimatedChannel::ColorA, Line(1, 0, 1)}}});
    animation->AddClip({"Spin", true, {{AnimatedChannel::RotationZ, Line(0, 180, 1)}}});
  }
  Tinted* tinted;
  Animation* animation;
};

TEST_F(AnimationTest, PlaysAClipByNameAndHoldsItsLastPose) {
  // X and Z have no curve, so 5 and 7 must survive while the clip writes only Y.
  transform->SetLocalPosition({5, 0, 7});
  EXPECT_FALSE(animation->Play("Missing"));
  EXPECT_FALSE(animation->isPlaying());
  ASSERT_TRUE(animation->Play("Open"));
  EXPECT_THAT(transform->localPosition(), Vec3Near(glm::vec3(5, 1, 7)));  // first pose at once
  EXPECT_TRUE(animation->IsPlaying("Open"));
  Run(0.5);
  EXPECT_NEAR(transform->localScale().x, 1, 1e-4);
  EXPECT_EQ(transform->localScale().y, 1);  // channel without a curve
  EXPECT_NEAR(transform->localEulerAngles().z, 45, 1e-3);
  EXPECT_NEAR(tinted->tint.a, 0.5f, 1e-4);
  // Only the alpha channel has a curve, so the other colour parts keep their values.
  EXPECT_EQ(tinted->tint.r, 1);
  // The time is now 0.95 s, one frame before the end, so the clip must still be playing.
  Run(0.45);
  EXPECT_TRUE(animation->isPlaying());
  Run(kFrame);
  EXPECT_FALSE(animation->isPlaying());
  EXPECT_NEAR(transform->localScale().x, 2, 1e-4);
  EXPECT_THAT(transform->localPosition(), Vec3Near(glm::vec3(5, 3, 7)));
  EXPECT_EQ(tinted->tint.a, 0);
}

TEST_F(AnimationTest, LoopingClipsWrapAndStopHolds) {
  animation->Play("Spin");
  // The time wraps to 0.25 s into the second pass: 0.25 * 180 = 45 degrees.
  Run(1.25);
  EXPECT_NEAR(transform->localEulerAngles().z, 45, 1e-3);
  EXPECT_TRUE(animation->isPlaying());
  animation->Stop();
  Run(0.5);
  EXPECT_NEAR(transform->localEulerAngles().z, 45, 1e-3);
  animation->Play("Open");
  EXPECT_TRUE(animation->IsPlaying("Open"));
  EXPECT_FALSE(animation->IsPlaying("Spin"));
}

TEST_F(AnimationTest, ClipsComeFromTemplatesAndSurviveCopies) {
  auto parsed = Template::Parse(R"({"name": "Chest", "components": [{"type": "Animation", "clips": [
      {"name": "ChestWin_After", "curves": {"scale.y": [{"time": 0, "value": 1}, {"time": 0.5, "value": 1.5}]}}]}]})",
                                "chest");
  ASSERT_TRUE(parsed);
  auto built = Instantiate(**parsed);
  ASSERT_TRUE(built) << built.ErrorText();
  // Copies the built object rather than the template, so the clips have to travel with the
  // component.
  auto copy = Instantiate(*built);
  ASSERT_TRUE(copy) << copy.ErrorText();
  for (GameObject* chest : {*built, *copy}) {
    auto* player = chest->GetComponent<Animation>();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->Play("ChestWin_After"));
    EXPECT_FLOAT_EQ(player->GetClip("ChestWin_After")->length(), 0.5f);
  }
  Run(0.5);
  EXPECT_FLOAT_EQ((*copy)->transform()->localScale().y, 1.5f);

  // In turn: a clip without a name, an unknown channel, an unknown field, and a curve key without
  // a value.
  for (const char* bad : {R"([{"curves": {}}])", R"([{"name": "A", "curves": {"scale.w": []}}])",
                          R"([{"name": "A", "speed": 2}])", R"([{"name": "A", "curves": {"color.r": [{"time": 0}]}}])"}) {
    const std::string text = std::string(R"({"components": [{"type": "Animation", "clips": )") + bad + "}]}";
    auto broken = Template::Parse(text, "broken");
    ASSERT_TRUE(broken);
    EXPECT_FALSE(Instantiate(**broken)) << bad;
  }
}

TEST_F(AnimationTest, WithoutAColouredComponentTheColourTrackIsSkipped) {
  // This object has no Tinted, so the alpha curve of "Open" finds no target. The clip must still
  // play its other channels to the end.
  GameObject* plain = GameObject::Create("plain");
  auto* player = plain->AddComponent<Animation>();
  player->clips = animation->clips;
  player->Play("Open");
  Run(1);
  EXPECT_NEAR(plain->transform()->localScale().x, 2, 1e-4);
}

}  // namespace
}  // namespace engine::testing
