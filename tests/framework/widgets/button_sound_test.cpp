// UIButton sounds through the audio manager: the click row plays on every click, enabled or not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/application.h"
#include "engine/io/stores.h"
#include "framework/core/app_stores.h"
#include "framework/core/audio_cfg.h"
#include "framework/core/audio_mgr.h"
#include "framework/core/common_prefs_mgr.h"
#include "framework/core/config_mgr.h"
#include "framework/widgets/ui_button.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/framework/ui/views_fixture.h"

namespace views_testing {
namespace {

// The keys are 1 and 3, with different clip names, so the name of a playing clip tells which row
// was used. There is no row 0, which matters for the button whose sound id is 0.
constexpr const char* kTable = R"([
  {"key": 1, "name": "click", "type": 1, "volume": 50, "loop": false, "source": 0, "skip": false},
  {"key": 3, "name": "level_win", "type": 1, "volume": 100, "loop": false, "source": 0, "skip": false}
])";

// A button on the Dialog layer, with an audio manager over fresh stores and a table of its own.
class ButtonSoundTest : public ViewsTest {
 protected:
  // The data path, the stores and the sound table are all set before AudioMgr is created, so the
  // manager starts over this test's own folder and rows.
  ButtonSoundTest() {
    engine::Application::SetPersistentDataPath(folder.Path().string());
    AppStores::Use(engine::Stores::Open(folder.Path()));
    CommonPrefsMgr::Instance().CleanRecord();
    ConfigMgr::Instance().InitCoinfig<AudioCfg>(kTable);
    audio = engine::GameObject::Create("AudioMgr")->AddComponent<AudioMgr>();
    auto view = View<PlainView<0>>(EViewType::Dialog);
    view->Open();
    button = view->root()->Find("Panel/Button")->gameObject()->GetComponent<UIButton>();
    engine.RunFrame();
  }
  // The audio object goes first, with a frame run while the stores are still installed, and the
  // stores are taken away last. The folder member outlives this body, so its path stays valid
  // throughout.
  ~ButtonSoundTest() override {
    engine::GameObject::Destroy(audio->gameObject());
    engine.RunFrame();
    CommonPrefsMgr::Instance().CleanRecord();
    AppStores::Use(nullptr);
  }
  // Press and release are queued for separate frames, so the button sees a full click at the
  // centre of a 1080 x 1920 screen.
  void Tap() {
    engine::Input::QueuePointerDown(0, {540, 960});
    engine.RunFrame();
    engine::Input::QueuePointerUp(0, {540, 960});
    engine.RunFrame();
  }
  // Lists every source on the audio object that is playing a clip, so an expected list of one name
  // also fails when a second sound is running.
  std::vector<std::string> Playing() const {
    std::vector<std::string> clips;
    for (engine::AudioSource* source : audio->gameObject()->GetComponents<engine::AudioSource>()) {
      if (source->isPlaying() && source->clip()) clips.push_back(source->clip()->name());
    }
    return clips;
  }

  engine::test::TempFolder folder;
  AudioMgr* audio = nullptr;
  UIButton* button = nullptr;
};

TEST_F(ButtonSoundTest, EnabledAndDisabledClicksPlayTheirRow) {
  button->SetSoundId(3).OnClick([](UIButton&) {});
  Tap();
  EXPECT_EQ(Playing(), (std::vector<std::string>{"level_win"}));
  // The next expected list holds "click" alone, so the level_win clip must have stopped by then.
  audio->MuteSound(true);

  button->SetSoundId(0).SetDisabled("", false, false);
  Tap();
  EXPECT_EQ(Playing(), (std::vector<std::string>{"click"})) << "row 1 for id 0, also when disabled";
}

TEST_F(ButtonSoundTest, NegativeIdPlaysNothing) {
  // A negative id means silence, unlike 0, which falls back to row 1.
  button->SetSoundId(-1);
  Tap();
  EXPECT_TRUE(Playing().empty());
}

}  // namespace
}  // namespace views_testing
