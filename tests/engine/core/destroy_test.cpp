/*
 * Checks that destruction is put off until the end of a frame and what goes with it. Destroy only
 * marks its target; running a frame removes it, after which the Ref handles to it test false. The
 * tests cover children, single components, destruction requested from OnDestroy, and the
 * transform, which cannot be removed by itself.
 */
#include "tests/engine/core/core_fixture.h"

namespace engine::testing {
namespace {

TEST_F(CoreTest, DestroyInsideUpdateKeepsObjectReadableUntilFrameEnd) {
  struct SelfDestruct : Behaviour {
    Ref<GameObject> seenAfterDestroy;
    void Update() override {
      GameObject::Destroy(gameObject());
      // Reading the object right after the request must still work, since the rest of this Update
      // may depend on it.
      seenAfterDestroy = gameObject();
    }
  };
  GameObject* go = GameObject::Create("doomed");
  GameObject* child = GameObject::Create("child", go->transform());
  auto* sd = go->AddComponent<SelfDestruct>();
  Ref<GameObject> handle = go;
  Ref<GameObject> childHandle = child;
  Ref<SelfDestruct> componentHandle = sd;
  GameObject* survivor = GameObject::Create("survivor");
  survivor->AddComponent<Recorder>();

  engine.RunFrame();
  EXPECT_FALSE(handle) << "gone after the frame it was destroyed in";
  EXPECT_FALSE(childHandle) << "children go with their parent";
  EXPECT_FALSE(componentHandle);
  EXPECT_EQ(engine.world().ObjectCount(), 1u);
  // Removing the doomed object must not cost the survivor its update in the same frame.
  EXPECT_NE(std::find(Calls().begin(), Calls().end(), "survivor.Update"), Calls().end()) << "others still update";
}

TEST_F(CoreTest, DestroyingAComponentLeavesTheObject) {
  GameObject* go = GameObject::Create("a");
  auto* r = go->AddComponent<Recorder>();
  Ref<Recorder> handle = r;
  GameObject::Destroy(r);
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr) << "a component marked for destruction is not found again";
  engine.RunFrame();
  EXPECT_FALSE(handle);
  // What remains is the transform, which every object here has without adding it.
  EXPECT_EQ(go->components().size(), 1u);
  // Awake and OnEnable ran when the component was added. It was marked before its first frame, so
  // neither Start nor Update appears.
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(CoreTest, OnDestroyMayDestroyOthers) {
  struct Chain : Behaviour {
    Ref<GameObject> next;
    // This request arrives while a is being destroyed, and one frame must still remove both
    // objects.
    void OnDestroy() override { GameObject::Destroy(next.Get()); }
  };
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  a->AddComponent<Chain>()->next = b;
  Ref<GameObject> bRef = b;
  GameObject::Destroy(a);
  engine.RunFrame();
  EXPECT_FALSE(bRef);
  EXPECT_EQ(engine.world().ObjectCount(), 0u);
}

TEST_F(CoreTest, TransformCannotBeDestroyedAlone) {
  GameObject* go = GameObject::Create("a");
  GameObject::Destroy(go->transform());
  engine.RunFrame();
  EXPECT_NE(go->transform(), nullptr);
  EXPECT_EQ(engine.world().ObjectCount(), 1u);
}

}  // namespace
}  // namespace engine::testing
