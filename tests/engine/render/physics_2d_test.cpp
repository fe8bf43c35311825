// 2D colliders following their transforms, point and ray casts, and the screen locator built on them.
#include "engine/render/physics_2d.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/screen_locator.h"
#include "tests/engine/render/render_fixture.h"

namespace engine {
namespace {

// Places colliders through their transforms and queries them at points and along rays whose
// answers can be worked out by hand. The queries read the current transforms, sizes and sorting
// orders, so most checks need no frame; one is run only to complete a destruction. Where shapes
// overlap, the higher drawn one wins, then the one enabled last. The locator test at the end uses
// the drawing fixture instead, because it needs a main camera and a screen to turn object centres
// into pixels.
class Physics2DTest : public ::testing::Test {
 protected:
  // The angle is in degrees about z. Size, radius and offset are left to the test, which sets them
  // on the returned collider.
  template <class C>
  C* AddCollider(glm::vec3 position, float angle = 0, glm::vec3 scale = glm::vec3(1)) {
    GameObject* go = GameObject::Create("Collider");
    go->transform()->SetPosition(position);
    go->transform()->SetEulerAngles({0, 0, angle});
    go->transform()->SetLocalScale(scale);
    return go->AddComponent<C>();
  }
  Engine loop;
};

TEST_F(Physics2DTest, BoxFollowsPositionRotationScaleAndOffset) {
  auto* box = AddCollider<BoxCollider2D>({1, 1, 0}, 90, {2, 1, 1});
  box->size = {1, 0.5f};  // 2 x 0.5 in the world's x before turning, so 0.5 x 2 after
  // The offset is scaled as well: 0.25 x 2 = 0.5, turned to point up, moves the centre from (1, 1)
  // to (1, 1.5).
  box->offset = {0.25f, 0};  // a quarter unit along the object's x, which now points up
  struct Case {
    glm::vec2 point;
    bool inside;
  };
  // So it spans x 0.75 .. 1.25 and y 0.5 .. 2.5.
  const Case cases[] = {{{1, 1.5f}, true},  {{1, 2.4f}, true},    {{1, 2.6f}, false},    {{1, 0.6f}, true},
                        {{1, 0.4f}, false}, {{1.2f, 1.5f}, true}, {{1.3f, 1.5f}, false}, {{0.8f, 1}, true}};
  for (const Case& c : cases) EXPECT_EQ(box->OverlapPoint(c.point), c.inside) << c.point.x << ", " << c.point.y;
  EXPECT_NEAR(box->worldCenter().x, 1, 1e-5f);
  EXPECT_NEAR(box->worldCenter().y, 1.5f, 1e-5f);
}

TEST_F(Physics2DTest, CircleGrowsWithTheLargerScale) {
  auto* circle = AddCollider<CircleCollider2D>({-2, 0, 0}, 30, {1, 3, 1});
  circle->radius = 0.5f;
  // The larger scale, 3, applies in every direction: 0.5 x 3 = 1.5. The shape stays a circle, so a
  // point 1.45 away along x is inside although the x scale is 1.
  EXPECT_FLOAT_EQ(circle->worldRadius(), 1.5f);
  EXPECT_TRUE(circle->OverlapPoint({-2, 1.45f}));
  EXPECT_TRUE(circle->OverlapPoint({-0.55f, 0}));
  EXPECT_FALSE(circle->OverlapPoint({-2, 1.55f}));
}

TEST_F(Physics2DTest, PointCastPicksTheColliderDrawnOnTop) {
  auto* back = AddCollider<BoxCollider2D>({0, 0, 0});
  auto* front = AddCollider<BoxCollider2D>({0.5f, 0, 0});
  // The front box's object draws higher through a child sprite, as a bottle's glass does.
  GameObject* glass = GameObject::Create("BottleImg", front->transform());
  glass->AddComponent<SpriteRenderer>()->sortingOrder = 5;
  back->gameObject()->AddComponent<SpriteRenderer>()->sortingOrder = 2;

  // x = 0.25 lies in both boxes and -0.25 only in the back one. The front box wins with the
  // child's order 5 against 2.
  EXPECT_EQ(Physics2D::OverlapPoint({0.25f, 0}), front);
  EXPECT_EQ(Physics2D::OverlapPoint({-0.25f, 0}), back);
  EXPECT_EQ(Physics2D::OverlapPoint({3, 0}), nullptr);
  // The full list is sorted with the topmost collider first.
  EXPECT_EQ(Physics2D::OverlapPointAll({0.25f, 0}), (std::vector<Collider2D*>{front, back}));

  // 9 now beats the child's 5, and the next query sees the change without a frame in between.
  back->GetComponent<SpriteRenderer>()->sortingOrder = 9;
  EXPECT_EQ(Physics2D::OverlapPoint({0.25f, 0}), back);

  back->SetEnabled(false);
  EXPECT_EQ(Physics2D::OverlapPoint({0.25f, 0}), front);
  // The back box is still disabled, so hiding the front object leaves nothing to hit.
  front->gameObject()->SetActive(false);
  EXPECT_EQ(Physics2D::OverlapPoint({0.25f, 0}), nullptr);
  // The object is made active again so that the final miss can only come from its destruction,
  // which the frame completes.
  front->gameObject()->SetActive(true);
  GameObject::Destroy(front->gameObject());
  loop.RunFrame();
  EXPECT_EQ(Physics2D::OverlapPoint({0.25f, 0}), nullptr);
}

TEST_F(Physics2DTest, EqualColliderWithoutRenderersPrefersTheLaterOne) {
  auto* first = AddCollider<BoxCollider2D>({0, 0, 0});
  auto* second = AddCollider<CircleCollider2D>({0, 0, 0});
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), second);
  second->SetEnabled(false);
  second->SetEnabled(true);  // re-enabled: still the later one
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), second);
  // Enabling again counts as arriving later, so the tie now goes to the collider that was created
  // first.
  first->SetEnabled(false);
  first->SetEnabled(true);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), first);
}

TEST_F(Physics2DTest, RaycastFindsTheNearestShapeAlongTheRay) {
  auto* box = AddCollider<BoxCollider2D>({4, 0, 0}, 45);
  auto* circle = AddCollider<CircleCollider2D>({8, 0, 0});
  circle->radius = 1;
  RaycastHit2D hit = Physics2D::Raycast({0, 0}, {2, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, box);
  // The direction (2, 0) is not of unit length, yet the distance comes out in world units: half
  // the unit box's diagonal is about 0.71, so the hit is at about 3.29. That is also why a limit
  // of 3 misses below.
  EXPECT_NEAR(hit.distance, 4 - std::sqrt(0.5f), 1e-4f);  // the box's corner points at the origin
  EXPECT_NEAR(hit.point.x, 4 - std::sqrt(0.5f), 1e-4f);

  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 3).collider, nullptr);  // too short
  // From x = 10 going left, the ray meets the circle at 9 long before the box around 4.
  EXPECT_EQ(Physics2D::Raycast({10, 0}, {-1, 0}).collider, circle);
  EXPECT_EQ(Physics2D::Raycast({10, 0}, {1, 0}).collider, nullptr);  // pointing away
  EXPECT_EQ(Physics2D::Raycast({0, 3}, {1, 0}).collider, nullptr);

  // A zero direction is a point cast; the origin inside a shape hits it at distance 0.
  EXPECT_EQ(Physics2D::Raycast({8.5f, 0}, {0, 0}).collider, circle);
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {0, 0}).collider, nullptr);
  hit = Physics2D::Raycast({4, 0}, {1, 0});
  EXPECT_EQ(hit.collider, box);
  EXPECT_FLOAT_EQ(hit.distance, 0);
}

using ScreenLocatorTest = RenderFixture;

TEST_F(ScreenLocatorTest, ObjectsLocateThroughTheMainCamera) {
  GameObject* bottle = GameObject::Create("Bottle");
  bottle->transform()->SetPosition({1, 2, 0});
  bottle->AddComponent<BoxCollider2D>()->offset = {0, 0.5f};
  std::optional<glm::vec2> p = ScreenPointOf(*bottle);
  ASSERT_TRUE(p);
  // The fixture's camera shows 40 pixels a unit, with the world origin at pixel (100, 200). The
  // collider's offset counts, so the centre is at y = 2 + 0.5 = 2.5.
  EXPECT_NEAR(p->x, 100 + 40, 1e-3f);
  EXPECT_NEAR(p->y, 200 + 2.5f * 40, 1e-3f);

  // With its pivot at (0, 0) the one-unit sprite extends up and right from (-1, -1). Its centre,
  // not its position, is located: (-0.5, -0.5), or 20 pixels left of and below the middle.
  SpriteRenderer* sprite = AddSprite(SolidSprite(kRed, 100, 100, {0, 0}), {-1, -1, 0});
  p = ScreenPointOf(*sprite->gameObject());
  ASSERT_TRUE(p);
  EXPECT_NEAR(p->x, 100 - 20, 1e-3f);
  EXPECT_NEAR(p->y, 200 - 20, 1e-3f);

  // x = 10 would map to pixel 500, beyond the right edge, and the result is then empty rather than
  // clamped.
  bottle->transform()->SetPosition({10, 0, 0});  // off the screen
  EXPECT_FALSE(ScreenPointOf(*bottle));
  sprite->gameObject()->SetActive(false);
  EXPECT_FALSE(ScreenPointOf(*sprite->gameObject()));
  // An object with neither a collider nor a sprite has no centre to locate.
  EXPECT_FALSE(ScreenPointOf(*GameObject::Create("Empty")));
}

}  // namespace
}  // namespace engine
