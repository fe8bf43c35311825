/*
 * Builds sequences of tweens, gaps and callbacks and checks that they behave as one tween with one
 * timeline. Parts are placed first, then the sequence's own delay, ease, time scale and completion
 * act on the whole. Virtual time is stepped with Run, and the tests compare the transform and a
 * log of time-stamped notes with the expected timeline. Later tests cover how a sequence ends: by
 * a kill, by the loss of a part's target, or from its own callback.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/tween/transform_tweens.h"
#include "tests/engine/io/log_capture.h"
#include "tests/engine/tween/tween_fixture.h"

namespace engine::testing {
namespace {

class SequenceTest : public TweenTest {
 protected:
  /// Records what happened, stamped with the time of the frame it happened in.
  std::function<void()> Note(std::string what) {
    // The stamp is in hundredths of a second, so 1.5 s reads "@150". Adding 0.5 before the cast
    // rounds; without it a time slightly below 1.5 would be cut to 149.
    return [this, what] { events.push_back(what + "@" + std::to_string(static_cast<int>(Time::time() * 100 + 0.5))); };
  }
  std::vector<std::string> events;
};

TEST_F(SequenceTest, PartsRunOnOneTimelineAfterTheDelay) {
  // On the sequence's own clock the first scale runs from 0 to 1 and the joined X move starts with
  // it. The gap ends at 1.5, where the callback fires and the second scale begins, lasting until
  // 2.5. Insert puts the Y move at 0.25 to 0.75 without shifting anything else. The delay then
  // moves all of it by 0.5 s.
  NewSequence()
      .Append(TweenScale(transform, 2, 1).SetEase(Ease::Linear).OnComplete(Note("scaled")))
      .Join(TweenLocalMoveX(transform, 4, 0.5f).SetEase(Ease::Linear))
      .AppendInterval(0.5f)
      .AppendCallback(Note("callback"))
      .Append(TweenScale(transform, 1, 1).SetEase(Ease::Linear))
      .Insert(0.25f, TweenLocalMoveY(transform, 2, 0.5f).SetEase(Ease::Linear))
      .SetDelay(0.5f)
      .OnComplete(Note("done"));

  struct Row {
    double at;
    float scale, x, y;
    size_t events;
  };
  // Subtract the 0.5 s delay to read a row. At 0.75 the timeline stands at 0.25: scale 1.25, X
  // half way to 4, and Y just starting. The rows at 1.95 and 2.95 sit one frame before an event to
  // show that it does not come early.
  const Row table[] = {
      {0.25, 1, 0, 0, 0},   {0.75, 1.25f, 2, 0, 0}, {1.0, 1.5f, 4, 1, 0}, {1.5, 2, 4, 2, 1},
      {1.95, 2, 4, 2, 1},   {2.0, 2, 4, 2, 2},      {2.5, 1.5f, 4, 2, 2}, {2.95, 1.05f, 4, 2, 2},
      {3.0, 1, 4, 2, 3},
  };
  double now = 0;
  for (const Row& row : table) {
    Run(row.at - now);
    now = row.at;
    EXPECT_NEAR(transform->localScale().x, row.scale, 1e-4) << "at " << row.at;
    EXPECT_NEAR(transform->localPosition().x, row.x, 1e-4) << "at " << row.at;
    EXPECT_NEAR(transform->localPosition().y, row.y, 1e-4) << "at " << row.at;
    EXPECT_EQ(events.size(), row.events) << "at " << row.at;
  }
  EXPECT_EQ(events, (std::vector<std::string>{"scaled@150", "callback@200", "done@300"}));
}

TEST_F(SequenceTest, DialogPopInEndsOnItsSizeAtAQuarterSecond) {
  transform->SetLocalScale(glm::vec3(0.001f));
  NewSequence()
      .Append(TweenScale(transform, 1.1f, 0.2f))
      .Append(TweenScale(transform, 1, 0.05f))
      .SetEase(Ease::OutQuad)
      .SetDelay(0.5f)
      .OnComplete(Note("opened"));
  Run(0.5);
  EXPECT_FLOAT_EQ(transform->localScale().x, 0.001f);
  // This is 0.2 s into 0.25 s, or 0.8 of the way. OutQuad turns that into 0.96, so the timeline
  // stands at 0.24 s, inside the second part, where the scale is shrinking from 1.1 but still
  // above 1.
  Run(0.2);
  EXPECT_GT(transform->localScale().x, 1);  // past the overshoot's start
  Run(0.05);
  // An exact comparison: the last part must land on its end value with no rounding left over.
  EXPECT_EQ(transform->localScale(), glm::vec3(1));
  EXPECT_EQ(events, std::vector<std::string>{"opened@75"});
}

TEST_F(SequenceTest, OneEaseBendsTheWholeTimeline) {
  // The second move takes its start value when it begins, so it runs from 1 to 2 and not from 0.
  NewSequence()
      .Append(TweenLocalMoveX(transform, 1, 1).SetEase(Ease::Linear))
      .Append(TweenLocalMoveX(transform, 2, 1).SetEase(Ease::Linear))
      .SetEase(Ease::InQuad);
  Run(1);
  EXPECT_NEAR(transform->localPosition().x, 0.5f, 1e-4);  // InQuad(0.5) of 2 s = 0.5 s
  Run(0.5);
  EXPECT_NEAR(transform->localPosition().x, 1.125f, 1e-4);  // InQuad(0.75) of 2 s = 1.125 s
  Run(0.5);
  EXPECT_EQ(transform->localPosition().x, 2);
}

TEST_F(SequenceTest, SequencesNestAndKeepTheirOwnCompletions) {
  Sequence inner = NewSequence()
                       .Append(TweenScale(transform, 2, 0.5f).SetEase(Ease::Linear))
                       .Append(TweenScale(transform, 1, 0.5f).SetEase(Ease::Linear))
                       .OnComplete(Note("inner"));
  // The inner sequence takes 1 s and occupies 0.5 to 1.5 of the outer one. Its own completion
  // therefore fires at 1.5 s, while the outer one still has its closing gap to run.
  NewSequence().AppendInterval(0.5f).Append(inner).AppendInterval(0.5f).OnComplete(Note("outer"));
  Run(1);
  EXPECT_NEAR(transform->localScale().x, 2, 1e-4);
  Run(1);
  EXPECT_EQ(events, (std::vector<std::string>{"inner@150", "outer@200"}));
  EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, KillEndsEveryPartWithOrWithoutCompletions) {
  GameObject* other = GameObject::Create("other");
  Sequence completed = NewSequence()
                           .Append(TweenScale(transform, 2, 1).OnComplete(Note("part")))
                           .AppendCallback(Note("callback"))
                           .Append(TweenLocalMoveX(transform, 3, 1))
                           .OnComplete(Note("sequence"));
  Sequence stopped = NewSequence()
                         .Append(TweenScale(other->transform(), 2, 1).OnComplete(Note("other part")))
                         .OnComplete(Note("other sequence"));
  Run(0.5);
  // Completing early has to play out everything that is left, in timeline order: the running part,
  // the callback, and the second tween, which has not started yet but still lands on 3. The
  // sequence's own completion comes last.
  completed.Kill(true);
  stopped.Kill();
  EXPECT_EQ(events, (std::vector<std::string>{"part@50", "callback@50", "sequence@50"}));
  EXPECT_EQ(transform->localScale().x, 2);
  EXPECT_EQ(transform->localPosition().x, 3);
  // A plain kill leaves the scale where it stood, part way to 2, and sends neither the part's
  // completion nor the sequence's.
  const float standing = other->transform()->localScale().x;
  Run(1);
  EXPECT_EQ(other->transform()->localScale().x, standing);
  EXPECT_EQ(ActiveTweenCount(), 0);
}

TEST_F(SequenceTest, KillingAPartsTargetEndsTheSequence) {
  GameObject* other = GameObject::Create("other");
  Sequence seq = NewSequence()
                     .Append(TweenScale(transform, 2, 1))
                     .Append(TweenScale(other->transform(), 2, 1))
                     .OnComplete(Note("sequence"));
  Run(0.5);
  // The part on this target has not begun, since the first part is still running. Killing by
  // target must find it anyway and end the whole sequence.
  EXPECT_EQ(KillTweens(other->transform()), 1);
  EXPECT_FALSE(seq.IsActive());

  Sequence doomed = NewSequence().Append(TweenScale(transform, 3, 1)).Append(TweenScale(other->transform(), 3, 1));
  Run(0.5);
  GameObject::Destroy(other);
  // Only 1.5 s of the 2 s timeline have passed after this, so the sequence cannot have ended by
  // running out; losing the target must have ended it.
  Run(1);
  EXPECT_FALSE(doomed.IsActive());
  EXPECT_TRUE(events.empty());
}

TEST_F(SequenceTest, ACallbackMayKillItsOwnSequence) {
  // Declared before it is assigned because the callback captures it by reference. By the time the
  // callback runs, at 0.5 s, it holds the finished handle.
  Sequence seq;
  seq = NewSequence()
            .Append(TweenScale(transform, 2, 0.5f))
            .AppendCallback([&] { seq.Kill(); })
            .Append(TweenScale(transform, 5, 0.5f).OnComplete(Note("never")));
  Run(1);
  EXPECT_FALSE(seq.IsActive());
  // The last part must not begin once the callback has killed the sequence, even though time is
  // left in the run.
  EXPECT_EQ(transform->localScale().x, 2);
  EXPECT_TRUE(events.empty());
}

TEST_F(SequenceTest, TimeScaleAndRealTimeApplyToTheWholeSequence) {
  Sequence seq = NewSequence().Append(TweenLocalMoveX(transform, 1, 1).SetEase(Ease::Linear)).SetTimeScale(0);
  Run(0.5);
  EXPECT_EQ(transform->localPosition().x, 0);
  // The half second spent frozen is not made up: the move continues from 0. With SetUpdate(true)
  // the sequence ignores the global time scale, which is stopped on the next line.
  seq.SetTimeScale(1).SetUpdate(true);
  Time::SetTimeScale(0);
  Run(0.5);
  EXPECT_NEAR(transform->localPosition().x, 0.5f, 1e-4);
}

TEST_F(SequenceTest, StartedTweensCannotJoin) {
  test::LogCapture log;
  Tween running = TweenScale(transform, 2, 1);
  Run(kFrame);
  // The tween has already run for a frame, so it is refused with an error and adds nothing to the
  // sequence.
  Sequence seq = NewSequence().Append(running);
  Sequence first = NewSequence();
  Tween part = TweenLocalMoveX(transform, 1, 1);
  first.Append(part);
  seq.Append(part);  // already held by `first`
  EXPECT_EQ(log.Errors().size(), 2u);
  EXPECT_EQ(seq.Duration(), 0);
  // The refused second append must not take the part away from its first owner.
  EXPECT_EQ(first.Duration(), 1);
}

}  // namespace
}  // namespace engine::testing
