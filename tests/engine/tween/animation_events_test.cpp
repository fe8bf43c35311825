// Clip events: sent in time order to the object's receivers as the clip passes them, once per pass of
// a loop, read from templates, and safe when a receiver switches the clip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/template.h"
#include "engine/tween/animation.h"
#include "engine/tween/registration.h"
#include "tests/engine/tween/tween_fixture.h"

namespace engine::testing {
namespace {

// Logs each event as "function:data", so one vector comparison checks names, payloads and order
// together. The log entry is added before onHeard runs, so an event whose handler switches the
// clip is still recorded.
struct Receiver : Component, IAnimationEventReceiver {
  std::vector<std::string> heard;
  std::function<void()> onHeard;
  void OnAnimationEvent(std::string_view function, const std::string& data) override {
    heard.push_back(std::string(function) + ":" + data);
    if (onHeard) onHeard();
  }
};

// The constant scale curve does not change the pose; it is there to make the clip 1 s long, so
// events at 0 and 1 fall exactly on its ends.
AnimationClip Clip(std::string name, bool loop, std::vector<AnimationEvent> events) {
  AnimationClip clip{std::move(name), loop, {{AnimatedChannel::ScaleX, AnimationCurve({{0, 1, 0, 0}, {1, 1, 0, 0}})}}};
  clip.events = std::move(events);
  return clip;
}

class AnimationEventsTest : public TweenTest {
 protected:
  // The base fixture has already built the engine and the object, so components can be added here.
  // Both go on the same object, because the animation delivers to receivers there.
  AnimationEventsTest() {
    RegisterTweenComponents();
    receiver = object->AddComponent<Receiver>();
    animation = object->AddComponent<Animation>();
  }
  Receiver* receiver;
  Animation* animation;
};

TEST_F(AnimationEventsTest, EventsArriveWhenTheClipPassesThem) {
  animation->AddClip(Clip("Open", false, {{0, "f", "start"}, {0.5f, "f", "middle"}, {1, "f", "end"}}));
  animation->Play("Open");
  EXPECT_EQ(receiver->heard, (std::vector<std::string>{"f:start"})) << "an event at 0 comes with the first pose";
  // Nine frames reach 0.45, just short of the middle event; the next two reach 0.55 and pass it.
  Run(0.45);
  EXPECT_EQ(receiver->heard.size(), 1u);
  Run(0.1);
  EXPECT_EQ(receiver->heard, (std::vector<std::string>{"f:start", "f:middle"}));
  // This runs well past the end at 1 s. An event placed exactly on the end must still be sent, and
  // just once, before the clip stops.
  Run(1);
  EXPECT_EQ(receiver->heard, (std::vector<std::string>{"f:start", "f:middle", "f:end"}));
  EXPECT_FALSE(animation->isPlaying());
}

TEST_F(AnimationEventsTest, ALoopSendsItsEventsOncePerPass) {
  animation->AddClip(Clip("Spin", true, {{0, "f", "top"}, {0.8f, "f", "late"}}));
  animation->Play("Spin");
  // Passes start at 0, 1 and 2 s, giving "top" three times. "late" falls at 0.8 and 1.8 s; the
  // third one would need 2.8 s. The wrap must neither lose an event near the end nor repeat the
  // one at 0.
  Run(2.1);
  EXPECT_EQ(receiver->heard, (std::vector<std::string>{"f:top", "f:late", "f:top", "f:late", "f:top"}));
}

TEST_F(AnimationEventsTest, AReceiverMaySwitchTheClip) {
  animation->AddClip(Clip("A", false, {{0.2f, "f", "a1"}, {0.2f, "f", "a2"}}));
  animation->AddClip(Clip("B", false, {}));
  // Both events of A share the time 0.2, so they are due in the same frame and the second is still
  // waiting when the first handler replaces the clip. Adding C can also reallocate the clip
  // storage, so delivery must not hold on to references into it.
  receiver->onHeard = [&] {
    animation->AddClip(Clip("C", false, {}));  // may move the clips while their events are sent
    animation->Play("B");
  };
  animation->Play("A");
  Run(0.3);
  EXPECT_EQ(receiver->heard, (std::vector<std::string>{"f:a1"})) << "the rest of A's events are dropped";
  EXPECT_TRUE(animation->IsPlaying("B"));
}

TEST_F(AnimationEventsTest, EventsComeFromTemplates) {
  // The events are written out of order, the second has no data and the clip has no curves. Such a
  // clip is still valid and takes its length from its events alone.
  auto parsed = Template::Parse(R"({"name": "Chest", "components": [{"type": "Animation", "clips": [
      {"name": "Open", "curves": {}, "events": [{"time": 0.3, "function": "OnEvent", "data": "lid"},
                                               {"time": 0.1, "function": "OnEvent"}]}]}]})",
                                "chest");
  ASSERT_TRUE(parsed);
  auto built = Instantiate(**parsed);
  ASSERT_TRUE(built) << built.ErrorText();
  const AnimationClip* clip = (*built)->GetComponent<Animation>()->GetClip("Open");
  ASSERT_NE(clip, nullptr);
  ASSERT_EQ(clip->events.size(), 2u);
  EXPECT_FLOAT_EQ(clip->events[0].time, 0.1f) << "kept in time order";
  EXPECT_EQ(clip->events[1].data, "lid");
  EXPECT_FLOAT_EQ(clip->length(), 0.3f) << "the last event counts towards the length";

  // In turn: a negative time, a missing function, a function that is not a string, an unknown
  // field, and an object where an array belongs. The template text itself parses; it is
  // Instantiate that refuses it.
  for (const char* bad : {R"([{"time": -1, "function": "f"}])", R"([{"time": 1}])", R"([{"function": 3}])",
                          R"([{"function": "f", "when": 1}])", R"({"function": "f"})"}) {
    const std::string text =
        std::string(R"({"components": [{"type": "Animation", "clips": [{"name": "A", "events": )") + bad + "}]}]}";
    auto broken = Template::Parse(text, "broken");
    ASSERT_TRUE(broken);
    EXPECT_FALSE(Instantiate(**broken)) << bad;
  }
}

}  // namespace
}  // namespace engine::testing
