/*
 * Drives the resource manager and the object pools through a live engine, with assets written as
 * small files into a temporary folder that is searched before the usual roots. A pooled object
 * moves from a holder below the "pool" object to a scene transform and back, either by a recycle
 * call or when its life in game time runs out. The loader tests delete or add files between two
 * calls, so a result that survives a deletion must come from a cache. ResMgr is one shared
 * instance, so template paths must not repeat from test to test. Where an object is destroyed, a
 * frame is run before the outcome is checked.
 */
#include "framework/core/res_mgr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/asset_paths.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/texture.h"
#include "engine/resources/sprite_atlas.h"
#include "engine/ui/canvas_group.h"
#include "framework/core/object_pool.h"
#include "framework/core/pooling.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/framework/core/log_capture.h"

namespace {

// Small enough to keep inline yet a real image: the 4 by 4 sprite rect of the atlas test lies
// inside its 8 by 8 pixels.
constexpr const char* kSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8" fill="#2a8"/></svg>)";

// An engine with an extra resource folder in front of the usual ones.
class ResMgrTest : public ::testing::Test {
 protected:
  // The roots are static state that outlives the fixture, so the old list is kept whole for
  // TearDown and only a copy gets the extra folder.
  void SetUp() override {
    saved = engine::AssetPaths::Roots();
    std::vector<std::string> roots = saved;
    roots.insert(roots.begin(), folder.Path().string());
    engine::AssetPaths::SetRoots(roots);
    scene = engine::GameObject::Create("scene")->transform();
  }
  // Runs before the members are destroyed, so no root names the temporary folder any more when
  // that folder goes.
  void TearDown() override { engine::AssetPaths::SetRoots(saved); }

  // The path is relative to the test folder and carries its extension. Parent folders are made
  // first because an ofstream does not create them, and the stream is a temporary, closed at the
  // end of its statement, so the next line can already load the file.
  void Write(const std::string& path, const std::string& content) {
    const std::filesystem::path file = folder.Path() / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << content;
  }
  void Remove(const std::string& path) { std::filesystem::remove(folder.Path() / path); }
  // A template with a unique name, since templates are cached for the run.
  std::string Prefab() {
    // A function static, not a member: each test gets a new fixture, and a member would start over
    // and repeat "Prefabs/Pooled1", whose template and pool may remain from an earlier test.
    static int count = 0;
    const std::string path = "Prefabs/Pooled" + std::to_string(++count);
    Write(path + ".json", R"({"name": "Bubble"})");
    // Returned without ".json", as the loaders are asked: "Prefabs/Pooled1" stands for
    // Prefabs/Pooled1.json.
    return path;
  }
  static engine::GameObject* Child(engine::GameObject* object, const std::string& path) {
    engine::Transform* found = object->transform()->Find(path);
    return found ? found->gameObject() : nullptr;
  }

  // Members are destroyed in reverse order, so the engine goes while the folder and the log
  // capture still exist.
  engine::test::TempFolder folder;
  framework_testing::LogCapture log;
  std::vector<std::string> saved;
  engine::Engine engine;
  // A borrowed pointer that dangles once the scene object is destroyed; a test that does so must
  // make a new parent before it takes another object.
  engine::Transform* scene = nullptr;
  ResMgr& res = ResMgr::Instance();
};

TEST_F(ResMgrTest, TheFirstPooledRequestMakesOneObjectAndHandsItOut) {
  const std::string path = Prefab();
  engine::GameObject* first = res.GetObjectFromPool(path, scene, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->activeSelf());
  EXPECT_EQ(first->transform()->parent(), scene);
  engine::GameObject* container = engine::GameObject::Find("pool");
  ASSERT_NE(container, nullptr);
  // The container is kept apart from the scene of the taken objects, so destroying that scene does
  // not take the pool with it.
  EXPECT_EQ(container->scene(), engine::World::kKeptScene);
  ASSERT_EQ(container->transform()->childCount(), 1);
  engine::GameObject* holder = container->transform()->GetChild(0)->gameObject();
  EXPECT_EQ(holder->name(), "pool_container");
  EXPECT_FALSE(holder->activeSelf());
  EXPECT_EQ(holder->transform()->childCount(), 0);  // the one object made is the one taken

  // The first object is still out, so the pool has nothing free and must make another instead of
  // handing out the same one twice.
  engine::GameObject* second = res.GetObjectFromPool(path, scene, 0);
  EXPECT_NE(second, first);
  // A return does three things, checked in turn: it switches the object itself off, moves it below
  // the holder and marks it as being in the pool.
  res.RecycleObject(first);
  EXPECT_FALSE(first->activeSelf());
  EXPECT_EQ(first->transform()->parent(), holder->transform());
  EXPECT_TRUE(first->GetComponent<PoolObject>()->isInPool);
  EXPECT_EQ(res.GetObjectFromPool(path, scene, 0), first);  // reused, not made again
}

TEST_F(ResMgrTest, AnObjectWithALifeReturnsAfterThatMuchGameTime) {
  const std::string path = Prefab();
  // A life of 0 means no timed return: this object is still active after the same stretch that
  // ends the other one.
  engine::GameObject* keeps = res.GetObjectFromPool(path, scene, 0);
  engine::GameObject* timed = res.GetObjectFromPool(path, scene, 2);
  // The timer sees 1 s here, nothing during the 5 s at time scale 0, then 1.1 s more. That makes
  // 2.1 s against a life of 2, so the object must still be out before the last run and back after
  // it.
  engine.RunSeconds(1);
  engine::Time::SetTimeScale(0);
  engine.RunSeconds(5);  // paused game time does not count
  EXPECT_TRUE(timed->activeSelf());
  engine::Time::SetTimeScale(1);
  engine.RunSeconds(1.1);
  EXPECT_FALSE(timed->activeSelf());
  EXPECT_TRUE(timed->GetComponent<PoolObject>()->isInPool);
  EXPECT_TRUE(keeps->activeSelf());
}

TEST_F(ResMgrTest, AnOldTimerDoesNotHideAnObjectTakenAgain) {
  const std::string path = Prefab();
  engine::GameObject* object = res.GetObjectFromPool(path, scene, 1);
  engine.RunSeconds(0.5);
  res.RecycleObject(object);
  // The same object has to come back, or the old timer would concern another object and the checks
  // below would prove nothing.
  ASSERT_EQ(res.GetObjectFromPool(path, scene, 0), object);
  // The first timer was due 0.5 s into this run. Had it survived the return, it would take the
  // object away from its new user, who asked for no time limit.
  engine.RunSeconds(2);
  EXPECT_TRUE(object->activeSelf());
  EXPECT_FALSE(object->GetComponent<PoolObject>()->isInPool);
}

TEST_F(ResMgrTest, APathWithoutATemplateMakesNoPool) {
  EXPECT_EQ(res.GetObjectFromPool("Prefabs/Nothing", scene, 0), nullptr);
  // Asked twice, because a failed first request could leave an empty pool behind for the second
  // one to find.
  EXPECT_EQ(res.GetObjectFromPool("Prefabs/Nothing", scene, 0), nullptr);
  engine::GameObject* container = engine::GameObject::Find("pool");
  ASSERT_NE(container, nullptr);
  // A holder that was made and destroyed again may need a frame to leave the container, so the
  // count comes after one.
  engine.RunFrame();
  EXPECT_EQ(container->transform()->childCount(), 0);
  // This file exists and is valid JSON but names an unknown component type, so it fails at another
  // point than a missing file. The result must be the same: null and no holder.
  Write("Prefabs/Broken.json", R"({"name": "X", "components": [{"type": "NoSuchComponent"}]})");
  EXPECT_EQ(res.GetObjectFromPool("Prefabs/Broken", scene, 0), nullptr);
  engine.RunFrame();
  EXPECT_EQ(container->transform()->childCount(), 0);
}

TEST_F(ResMgrTest, RecyclingAnObjectFromNoPoolDestroysIt) {
  engine::GameObject* loose = engine::GameObject::Create("loose", scene);
  // The reference turns false once its object is destroyed, whereas the raw pointer could not be
  // asked about that.
  engine::Ref<engine::GameObject> ref(loose);
  res.RecycleObject(loose);
  engine.RunFrame();
  EXPECT_FALSE(ref);
}

TEST_F(ResMgrTest, ATakenObjectDestroyedWithItsSceneIsForgotten) {
  const std::string path = Prefab();
  engine::GameObject* first = res.GetObjectFromPool(path, scene, 0);
  engine::Ref<engine::GameObject> gone(first);
  // The taken object goes down with its parent without passing through the pool, which must
  // neither hand out nor touch the dead pointer later.
  engine::GameObject::Destroy(scene->gameObject());
  engine.RunFrame();
  ASSERT_FALSE(gone);
  engine::Transform* next = engine::GameObject::Create("next")->transform();
  engine::GameObject* again = res.GetObjectFromPool(path, next, 0);
  ASSERT_NE(again, nullptr);
  // Only the parent is compared. A comparison with the first pointer would be unreliable, since a
  // new object may get the address of the old one.
  EXPECT_EQ(again->transform()->parent(), next);
}

TEST_F(ResMgrTest, ChildrenGoBackFromTheLastToTheFirst) {
  const std::string path = Prefab();
  std::vector<engine::GameObject*> taken;
  for (const char* name : {"A", "B", "C"}) {
    taken.push_back(res.GetObjectFromPool(path, scene, 0));
    // The names let the order of return be read from the holder afterwards.
    taken.back()->SetName(name);
  }
  engine::GameObject::Create("plain", scene);
  // The scene holds A, B, C, plain. Walking from the end, plain is logged and left, then C, B and
  // A each move to the end of the holder, which then reads "CBA". Going backwards keeps the
  // positions of the children still to visit valid while others leave.
  ObjectPool::ReturnChildObjectsToPool(scene->gameObject());
  EXPECT_TRUE(log.others.size() == 1 && log.others[0].find("plain belongs to no pool") != std::string::npos);
  ASSERT_EQ(scene->childCount(), 1);  // the unmarked child stays
  // Read only after the return: until then the parent of a taken object is the scene.
  engine::Transform* holder = taken[0]->transform()->parent();
  std::string order;
  for (engine::Transform* child : holder->children()) order += child->gameObject()->name();
  EXPECT_EQ(order, "CBA");
}

TEST_F(ResMgrTest, ACanvasGroupPoolHidesByOpacityAndKeepsObjectsActive) {
  ResMgr::Prefab prefab = res.LoadPrefab(Prefab());
  ASSERT_NE(prefab, nullptr);
  // The holder and the pool are made by hand here, so this pool is not one of those that ResMgr
  // keeps by path.
  engine::Transform* holder = ObjectPool::CreatePoolContainer(scene, "holder");
  ObjectPool pool(prefab, 2, holder, PoolBehaviour::CanvasGroup);
  EXPECT_EQ(holder->childCount(), 2);
  // Starts as the opposite of the expected answer, so the check also proves that the call wrote
  // it.
  bool instantiated = true;
  engine::GameObject* object = pool.GetObject(scene, &instantiated);
  EXPECT_FALSE(instantiated);
  auto* group = object->GetComponent<engine::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->alpha(), 1.0f);
  EXPECT_TRUE(group->interactable());
  pool.ReturnObjectToPool(object->GetComponent<PoolObject>());
  // In this mode a return leaves the object active and only makes it transparent and deaf to
  // raycasts.
  EXPECT_TRUE(object->activeSelf());
  EXPECT_EQ(group->alpha(), 0.0f);
  EXPECT_FALSE(group->blocksRaycasts());
  // Both objects made in advance are free again: two calls use them up, and the third has to make
  // one. That is why three come back to the holder below.
  pool.GetObject(scene, &instantiated);
  pool.GetObject(scene, &instantiated);
  EXPECT_FALSE(instantiated);
  pool.GetObject(scene, &instantiated);
  EXPECT_TRUE(instantiated);
  pool.ReturnAllObjectsToPool();
  EXPECT_EQ(holder->childCount(), 3);
  pool.DestroyAllObjects();
  engine.RunFrame();
  // Passes for an empty holder too; what matters is that no pooled object is left in it.
  for (engine::Transform* child : holder->children()) EXPECT_EQ(child->gameObject()->GetComponent<PoolObject>(), nullptr);
}

TEST_F(ResMgrTest, ViewTemplatesFallBackToTheHookOnlyWhenMissing) {
  Write("UI/Here.json", R"({"name": "Here"})");
  ResMgr::Prefab spare = res.LoadPrefab(Prefab());
  std::vector<std::string> asked;
  // The hook captures locals of this test by reference while ResMgr lives on, so it must be
  // cleared before the test ends.
  res.loadFallback = [&](const std::string& path) {
    asked.push_back(path);
    return spare;
  };
  EXPECT_EQ(res.LoadUI("UI/Here")->root()["name"], "Here");
  EXPECT_EQ(res.LoadUI("UI/Elsewhere"), spare);
  // Only the missing path was passed on; the view that has its own file never reached the hook.
  EXPECT_EQ(asked, std::vector<std::string>{"UI/Elsewhere"});
  // Shows that a miss without a hook gives null, and also drops the references to the locals.
  res.loadFallback = nullptr;
  EXPECT_EQ(res.LoadUI("UI/Elsewhere"), nullptr);
}

TEST_F(ResMgrTest, VideoClipsNameTheirFileAndOtherKindsAreNotVideos) {
  Write("Video/intro.mp4", "not decoded");
  Write("Video/notes.txt", "text");
  // Both files hold plain text, so it is the file name and not the content that makes one a video
  // and the other not.
  std::shared_ptr<engine::VideoClip> clip = res.LoadVideoClip("Video/intro");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), "intro");
  EXPECT_TRUE(clip->file().ends_with("Video/intro.mp4"));
  EXPECT_EQ(res.LoadVideoClip("Video/notes"), nullptr);
}

TEST_F(ResMgrTest, TexturesAreCachedOnlyWhenAsked) {
  Write("Tex/kept.svg", kSvg);
  Write("Tex/loose.svg", kSvg);
  std::shared_ptr<engine::Texture> kept = res.LoadTexture("Tex/kept", true);
  ASSERT_NE(kept, nullptr);
  // The flag decides only whether a loaded texture is stored. This one is not, so deleting its
  // file loses it, while the stored one is found even by a call that passes false.
  ASSERT_NE(res.LoadTexture("Tex/loose", false), nullptr);
  Remove("Tex/kept.svg");
  Remove("Tex/loose.svg");
  EXPECT_EQ(res.LoadTexture("Tex/kept", false), kept);  // cached: no load
  EXPECT_EQ(res.LoadTexture("Tex/loose", true), nullptr);
  EXPECT_EQ(res.LoadTexture("Tex/never", true), nullptr);
}

TEST_F(ResMgrTest, AtlasesAreCachedByFileName) {
  Write("Atlas/One/Puzzle.svg", kSvg);
  Write("Atlas/One/Puzzle.atlas.json", R"({"sprites": {"piece": {"rect": [0, 0, 4, 4]}}})");
  std::shared_ptr<engine::SpriteAtlas> first = res.LoadSpriteAtlas("Atlas/One/Puzzle");
  ASSERT_NE(first, nullptr);
  // Folders are dropped from the key, so atlases with equal file names share one entry and the
  // first one loaded answers for both.
  EXPECT_EQ(res.LoadSpriteAtlas("Atlas/Two/Puzzle"), first);  // nothing there: the name serves
  EXPECT_NE(res.LoadSpriteWithAtlas("Two/Puzzle", "piece"), nullptr);
  EXPECT_EQ(res.LoadSpriteWithAtlas("Atlas/One/Puzzle", "nope"), nullptr);
  EXPECT_EQ(res.LoadSpriteWithAtlas("Atlas/Missing", "piece"), nullptr);
  EXPECT_EQ(res.LoadSpriteAtlas("Atlas/Missing"), nullptr);
  Write("Atlas/Missing.svg", kSvg);
  Write("Atlas/Missing.atlas.json", R"({"sprites": {}})");
  EXPECT_NE(res.LoadSpriteAtlas("Atlas/Missing"), nullptr);  // a miss is not remembered
}

TEST_F(ResMgrTest, DataAndClipsComeByPath) {
  Write("Data/Numbers", "[1,2]");
  ASSERT_NE(res.LoadData("Data/Numbers"), nullptr);
  EXPECT_EQ(res.LoadData("Data/Numbers")->text(), "[1,2]");
  EXPECT_EQ(res.LoadData("Data/None"), nullptr);
  EXPECT_EQ(res.LoadClip("Audio/None"), nullptr);
  EXPECT_EQ(res.LoadAtlasBundle("Any"), nullptr);
  EXPECT_EQ(res.LoadTextureBundle("Any", true), nullptr);
  Write("Prefabs/Set/a.json", R"({"name": "a"})");
  Write("Prefabs/Set/b.json", R"({"name": "b"})");
  EXPECT_EQ(res.LoadAllPrefab("Prefabs/Set").size(), 2u);
  // The two parts are joined without a separator: "Data/Num" and "bers" make "Data/Numbers".
  EXPECT_NE(res.LoadAsset<engine::TextAsset>("Data/Num", "bers"), nullptr);
}

TEST(PoolingTest, ElementsAreMadeOnDemandAndCounted) {
  framework_testing::LogCapture log;
  int gets = 0, releases = 0;
  // The first callback runs on each Get, for new and reused elements alike, the second on each
  // accepted Release.
  Pooling::ObjectPool<std::string> pool([&](std::string&) { ++gets; }, [&](std::string& s) {
    ++releases;
    s = "released";
  });
  std::string* a = pool.Get();
  std::string* b = pool.Get();
  EXPECT_NE(a, b);
  pool.Release(a);
  EXPECT_EQ(pool.countAll(), 2);
  EXPECT_EQ(pool.countInactive(), 1);
  // Active is what was made less what is free: 2 - 1 = 1.
  EXPECT_EQ(pool.countActive(), 1);
  pool.Release(a);  // the top of the stack again: refused
  EXPECT_TRUE(log.HasError("Internal error. Trying to destroy object that is already released to pool."));
  EXPECT_EQ(pool.countInactive(), 1);
  EXPECT_EQ(pool.Get(), a);
  // The release callback changed the element on its way in, and the get callback leaves it alone,
  // so the text is still there.
  EXPECT_EQ(*a, "released");
  std::string* c = pool.Get();  // none free: made anew
  EXPECT_NE(c, a);
  EXPECT_NE(c, b);
  EXPECT_EQ(pool.countAll(), 3);
  // Four calls to Get for three elements, as a was taken twice. The refused release ran no
  // callback, which leaves that count at one.
  EXPECT_EQ(gets, 4);
  EXPECT_EQ(releases, 1);
}

TEST(PoolingTest, ListsComeBackEmpty) {
  std::vector<int>* list = Pooling::ListPool<int>::Get();
  list->assign({1, 2, 3});
  Pooling::ListPool<int>::Release(list);
  std::vector<int>* again = Pooling::ListPool<int>::Get();
  // The same vector returns, emptied, so a caller must not use its pointer after Release: the next
  // Get may hand it to someone else.
  EXPECT_EQ(again, list);
  EXPECT_TRUE(again->empty());
  Pooling::ListPool<int>::Release(again);
}

}  // namespace
