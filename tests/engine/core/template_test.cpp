/*
 * Tests building objects from JSON templates, copying live objects, and refusing bad input. Text
 * goes through Template::Parse and then Instantiate, and a failure in either stage comes back as
 * an error text. Component fields are matched by the names registered in SetUp, and references are
 * paths that are resolved to objects or components before Awake runs. The failure tests also
 * compare the world's object count, because a refused template must leave no half-built tree
 * behind.
 */
#include <array>

#include "engine/base/log.h"
#include "engine/core/component_registry.h"
#include "engine/core/template.h"
#include "tests/engine/core/asset_dir.h"
#include "tests/engine/core/core_fixture.h"

namespace engine::testing {
namespace {
enum class Spin { Left, Right };
}  // namespace
}  // namespace engine::testing

// The macro is used at global scope, which is why the namespaces are closed and opened again
// around it. Left and Right set the accepted range, 0 to 1, that the error messages for spin
// quote.
BRIMFUL_ENUM_RANGE(engine::testing::Spin, Left, Right);

namespace engine::testing {
namespace {

// Has one field for each kind of value the tests read: enum, number, text, colour, list,
// fixed-size array, and references to an object and to a component.
struct Spinner : Behaviour {
  Spin spin = Spin::Left;
  float speed = 1;
  std::string label;
  Color tint;
  std::vector<glm::vec3> waypoints;
  std::array<float, 2> range{-1, -1};
  Ref<GameObject> target;
  Ref<Spinner> partner;
  // Stays at -1 until Awake runs, so it tells both whether Awake ran and which speed was set by
  // then. It is not registered, so no template can set it.
  float speedSeenInAwake = -1;
  void Awake() override { speedSeenInAwake = speed; }
};

class TemplateTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    ComponentRegistry::Register<Spinner>("Spinner")
        .Field("spin", &Spinner::spin)
        .Field("speed", &Spinner::speed)
        .Field("label", &Spinner::label)
        .Field("tint", &Spinner::tint)
        .Field("waypoints", &Spinner::waypoints)
        .Field("range", &Spinner::range)
        .Field("target", &Spinner::target)
        .Field("partner", &Spinner::partner);
  }
  // Joins both stages into one Result, so a test need not care whether parsing or building failed.
  // The first star opens the Result and the second follows the pointer inside it.
  Result<GameObject*> Build(const std::string& text) {
    auto templ = Template::Parse(text, "test");
    if (!templ) return Error{templ.ErrorText()};
    return Instantiate(**templ);
  }
  TempAssets assets;
};

// Board comes before Bottle in the text yet refers to it, so references can only be resolved once
// the whole tree exists. Target and partner hold the same path: one yields the object, the other
// the Spinner on it. The second waypoint leaves out z.
constexpr const char* kBoard = R"({
  "name": "Board",
  "transform": {"localPosition": [1, 2, 0], "localEulerAngles": [0, 0, 90]},
  "components": [{"type": "Spinner", "spin": 1, "speed": 3, "label": "main", "tint": "#ff000080",
                  "waypoints": [[0, 1, 0], [2, 3]], "range": [0.5, 2], "target": {"ref": "Row/Bottle"},
                  "partner": {"ref": "Row/Bottle"}}],
  "children": [{"name": "Row", "children": [{"name": "Bottle", "active": false, "tag": "Glass",
                "components": [{"type": "Spinner", "speed": 7}]}]}]
})";

TEST_F(TemplateTest, BuildsObjectsFieldsAndReferencesBeforeAwake) {
  auto built = Build(kBoard);
  ASSERT_TRUE(built.Ok()) << built.ErrorText();
  GameObject* board = *built;
  auto* spinner = board->GetComponent<Spinner>();
  ASSERT_NE(spinner, nullptr);
  EXPECT_FLOAT_EQ(spinner->speedSeenInAwake, 3) << "fields are set before Awake";
  EXPECT_EQ(spinner->label, "main");
  EXPECT_EQ(spinner->spin, Spin::Right);
  // The last two hex digits of the tint are the alpha: 0x80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(spinner->tint.a, 128 / 255.f, 1e-6);
  ASSERT_EQ(spinner->waypoints.size(), 2u);
  // A missing third number is read as 0, so [2, 3] becomes (2, 3, 0).
  EXPECT_EQ(spinner->waypoints[1], glm::vec3(2, 3, 0));
  EXPECT_EQ(spinner->range, (std::array<float, 2>{0.5f, 2}));
  EXPECT_EQ(board->transform()->localPosition(), glm::vec3(1, 2, 0));
  EXPECT_NEAR(board->transform()->localEulerAngles().z, 90, 1e-3);

  GameObject* bottle = board->transform()->Find("Row/Bottle")->gameObject();
  EXPECT_EQ(spinner->target.Get(), bottle);
  // The 7 comes from the Bottle's own Spinner, which proves that the reference found that
  // component and not the Board's, whose speed is 3.
  EXPECT_EQ(spinner->partner->speed, 7);
  EXPECT_FALSE(bottle->activeSelf());
  EXPECT_EQ(bottle->tag(), "Glass");
  EXPECT_FLOAT_EQ(bottle->GetComponent<Spinner>()->speedSeenInAwake, -1) << "inactive objects are not awoken";
}

TEST_F(TemplateTest, PrefabsNestWithOverridesAndTheirOwnReferences) {
  // The reference path starts at the prefab's own root, so it stays valid wherever the prefab is
  // placed.
  assets.Write("Prefabs/Bottle.json", R"({"name": "Bottle", "children": [{"name": "Liquid"}],
      "components": [{"type": "Spinner", "target": {"ref": "Liquid"}}]})");
  // Keys beside "prefab" override the prefab's root: Left gets a new name and position, Right only
  // a new name.
  auto built = Build(R"({"name": "Board", "children": [
      {"prefab": "Prefabs/Bottle", "name": "Left", "transform": {"localPosition": [-1, 0, 0]}},
      {"prefab": "Prefabs/Bottle", "name": "Right"}]})");
  ASSERT_TRUE(built.Ok()) << built.ErrorText();
  Transform* left = (*built)->transform()->Find("Left");
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->localPosition(), glm::vec3(-1, 0, 0));
  EXPECT_EQ(left->GetComponent<Spinner>()->target.Get(), left->Find("Liquid")->gameObject());
  EXPECT_NE((*built)->transform()->Find("Right/Liquid"), nullptr);
}

TEST_F(TemplateTest, CopyRemapsInnerReferencesAndKeepsOuterOnes) {
  GameObject* outside = GameObject::Create("Outside");
  auto built = Build(kBoard);
  ASSERT_TRUE(built.Ok());
  GameObject* bottle = (*built)->transform()->Find("Row/Bottle")->gameObject();
  // Points out of the tree that is about to be copied, while the Board's own target still points
  // inside it. The copy has to treat the two differently.
  bottle->GetComponent<Spinner>()->target = outside;

  auto copy = Instantiate(*built);
  ASSERT_TRUE(copy.Ok()) << copy.ErrorText();
  ASSERT_NE(*copy, *built);
  auto* copied = (*copy)->GetComponent<Spinner>();
  GameObject* copiedBottle = (*copy)->transform()->Find("Row/Bottle")->gameObject();
  EXPECT_EQ(copied->target.Get(), copiedBottle) << "a reference inside the copy points into the copy";
  EXPECT_EQ(copiedBottle->GetComponent<Spinner>()->target.Get(), outside) << "outside references stay";
  EXPECT_EQ(copied->label, "main");
  EXPECT_FALSE(copiedBottle->activeSelf());
}

// Pairs a template text with a part of the error message it must cause; the rest of the wording is
// free.
struct BadTemplate {
  const char* text;
  const char* message;
};

class BadTemplates : public TemplateTest, public ::testing::WithParamInterface<BadTemplate> {};

TEST_P(BadTemplates, FailWithAMessageAndCreateNothing) {
  // Compared again after the failure, so objects made before the error was found would show up as
  // a difference.
  const size_t before = engine.world().ObjectCount();
  auto built = Build(GetParam().text);
  ASSERT_FALSE(built.Ok());
  EXPECT_NE(built.ErrorText().find(GetParam().message), std::string::npos) << "got: " << built.ErrorText();
  EXPECT_EQ(engine.world().ObjectCount(), before);
  EXPECT_TRUE(Calls().empty());
}

// The numeric cases sit at type limits. 4294967296 is 2^32, too big for a 32-bit layer, and
// -9223372036854775809 is one below the smallest 64-bit integer, so it gets the whole-number
// message instead of the range one. 1e300 fits a double but not a float, and 3.5e38 is just above
// the largest float, about 3.4e38. Positions in messages count from 0, so "x" in [1, "x"] is item
// 1.
INSTANTIATE_TEST_SUITE_P(
    Core, BadTemplates,
    ::testing::Values(
        BadTemplate{R"({"name": )", "not valid JSON"},
        BadTemplate{R"({"name": "A", "components": [{"type": "Nope"}]})", "unknown component type \"Nope\""},
        BadTemplate{R"({"name": "A", "components": [{"type": "Spinner", "sped": 1}]})", "unknown field \"sped\""},
        BadTemplate{R"({"name": "A", "components": [{"type": "Spinner", "speed": "fast"}]})", "Spinner.speed"},
        BadTemplate{R"({"name": "A", "components": [{"type": "Spinner", "spin": 2}]})", "value 2 outside 0..1"},
        BadTemplate{R"({"name": "A", "components": [{"type": "Spinner", "range": [1]}]})", "expected a list of 2"},
        BadTemplate{R"({"name": "A", "components": [{"type": "Spinner", "range": [1, "x"]}]})", "item 1"},
        BadTemplate{R"({"name": "A", "components": [{"type": "Spinner", "spin": -1}]})", "value -1 outside 0..1"},
        BadTemplate{R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Spinner",
                     "target": {"ref": "Missing"}}]}]})", "at A/B: Spinner.target: no object at \"Missing\""},
        BadTemplate{R"({"name": "A", "children": [{"name": "B"}], "components": [{"type": "Spinner",
                     "partner": {"ref": "B"}}]})", "no such component"},
        BadTemplate{R"({"name": "A", "colour": 1})", "unknown key \"colour\""},
        BadTemplate{R"({"name": "A", "components": [{"type": "Transform"}]})", "belongs under \"transform\""},
        BadTemplate{R"({"name": "A", "children": [{"prefab": "Prefabs/Missing"}]})", "template not found"},
        BadTemplate{R"({"name": "A"} {"name": "B"})", "not valid JSON"},
        BadTemplate{R"({"name": [{"outTangent": 0.0}]})", "\"name\" must be a text"},
        BadTemplate{R"({"name": "A", "components": [{"type": 5}]})", "\"type\" must be a text"},
        BadTemplate{R"({"name": "A", "children": [{"prefab": "Prefabs/Bottle", "transform": [1]}]})",
                    "\"transform\" must be a JSON object"},
        BadTemplate{R"({"name": "A", "layer": 4294967296})", "outside -2147483648..2147483647"},
        BadTemplate{R"({"name": "A", "layer": -9223372036854775809})", "whole number"},
        BadTemplate{R"({"name": "A", "components": [{"type": "Spinner", "speed": 1e300}]})", "too large"},
        BadTemplate{R"({"name": "A", "components": [{"type": "Spinner", "waypoints": [[0, 3.5e38]]}]})",
                    "element 1: number 3.5e+38 too large"},
        BadTemplate{R"({"name": "A", "components": [{"type": "Spinner", "tint": [1, 1, -1e39]}]})", "too large"}));

TEST_F(TemplateTest, NestingPastTheJsonLimitIsRefusedAtParseTime) {
  // Forty children deep is eighty JSON levels.
  std::string deep;
  // Each round opens one object and one array; the next loop closes them in reverse, leaving the
  // innermost list empty.
  for (int i = 0; i < 40; ++i) deep += R"({"name": "B", "children": [)";
  for (int i = 0; i < 40; ++i) deep += "]}";
  auto built = Build(deep);
  ASSERT_FALSE(built.Ok());
  EXPECT_NE(built.ErrorText().find("nested deeper than"), std::string::npos) << built.ErrorText();
}

TEST_F(TemplateTest, PrefabFanOutStopsAtTheObjectBudget) {
  // Each level instantiates the next twice: two billion objects if nothing stopped it.
  constexpr int kLevels = 31;
  // Writes Fan0 to Fan30, where Fan30 is the leaf. The full tree would hold 2^31 - 1 objects
  // although every file is tiny, so file size gives no warning.
  for (int i = 0; i < kLevels; ++i) {
    const std::string next = "Prefabs/Fan" + std::to_string(i + 1);
    assets.Write("Prefabs/Fan" + std::to_string(i) + ".json",
                 i + 1 == kLevels ? std::string(R"({"name": "Leaf"})")
                                  : R"({"name": "F", "children": [{"prefab": ")" + next + R"("}, {"prefab": ")" + next + R"("}]})");
  }
  auto built = Build(R"({"prefab": "Prefabs/Fan0"})");
  ASSERT_FALSE(built.Ok());
  EXPECT_NE(built.ErrorText().find("more than 20000 objects"), std::string::npos) << built.ErrorText();
  EXPECT_EQ(engine.world().ObjectCount(), 0u);
}

TEST_F(TemplateTest, SelfContainingPrefabIsRefused) {
  // With one child per level the tree grows by a single object each time, so the depth limit is
  // reached long before the object budget.
  assets.Write("Prefabs/Loop.json", R"({"name": "Loop", "children": [{"prefab": "Prefabs/Loop"}]})");
  auto built = Build(R"({"prefab": "Prefabs/Loop"})");
  ASSERT_FALSE(built.Ok());
  EXPECT_NE(built.ErrorText().find("nest too deeply"), std::string::npos);
  EXPECT_EQ(engine.world().ObjectCount(), 0u);
}

}  // namespace
}  // namespace engine::testing
