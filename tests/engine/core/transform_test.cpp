/*
 * Tests transform arithmetic and the object tree: angles, world values under a parent, turning
 * about a point, path lookup and sibling order. Results are compared within small tolerances where
 * rotation or scale is involved, since floating-point steps rarely give exact values.
 */
#include <glm/gtc/epsilon.hpp>

#include "tests/engine/core/core_fixture.h"

namespace engine::testing {
namespace {

struct EulerCase {
  glm::vec3 written;
  glm::vec3 readBack;
};

class EulerAngles : public CoreTest, public ::testing::WithParamInterface<EulerCase> {};

TEST_P(EulerAngles, ReadBackBetweenZeroAnd360) {
  Transform* t = GameObject::Create("t")->transform();
  t->SetLocalEulerAngles(GetParam().written);
  const glm::vec3 e = t->localEulerAngles();
  EXPECT_TRUE(glm::all(glm::epsilonEqual(e, GetParam().readBack, 1e-3f))) << e.x << " " << e.y << " " << e.z;
}

// Angles come back wrapped by full turns: -30 + 360 = 330, 390 - 360 = 30 and -45 + 360 = 315.
INSTANTIATE_TEST_SUITE_P(Core, EulerAngles,
                         ::testing::Values(EulerCase{{0, 0, 30}, {0, 0, 30}}, EulerCase{{0, 0, -30}, {0, 0, 330}},
                                           EulerCase{{0, 0, 390}, {0, 0, 30}}, EulerCase{{0, 0, 180}, {0, 0, 180}},
                                           EulerCase{{10, 20, 30}, {10, 20, 30}},
                                           EulerCase{{-45, 0, 0}, {315, 0, 0}}));

TEST_F(CoreTest, WorldValuesFollowParentsAndReparentingCanKeepThem) {
  Transform* parent = GameObject::Create("p")->transform();
  Transform* child = GameObject::Create("c", parent)->transform();
  parent->SetPosition({10, 0, 0});
  parent->SetLocalEulerAngles({0, 0, 90});
  parent->SetLocalScale({2, 2, 2});
  child->SetLocalPosition({1, 0, 0});
  // Scale applies first, then rotation, then position: (1, 0, 0) doubles to (2, 0, 0), turns 90
  // degrees to (0, 2, 0) and moves by 10 to (10, 2, 0).
  EXPECT_TRUE(glm::all(glm::epsilonEqual(child->position(), glm::vec3(10, 2, 0), 1e-4f)));
  EXPECT_NEAR(child->eulerAngles().z, 90, 1e-3);
  EXPECT_TRUE(glm::all(glm::epsilonEqual(child->lossyScale(), glm::vec3(2), 1e-5f)));

  Transform* other = GameObject::Create("o")->transform();
  other->SetPosition({-5, 0, 0});
  // Passing true keeps the world values, so the local ones are recomputed: seen from (-5, 0, 0),
  // the child now sits at (15, 2, 0).
  ASSERT_TRUE(child->SetParent(other, true));
  EXPECT_TRUE(glm::all(glm::epsilonEqual(child->position(), glm::vec3(10, 2, 0), 1e-4f)));
  EXPECT_TRUE(glm::all(glm::epsilonEqual(child->lossyScale(), glm::vec3(2), 1e-5f)));
  const glm::vec3 local = child->localPosition();
  ASSERT_TRUE(child->SetParent(parent, false));
  EXPECT_EQ(child->localPosition(), local) << "without keepWorld the local values stay";
  EXPECT_EQ(child->parent(), parent);
  // Accepting this would close a loop in the tree, so SetParent returns false.
  EXPECT_FALSE(parent->SetParent(child)) << "a transform cannot move under its own child";
}

TEST_F(CoreTest, RotateAroundTurnsPositionAndRotationAboutTheWorldPoint) {
  Transform* parent = GameObject::Create("p")->transform();
  parent->SetPosition({1, 1, 0});
  Transform* t = GameObject::Create("t", parent)->transform();
  t->SetPosition({3, 0, 0});
  // The point lies (1, 0, 0) from the pivot; a quarter turn about z makes that (0, 1, 0), giving
  // (2, 1, 0). The parent's offset of (1, 1, 0) would spoil this if the pivot were taken as local.
  t->RotateAround({2, 0, 0}, {0, 0, 1}, 90);
  EXPECT_TRUE(glm::all(glm::epsilonEqual(t->position(), glm::vec3(2, 1, 0), 1e-4f)));
  EXPECT_NEAR(t->eulerAngles().z, 90, 1e-3);
  t->RotateAround({2, 0, 0}, {0, 0, 1}, -90);
  EXPECT_TRUE(glm::all(glm::epsilonEqual(t->position(), glm::vec3(3, 0, 0), 1e-4f)));
  // A w of 1 means no rotation, so the opposite turn has undone the first one.
  EXPECT_NEAR(t->rotation().w, 1, 1e-5);
  t->RotateAround({0, 0, 0}, {0, 0, 0}, 45);  // no axis: nothing turns
  EXPECT_TRUE(glm::all(glm::epsilonEqual(t->position(), glm::vec3(3, 0, 0), 1e-4f)));
}

TEST_F(CoreTest, FindAndSiblingOrder) {
  Transform* root = GameObject::Create("root")->transform();
  Transform* a = GameObject::Create("A", root)->transform();
  Transform* b = GameObject::Create("B", a)->transform();
  Transform* c = GameObject::Create("C", root)->transform();
  b->gameObject()->SetActive(false);
  EXPECT_EQ(root->Find("A/B"), b) << "inactive objects are found too";
  EXPECT_EQ(root->Find("A/X"), nullptr);
  EXPECT_EQ(root->Find(""), root);
  c->SetAsFirstSibling();
  EXPECT_EQ(root->GetChild(0), c);
  // Moving C to the front pushes A from index 0 to 1.
  EXPECT_EQ(a->GetSiblingIndex(), 1);
  // An index past the end is clamped to the last place, here 1, whereas GetChild with such an
  // index returns null.
  a->SetSiblingIndex(99);
  EXPECT_EQ(root->GetChild(1), a);
  EXPECT_EQ(root->GetChild(5), nullptr);
}

}  // namespace
}  // namespace engine::testing
