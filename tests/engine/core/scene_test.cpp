/*
 * Tests how one scene replaces another, at once, at the end of a frame or in steps through an
 * async operation. Each test starts with the scene First active, read from JSON files in a
 * temporary asset folder. A requested switch needs a frame to take effect, so the tests check the
 * state on both sides of RunFrame.
 */
#include "engine/base/log.h"
#include "engine/core/scene_manager.h"
#include "tests/engine/core/asset_dir.h"
#include "tests/engine/core/core_fixture.h"

namespace engine::testing {
namespace {

class SceneTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    assets.Write("Scenes/First.json", R"({"objects": [{"name": "Board", "children": [{"name": "Bottle"}]}]})");
    assets.Write("Scenes/Second.json", R"({"objects": [{"name": "Menu"}]})");
    ASSERT_TRUE(SceneManager::LoadNow("First").Ok());
  }
  TempAssets assets;
};

TEST_F(SceneTest, SwitchKeepsKeptObjectsAndDestroysTheRest) {
  GameObject* kept = GameObject::Create("Manager");
  GameObject::DontDestroyOnLoad(kept);
  GameObject* keptChild = GameObject::Create("Child", kept->transform());
  // A Ref turns false once its object is destroyed, where a raw pointer would dangle.
  Ref<GameObject> board = GameObject::Find("Board");
  ASSERT_TRUE(board);

  SceneManager::LoadScene("Second");
  EXPECT_EQ(SceneManager::activeSceneName(), "First") << "takes effect after the frame";
  engine.RunFrame();
  EXPECT_EQ(SceneManager::activeSceneName(), "Second");
  EXPECT_FALSE(board);
  EXPECT_NE(GameObject::Find("Menu"), nullptr);
  EXPECT_EQ(GameObject::Find("Manager"), kept);
  // The child was attached after its parent was marked as kept, and still belongs to the kept
  // scene.
  EXPECT_EQ(keptChild->scene(), World::kKeptScene);

  SceneManager::LoadScene("First");
  engine.RunFrame();
  EXPECT_EQ(GameObject::Find("Menu"), nullptr);
  EXPECT_NE(GameObject::Find("Manager"), nullptr);
  EXPECT_NE(GameObject::Find("Bottle"), nullptr);
}

TEST_F(SceneTest, AsyncLoadHoldsActivationAtNinetyPercent) {
  auto op = SceneManager::LoadSceneAsync("Second");
  op->allowSceneActivation = false;
  // However many frames pass, progress stays at 0.9 until activation is allowed; one more frame
  // then finishes the switch.
  engine.RunFrames(3);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(SceneManager::activeSceneName(), "First");
  op->allowSceneActivation = true;
  engine.RunFrame();
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.f);
  EXPECT_EQ(SceneManager::activeSceneName(), "Second");
}

TEST_F(SceneTest, UnknownSceneIsRefusedAndNothingChanges) {
  Log::SetPrintToStderr(false);
  SceneManager::LoadScene("Nope");
  // The path would lead to an existing file but is not a scene name. The caller still gets an
  // operation, already done, rather than null.
  auto op = SceneManager::LoadSceneAsync("../Scenes/Second");
  Log::SetPrintToStderr(true);
  engine.RunFrame();
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(SceneManager::activeSceneName(), "First");
  EXPECT_FALSE(SceneManager::LoadNow("Nope").Ok());
  EXPECT_NE(GameObject::Find("Board"), nullptr);
}

}  // namespace
}  // namespace engine::testing
