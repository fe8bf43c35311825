/*
 * Exercises single tweens on a virtual clock: when they start and end, what values they pass
 * through, and how they are killed. A tween is created through a helper, configured by chained
 * calls on its handle, and then advanced by Run, while the handle or the animated value shows the
 * result. The middle tests are about lifetime, such as destroyed targets and completions that
 * start or kill other tweens. After them come tweens driven by getters and setters or aimed at
 * components and materials, and last the behaviour with no engine running.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/tween/target_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "tests/engine/io/log_capture.h"
#include "tests/engine/tween/tween_fixture.h"

namespace engine::testing {
namespace {

TEST_F(TweenTest, ReachesItsEndValueInTheFrameItsTimeRunsOut) {
  int completions = 0;
  TweenLocalMove(transform, {10, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
  Run(0.5);
  EXPECT_NEAR(transform->localPosition().x, 5, 1e-4);
  // Stops one frame short of the end, at 0.95 of the way, to show that completion does not come
  // early.
  Run(0.45);
  EXPECT_NEAR(transform->localPosition().x, 9.5, 1e-4);
  EXPECT_EQ(completions, 0);
  Run(kFrame);
  // Compared exactly, because the last step must set the end value itself and not an interpolated
  // neighbour.
  EXPECT_EQ(transform->localPosition().x, 10);
  EXPECT_EQ(completions, 1);
  Run(1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(ActiveTweenCount(), 0);
}

TEST_F(TweenTest, TimeCountsFromTheFrameTheTweenWasMadeIn) {
  // Starts its tween from inside an update, in the middle of a frame, instead of between two runs.
  // If the creating frame counted as elapsed time, the completion would come 0.05 s early.
  struct Starter : Behaviour {
    Transform* target = nullptr;
    float startedAt = -1;
    float completedAt = -1;
    void Update() override {
      // Acts in a single frame only, so just one tween is made and startedAt is not overwritten.
      if (Time::frameCount() != 4) return;
      startedAt = Time::time();
      TweenLocalMoveX(target, 1, 0.5f).OnComplete([this] { completedAt = Time::time(); });
    }
  };
  auto* starter = object->AddComponent<Starter>();
  starter->target = transform;
  Run(2);
  EXPECT_NEAR(starter->completedAt - starter->startedAt, 0.5, 1e-5);
}

TEST_F(TweenTest, TransformTweensEndOnTheirValues) {
  // Plain function pointers, so the lambdas in the table must not capture anything.
  struct Case {
    const char* name;
    Tween (*start)(Transform*);
    glm::vec3 (*read)(Transform*);
    glm::vec3 expected;
  };
  // The expected vectors also hold the axes a helper must leave alone. "move y" expects world X
  // 10, which comes from the parent, and "local move z" keeps the local Y of 5.
  const Case cases[] = {
      {"move", [](Transform* t) { return TweenMove(t, {1, 2, 3}, 0.5f); },
       [](Transform* t) { return t->position(); }, {1, 2, 3}},
      {"move x", [](Transform* t) { return TweenMoveX(t, 4, 0.5f); }, [](Transform* t) { return t->position(); },
       {4, 7, 0}},
      {"move y", [](Transform* t) { return TweenMoveY(t, 4, 0.5f); }, [](Transform* t) { return t->position(); },
       {10, 4, 0}},
      {"local move", [](Transform* t) { return TweenLocalMove(t, {1, 1, 1}, 0.5f); },
       [](Transform* t) { return t->localPosition(); }, {1, 1, 1}},
      {"local move z", [](Transform* t) { return TweenLocalMoveZ(t, -2, 0.5f); },
       [](Transform* t) { return t->localPosition(); }, {0, 5, -2}},
      {"scale", [](Transform* t) { return TweenScale(t, 1.1f, 0.5f); }, [](Transform* t) { return t->localScale(); },
       {1.1f, 1.1f, 1.1f}},
      {"scale xyz", [](Transform* t) { return TweenScale(t, {2, 3, 1}, 0.5f); },
       [](Transform* t) { return t->localScale(); }, {2, 3, 1}},
      {"local rotate", [](Transform* t) { return TweenLocalRotate(t, {0, 0, 90}, 0.5f); },
       [](Transform* t) { return t->localEulerAngles(); }, {0, 0, 90}},
  };
  // The parent moves the child's world position away from its local one.
  GameObject* parent = GameObject::Create("parent");
  parent->transform()->SetPosition({10, 0, 0});
  for (const Case& c : cases) {
    GameObject* child = GameObject::Create(c.name, parent->transform());
    child->transform()->SetLocalPosition({0, 5, 0});
    // Placed in world space so that X starts at 0 despite the parent's 10. The helper must then
    // reach world X 4 and keep Y at 7.
    if (std::string(c.name) == "move x") child->transform()->SetPosition({0, 7, 0});
    Tween tween = c.start(child->transform());
    Run(0.5);
    EXPECT_TRUE(tween.IsComplete()) << c.name;
    EXPECT_THAT(c.read(child->transform()), Vec3Near(c.expected)) << c.name;
  }
}

TEST_F(TweenTest, RotationBeyond360TurnsAllTheWayWhileFastTakesTheShortWay) {
  TweenLocalRotate(transform, {0, 0, 720}, 2, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  // 720 degrees in 2 s is 360 per second. At 1.25 s the turn is 450, read back as 90, which shows
  // that a second full turn is under way. The short way would not turn at all, since 720 is the
  // starting angle again.
  const std::pair<double, float> expected[] = {{0.25, 90}, {0.5, 180}, {0.75, 270}, {1.25, 90}, {1.75, 270}};
  double now = 0;
  for (const auto& [at, degrees] : expected) {
    Run(at - now);
    now = at;
    EXPECT_NEAR(transform->localEulerAngles().z, degrees, 0.05f) << "at " << at;
  }
  Run(2 - now);
  // The final angle may read back as a hair above 0 or just below 360. Adding 1 before the modulo
  // brings both near 1: 359.99 becomes 0.99.
  EXPECT_NEAR(std::fmod(transform->localEulerAngles().z + 1, 360.f), 1, 0.05f);

  GameObject* other = GameObject::Create("other");
  TweenLocalRotate(other->transform(), {0, 0, 270}, 1).SetEase(Ease::Linear);
  Run(0.5);
  EXPECT_NEAR(other->transform()->localEulerAngles().z, 315, 0.05f);  // -45: a quarter turn backwards
}

TEST_F(TweenTest, EaseShapesTheWay) {
  TweenLocalMoveX(transform, 1, 1).SetEase(Ease::InQuad);
  Run(0.5);
  EXPECT_NEAR(transform->localPosition().x, 0.25f, 1e-4);
  GameObject* other = GameObject::Create("default ease");
  TweenLocalMoveX(other->transform(), 1, 1);
  Run(0.5);
  EXPECT_NEAR(other->transform()->localPosition().x, 0.75f, 1e-4);  // OutQuad unless told otherwise
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsTakenWhenItEnds) {
  TweenLocalMoveX(transform, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f);
  Run(0.25);
  EXPECT_EQ(transform->localPosition().x, 0);
  // Moved during the delay. The tween must start from 6, so half way it stands at (6 + 10) / 2 =
  // 8; a start value taken at creation would give 5.
  transform->SetLocalPosition({6, 0, 0});
  Run(0.25);
  Run(0.5);
  EXPECT_NEAR(transform->localPosition().x, 8, 1e-4);
  Run(0.5);
  EXPECT_EQ(transform->localPosition().x, 10);
}

TEST_F(TweenTest, KillStopsWhereItStandsOrCompletes) {
  std::vector<std::string> done;
  Tween stopped = TweenLocalMoveX(transform, 10, 1).SetEase(Ease::Linear).OnComplete([&] { done.push_back("a"); });
  GameObject* other = GameObject::Create("other");
  Tween completed = TweenScale(other->transform(), 3, 1).OnComplete([&] { done.push_back("b"); });
  Run(0.5);
  // A plain kill leaves the value half way and skips the completion, while Kill(true) jumps to the
  // end value and runs it. Both handles are inactive afterwards, and IsComplete tells the two
  // outcomes apart.
  stopped.Kill();
  completed.Kill(true);
  EXPECT_NEAR(transform->localPosition().x, 5, 1e-4);
  EXPECT_EQ(other->transform()->localScale().x, 3);
  EXPECT_EQ(done, std::vector<std::string>{"b"});
  EXPECT_FALSE(stopped.IsActive());
  EXPECT_FALSE(stopped.IsComplete());
  EXPECT_TRUE(completed.IsComplete());
  Run(1);
  EXPECT_NEAR(transform->localPosition().x, 5, 1e-4);
  completed.Kill(true);  // ended tweens ignore further calls
  EXPECT_EQ(done, std::vector<std::string>{"b"});
}

TEST_F(TweenTest, KillByTargetEndsOnlyThatTargetsTweens) {
  int completions = 0;
  GameObject* other = GameObject::Create("other");
  TweenLocalMoveX(transform, 10, 1).OnComplete([&] { ++completions; });
  TweenScale(transform, 2, 1).OnComplete([&] { ++completions; });
  Tween untouched = TweenScale(other->transform(), 2, 1);
  float value = 0;
  // A getter and setter tween works on a plain variable, so SetTarget is what makes it killable
  // through an object.
  TweenValue<float>([&] { return value; }, [&](float v) { value = v; }, 1, 1).SetTarget(object);
  Run(0.2);

  // Matches the exact target: the tween tied to the object is not counted, although the transform
  // belongs to that object.
  EXPECT_EQ(KillTweens(transform, true), 2);
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(transform->localPosition().x, 10);
  EXPECT_EQ(KillTweens(transform), 0);
  EXPECT_EQ(KillTweens(object), 1);  // the value tween tied to the object
  EXPECT_TRUE(untouched.IsActive());
  // Null matches nothing, even while another tween is still running.
  EXPECT_EQ(KillTweens(nullptr), 0);
}

TEST_F(TweenTest, TimeScaleZeroFreezesAndOtherScalesStretch) {
  Tween frozen = TweenLocalMoveX(transform, 10, 1).SetEase(Ease::Linear).SetTimeScale(0);
  GameObject* other = GameObject::Create("other");
  // At scale 2 the one-second move is done after 0.5 s.
  TweenLocalMoveX(other->transform(), 10, 1).SetEase(Ease::Linear).SetTimeScale(2);
  Run(0.5);
  EXPECT_EQ(transform->localPosition().x, 0);
  EXPECT_EQ(other->transform()->localPosition().x, 10);
  EXPECT_TRUE(frozen.IsActive());
  // The frozen time is not caught up afterwards: 0.25 s from here gives a quarter of the way, 2.5.
  frozen.SetTimeScale(1);
  Run(0.25);
  EXPECT_NEAR(transform->localPosition().x, 2.5f, 1e-4);
}

TEST_F(TweenTest, GameTimeTweensFollowTheTimeScaleRealTimeTweensDoNot) {
  GameObject* other = GameObject::Create("real");
  Tween game = TweenLocalMoveX(transform, 1, 1);
  Tween real = TweenLocalMoveX(other->transform(), 1, 1).SetUpdate(true);
  // Stops the game clock. The first tween stays at its start, while the one set to real time
  // finishes its second.
  Time::SetTimeScale(0);
  Run(1);
  EXPECT_TRUE(game.IsActive());
  EXPECT_EQ(transform->localPosition().x, 0);
  EXPECT_TRUE(real.IsComplete());
  Time::SetTimeScale(0.5f);
  // At half speed 1.5 s count as 0.75 s, so the tween still runs; another 0.5 s brings it to
  // exactly 1 s.
  Run(1.5);
  EXPECT_TRUE(game.IsActive());
  Run(0.5);
  EXPECT_TRUE(game.IsComplete());
}

TEST_F(TweenTest, DestroyedTargetEndsItsTweensWithoutCompletion) {
  int completions = 0;
  Tween running = TweenLocalMoveX(transform, 10, 1).OnComplete([&] { ++completions; });
  GameObject* child = GameObject::Create("child", transform);
  // Still in its delay when the object goes, so a tween that has not touched its target yet must
  // end as well.
  Tween unstarted = TweenScale(child->transform(), 2, 1).SetDelay(0.5f).OnComplete([&] { ++completions; });
  Run(0.2);
  GameObject::Destroy(object);  // takes the child with it at the end of the frame
  Run(kFrame);
  Run(1);
  EXPECT_FALSE(running.IsActive());
  EXPECT_FALSE(unstarted.IsActive());
  // Asking for completion on a tween that ended with its target must not bring the callback back.
  running.Kill(true);
  unstarted.Kill(true);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(ActiveTweenCount(), 0);
}

TEST_F(TweenTest, KillWithCompletionAfterTheTargetDiedTouchesNothing) {
  int completions = 0;
  Tween tween = TweenScale(transform, 2, 1).OnComplete([&] { ++completions; });
  GameObject::Destroy(object);
  Run(kFrame);  // destroyed at the end of this frame, before the tween could look again
  // The tween has not ended itself yet, so this call is the first to meet the dead target. It must
  // neither write the end scale nor run the completion, and the tween must not count as complete.
  tween.Kill(true);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(tween.IsComplete());
}

TEST_F(TweenTest, CompletionMayStartTheNextTweenOnTheSameTarget) {
  std::vector<float> ends;
  // The first value is read inside the callback, which proves that the end value is set before the
  // completion runs. The second tween counts its time from that frame, so it ends at 1 s, within
  // the run.
  TweenLocalMoveX(transform, 1, 0.5f).OnComplete([&] {
    ends.push_back(transform->localPosition().x);
    TweenLocalMoveX(transform, -1, 0.5f).OnComplete([&] { ends.push_back(transform->localPosition().x); });
  });
  Run(1);
  EXPECT_EQ(ends, (std::vector<float>{1, -1}));
}

TEST_F(TweenTest, CompletionMayKillOtherTweens) {
  GameObject* other = GameObject::Create("other");
  Tween victim = TweenScale(other->transform(), 2, 1);
  // The kill happens while tweens are being updated, so removing one from inside a completion must
  // not upset that pass. The victim was created first and still has half its time left.
  TweenScale(transform, 2, 0.5f).OnComplete([&] { KillTweens(other->transform()); });
  Run(0.6);
  EXPECT_FALSE(victim.IsActive());
  EXPECT_LT(other->transform()->localScale().x, 2);
}

TEST_F(TweenTest, GetterAndSetterTweensOfEachValueType) {
  float number = 1;
  glm::vec2 point{0, 0};
  Color colour = Color::Black();
  TweenValue<float>([&] { return number; }, [&](float v) { number = v; }, 3, 1).SetEase(Ease::Linear);
  TweenValue<glm::vec2>([&] { return point; }, [&](glm::vec2 v) { point = v; }, {2, 4}, 1).SetEase(Ease::Linear);
  // Black is opaque, so alpha runs from 1 down to 0 while the other parts rise; both directions
  // meet at 0.5.
  TweenValue<Color>([&] { return colour; }, [&](Color c) { colour = c; }, Color(1, 1, 1, 0), 1)
      .SetEase(Ease::Linear);
  Run(0.5);
  EXPECT_NEAR(number, 2, 1e-4);
  EXPECT_NEAR(point.y, 2, 1e-4);
  EXPECT_NEAR(colour.r, 0.5f, 1e-4);
  EXPECT_NEAR(colour.a, 0.5f, 1e-4);
}

TEST_F(TweenTest, FadeChangesOnlyTheAlpha) {
  Color colour(0.2f, 0.4f, 0.6f, 1);
  TweenFade([&] { return colour; }, [&](Color c) { colour = c; }, 0, 1).SetEase(Ease::Linear);
  Run(0.5);
  // The kept red shows that the fade reads the colour afresh as it goes and replaces just the
  // alpha. A colour remembered from the start would put 0.2 back.
  colour.r = 0.9f;  // changed by someone else meanwhile: kept
  Run(0.5);
  EXPECT_EQ(colour, Color(0.9f, 0.4f, 0.6f, 0));
}

/// Stand-ins with the accessors the renderers, graphics, canvas groups and materials offer.
struct Tinted : Component {
  Color tint = Color::White();
  float fill = 0;
  Color color() const { return tint; }
  void SetColor(const Color& c) { tint = c; }
  float fillAmount() const { return fill; }
  void SetFillAmount(float f) { fill = f; }
};
struct Group : Component {
  float opacity = 1;
  float alpha() const { return opacity; }
  void SetAlpha(float a) { opacity = a; }
};
// Only "_FillAmount" is stored among the floats; writes to other names are dropped, so a helper
// passing the wrong name would leave level at 0. The colour accessors ignore the name, so the
// tests cannot tell which colour property was asked for.
struct Properties {
  float level = 0;
  Color tint = Color::Clear();
  float GetFloat(std::string_view name) const { return name == "_FillAmount" ? level : 0; }
  void SetFloat(std::string_view name, float v) {
    if (name == "_FillAmount") level = v;
  }
  Color GetColor(std::string_view) const { return tint; }
  void SetColor(std::string_view, const Color& c) { tint = c; }
};

TEST_F(TweenTest, ComponentAndMaterialHelpers) {
  auto* tinted = object->AddComponent<Tinted>();
  auto* group = object->AddComponent<Group>();
  auto material = std::make_shared<Properties>();
  // Colour and fill run on the same component at the same time, so neither may replace or disturb
  // the other.
  TweenColor(tinted, Color(0, 0, 0, 1), 1).SetEase(Ease::Linear);
  TweenFill(tinted, 1, 1).SetEase(Ease::Linear);
  TweenFade(group, 0, 1).SetEase(Ease::Linear);
  // The material is a shared pointer and not a component, so these helpers have to work without an
  // object behind them.
  TweenMaterialFloat(material, "_FillAmount", 0.8f, 1).SetEase(Ease::Linear);
  TweenMaterialColor(material, "_Color1", Color::White(), 1).SetEase(Ease::Linear);
  Run(0.5);
  EXPECT_NEAR(tinted->tint.g, 0.5f, 1e-4);
  EXPECT_NEAR(tinted->fill, 0.5f, 1e-4);
  EXPECT_NEAR(group->opacity, 0.5f, 1e-4);
  EXPECT_NEAR(material->level, 0.4f, 1e-4);
  EXPECT_NEAR(material->tint.a, 0.5f, 1e-4);
  Run(0.5);
  EXPECT_EQ(tinted->tint, Color(0, 0, 0, 1));
  EXPECT_EQ(material->tint, Color::White());

  // The earlier tweens have all finished, so the count below is about this fade alone.
  TweenFade(tinted, 0, 1);
  GameObject::Destroy(object);
  Run(1);  // the fade ends with its component's object, untouched
  EXPECT_EQ(ActiveTweenCount(), 0);
}

// A plain TEST without the fixture, so no engine exists and no tweens are installed.
TEST(TweenWithoutEngine, HandleIsInertAndTheFailureIsLogged) {
  test::LogCapture log;
  float value = 0;
  // Chaining on the inert handle must be harmless too. The failure is logged once, when the tween
  // is made, and the chained call adds no second error.
  Tween tween = TweenValue<float>([&] { return value; }, [&](float v) { value = v; }, 1, 1).OnComplete([] {});
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(log.Errors().size(), 1u);
  EXPECT_FALSE(Tween().IsActive());
  // A default handle refers to no tween, so even a kill with completion must do nothing.
  Tween().Kill(true);
}

}  // namespace
}  // namespace engine::testing
