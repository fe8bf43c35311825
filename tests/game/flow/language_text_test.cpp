// Labels localised in place by message key: filled when they start, refreshed together after a
// change of language, with destroyed ones dropped from the registry.
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/registration.h"
#include "engine/ui/text.h"
#include "game/flow/app_face_mgr.h"
#include "game/flow/language_text.h"
#include "tests/framework/core/log_capture.h"

namespace {

// The label registry and the face holder are static, so they are set up and emptied around a test.
// Otherwise labels from elsewhere would upset the size checks, and the registry would keep
// pointers to labels that die with the engine.
class LanguageTextTest : public ::testing::Test {
 protected:
  LanguageTextTest() {
    Common::AppFace::Self().AssembleAppFace(face);
    LanguageMesText::textObjList().clear();
  }
  ~LanguageTextTest() override {
    Common::AppFace::Self().AssembleAppFace(nullptr);
    LanguageMesText::textObjList().clear();
  }

  /// A started label with a text component (unless `withText` is false) and the key.
  engine::GameObject* Label(const std::string& key, bool withText = true) {
    engine::GameObject* object = engine::GameObject::Create("label_" + key);
    if (withText) object->AddComponent<engine::Text>();
    // The key is set right after the component is added and before the next frame, because the
    // label reads it when it starts.
    object->AddComponent<LanguageMesText>()->key = key;
    return object;
  }
  static std::string TextOf(engine::GameObject* object) { return object->GetComponent<engine::Text>()->text(); }

  framework_testing::LogCapture log;
  engine::Engine engine;
  std::shared_ptr<AppFaceMgr> face = std::make_shared<AppFaceMgr>();
};

TEST_F(LanguageTextTest, LabelsFollowAChangeOfLanguageOnceResetAllRuns) {
  engine::GameObject* retry = Label("retry");
  engine::GameObject* ok = Label("ok");
  engine.RunFrame();
  EXPECT_EQ(TextOf(retry), "Retry");

  // The first frame has already looked texts up, so the face has its language cached and this step
  // from English to simplified Chinese lasts.
  face->ChangeLanguage();
  EXPECT_EQ(TextOf(retry), "Retry") << "shown texts keep their words until something refreshes them";
  engine::GameObject::Destroy(ok);
  // A frame runs between the destroy and the refresh so that the label is really gone when
  // ResetAll goes through the registry.
  engine.RunFrame();
  LanguageMesText::ResetAll();
  EXPECT_EQ(TextOf(retry), "重试");
  EXPECT_EQ(LanguageMesText::textObjList().size(), 1u) << "the destroyed label left the registry";
}

TEST_F(LanguageTextTest, AnEmptyKeyNeverRegistersAndAMissingTextComponentIsReported) {
  engine::GameObject* empty = Label("");
  Label("retry", /*withText=*/false);
  engine.RunFrame();
  // The logged text starts with the object's name. An empty key gives the name "label_", hence
  // "label_start ERROR", while the label without a text component gives "label_retryhas ERROR".
  EXPECT_TRUE(log.HasError("label_start ERROR"));
  EXPECT_TRUE(log.HasError("label_retryhas ERROR"));
  EXPECT_EQ(TextOf(empty), "");
  EXPECT_EQ(LanguageMesText::textObjList().size(), 1u);
  EXPECT_EQ(LanguageMesText::textObjList()[0]->content, "Retry") << "the text is looked up all the same";
}

}  // namespace
