// The self-contained pour bottle, built in code on the virtual clock and poured with the test key.
#include "game/puzzle/bottle_control.h"

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include <array>
#include <vector>

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/render_components.h"
#include "engine/render/sprite_renderer.h"

namespace {

using engine::Color;

constexpr Color kRed{1, 0, 0};
constexpr Color kGreen{0, 1, 0};
constexpr Color kBlue{0, 0, 1};
// Final tilt in degrees for rotation index 0 to 3: the fewer layers stay behind, the further the
// bottle turns.
constexpr std::array<float, 4> kTilts{60.5725f, 74.2488f, 81.9728f, 95};

// The fill a tilted bottle still holds: a quarter less at each final tilt, either way.
engine::AnimationCurve FillCurve() {
  // An upright bottle starts at 1. The keys are not pushed in time order, since each negative tilt
  // follows its positive twin, so the curve has to accept them unsorted.
  std::vector<engine::Keyframe> keys{{0, 1}};
  for (size_t i = 0; i < kTilts.size(); ++i) {
    // For example the third tilt, 81.9728, leaves 0.75 - 0.25 * 2 = 0.25, the fill of one layer.
    const float fill = 0.75f - 0.25f * static_cast<float>(i);
    keys.push_back({kTilts[i], fill});
    keys.push_back({-kTilts[i], fill});
  }
  return engine::AnimationCurve(keys);
}

bool Near(const glm::vec3& a, const glm::vec3& b) { return glm::all(glm::epsilonEqual(a, b, 1e-3f)); }

// Holds an engine on a virtual clock and builds bottles straight into it. Googletest makes a new
// fixture for each test, so objects do not carry over between tests, though they do between
// several MakePair calls in one test.
class BottleControlTest : public ::testing::Test {
 protected:
  // Input is reached through static calls and is not part of the fixture, so it is reset here to
  // keep a key state from reaching the next test.
  ~BottleControlTest() override { engine::Input::Reset(); }

  // Builds a bottle with its liquid mask and two spouts as children, so the pivots move and turn
  // with it. Layers run from bottom to top, at most four. The sorting orders 3 and 1 differ so
  // that a test can see both being raised and put back.
  BottleControl* MakeBottle(float x, std::vector<Color> layers) {
    engine::GameObject* bottle = engine::GameObject::Create("Bottle");
    bottle->transform()->SetPosition({x, 0, 0});
    bottle->AddComponent<engine::SpriteRenderer>()->sortingOrder = 3;
    engine::GameObject* liquid = engine::GameObject::Create("Liquid", bottle->transform());
    auto* mask = liquid->AddComponent<engine::SpriteRenderer>();
    // The fill and the layer colours are read back from this material by Fill and Shown.
    mask->SetMaterial(engine::Material::Create("Sprites/Liquid"));
    mask->sortingOrder = 1;
    engine::GameObject* left = engine::GameObject::Create("LeftSpout", bottle->transform());
    left->transform()->SetLocalPosition({-0.66f, 2, 0});
    engine::GameObject* right = engine::GameObject::Create("RightSpout", bottle->transform());
    right->transform()->SetLocalPosition({0.66f, 2, 0});

    auto* control = bottle->AddComponent<BottleControl>();
    control->bottleMaskSR = mask;
    // With a tilt of one second, the times passed to RunSeconds can be read as parts of the tilt.
    control->timeToRotate = 1;
    control->scaleAndRotCurve = engine::AnimationCurve({{-95, 1}, {0, 0}, {95, 1}});
    control->fillCurve = FillCurve();
    control->rotCurve = engine::AnimationCurve({{0, 1}});
    control->rotaionValues.assign(kTilts.begin(), kTilts.end());
    control->leftRotationPoint = left->transform();
    control->rightRotationPoint = right->transform();
    for (size_t i = 0; i < layers.size(); ++i) control->bottleColors[i] = layers[i];
    control->numberOfColorsInBottle = static_cast<int>(layers.size());
    return control;
  }

  // A source on the right of its target, answering the key, with a stream.
  void MakePair(std::vector<Color> sourceLayers, std::vector<Color> targetLayers) {
    // The source stands at x = 2 and the target at x = -2, so the source's left spout is the one
    // nearer to the target.
    source = MakeBottle(2, std::move(sourceLayers));
    target = MakeBottle(-2, std::move(targetLayers));
    source->bottleControllerRef = target;
    // Only the source answers the test key. The target keeps the default.
    source->justThisBottle = true;
    stream = engine::GameObject::Create("Stream")->AddComponent<engine::LineRenderer>();
    source->lineRenderer = stream;
    // One frame lets the bottles start, so their fill, top run and home position are set before a
    // test looks at them.
    engine.RunFrame();
  }

  // Press and release take a frame each, so the key is up again at the end and the next call
  // counts as a new press.
  void PressK() {
    engine::Input::QueueKey(engine::KeyCode::K, true);
    engine.RunFrame();
    engine::Input::QueueKey(engine::KeyCode::K, false);
    engine.RunFrame();
  }

  static float Fill(BottleControl* b) { return b->bottleMaskSR->material()->GetFloat("_FillAmount"); }
  // Slots count from 0 but the shader's colours from 1, so slot 2 reads _Color3.
  static Color Shown(BottleControl* b, int slot) {
    return b->bottleMaskSR->material()->GetColor("_Color" + std::to_string(slot + 1));
  }

  // The objects belong to this engine. The pointers below are only views, and a further MakePair
  // replaces them without removing the earlier bottles.
  engine::Engine engine;
  BottleControl* source = nullptr;
  BottleControl* target = nullptr;
  engine::LineRenderer* stream = nullptr;
};

TEST_F(BottleControlTest, StartShowsTheLayersAndTheirTopRun) {
  MakePair({kRed, kGreen, kBlue, kBlue}, {kBlue});
  EXPECT_FLOAT_EQ(Fill(source), 1);
  EXPECT_FLOAT_EQ(Fill(target), 0.25f);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Shown(source, i), source->bottleColors[static_cast<size_t>(i)]);
  EXPECT_EQ(source->topColor, kBlue);
  EXPECT_EQ(source->numberOfColorLayers, 2);
  // Two of the four layers are the blue run, so two stay behind: 3 - 2 = 1.
  EXPECT_EQ(source->rotationIndex, 1);
  EXPECT_TRUE(Near(source->originalPosition, {2, 0, 0}));
}

TEST_F(BottleControlTest, TheTestKeyPoursTheTopRunAboutTheNearPivotAndBringsTheBottleHome) {
  MakePair({kRed, kGreen, kBlue, kBlue}, {kBlue});
  // Taken before the key press, because the bottle must turn about this point and leave it where
  // it was.
  const glm::vec3 pivot = source->leftRotationPoint->position();
  PressK();
  EXPECT_EQ(source->chosenRotationPoint.Get(), source->leftRotationPoint.Get());
  EXPECT_EQ(source->dircetionMultiplier, -1);
  // The run of two fits into the target's three free slots, so all of it moves.
  EXPECT_EQ(source->numberOfColorsToTransfer, 2);
  EXPECT_EQ(target->bottleColors[1], kBlue);
  EXPECT_EQ(target->bottleColors[2], kBlue);
  EXPECT_EQ(Shown(target, 2), kBlue) << "the target's shader colours change when the pour starts";
  EXPECT_EQ(target->numberOfColorsInBottle, 1) << "the counts change when the tilt ends";

  engine.RunSeconds(0.5);
  // Half-way through the tilt: turned towards the target about the fixed pivot, liquid flowing.
  EXPECT_NEAR(source->transform()->eulerAngles().z, 74.2488f / 2, 2);
  EXPECT_TRUE(Near(source->leftRotationPoint->position(), pivot));
  EXPECT_TRUE(stream->enabled());
  ASSERT_EQ(stream->positions.size(), 2u);
  EXPECT_TRUE(Near(stream->positions[0], pivot));
  EXPECT_TRUE(Near(stream->positions[1], pivot - glm::vec3(0, 14.7f, 0)));
  EXPECT_EQ(stream->startColor, kBlue);
  // The start was 1 for four layers plus 0.25 for one, and the sum has to hold in the middle of
  // the pour too.
  EXPECT_NEAR(Fill(source) + Fill(target), 1.25f, 1e-4) << "what leaves the source reaches the target";

  // Long enough for the rest of the tilt and for the way back.
  engine.RunSeconds(2.5);
  EXPECT_EQ(source->numberOfColorsInBottle, 2);
  EXPECT_EQ(target->numberOfColorsInBottle, 3);
  EXPECT_EQ(source->topColor, kGreen);
  EXPECT_FALSE(stream->enabled());
  EXPECT_NEAR(Fill(source), 0.5f, 1e-3);
  EXPECT_NEAR(Fill(target), 0.75f, 1e-3);
  EXPECT_TRUE(Near(source->transform()->position(), {2, 0, 0}));
  // A quaternion with w = 1 is no rotation at all, so the bottle stands upright again.
  EXPECT_NEAR(source->transform()->rotation().w, 1, 1e-6);
  EXPECT_EQ(source->GetComponent<engine::SpriteRenderer>()->sortingOrder, 3) << "the key pour raised no order";
  EXPECT_EQ(source->bottleMaskSR->sortingOrder, 1);
  EXPECT_FALSE(source->InPour());
  EXPECT_FALSE(target->InPour());
}

TEST_F(BottleControlTest, TheKeyPoursNothingTheTargetCannotTakeOrWhileABottleIsInAPour) {
  const struct {
    const char* name;
    std::vector<Color> source, target;
  } cases[] = {
      {"target full", {kRed, kBlue}, {kBlue, kBlue, kBlue, kRed}},
      {"other top colour", {kRed, kBlue}, {kRed}},
      {"empty source", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MakePair(c.source, c.target);
    PressK();
    // A tilt takes one second, so a pour started by mistake would still show in the rotation
    // checked below.
    engine.RunSeconds(1);
    EXPECT_EQ(source->numberOfColorsInBottle, static_cast<int>(c.source.size()));
    EXPECT_EQ(target->numberOfColorsInBottle, static_cast<int>(c.target.size()));
    EXPECT_NEAR(source->transform()->rotation().w, 1, 1e-6) << "no tilt";
    // The bottles of this case stay in the engine. Without this the old source would answer the
    // next case's key press as well.
    source->justThisBottle = false;
  }

  // A second press while the first pour runs starts nothing more.
  MakePair({kRed, kBlue}, {kBlue});
  PressK();
  engine.RunSeconds(0.3);
  // The target takes part in the pour too, although it does not move itself.
  EXPECT_TRUE(target->InPour());
  PressK();
  engine.RunSeconds(3);
  // Exactly one blue layer moved: 2 - 1 and 1 + 1. A second pour would have changed these counts
  // or left a tilt.
  EXPECT_EQ(source->numberOfColorsInBottle, 1);
  EXPECT_EQ(target->numberOfColorsInBottle, 2);
  EXPECT_NEAR(source->transform()->rotation().w, 1, 1e-6);
}

TEST_F(BottleControlTest, AStaleTopColourThatNoLongerFitsStartsNoTilt) {
  MakePair({kRed, kRed}, {kRed});
  // Layers rewritten after the top run was taken: the refreshed top does not fit the target.
  source->bottleColors = {kGreen, kGreen, kRed, kRed};
  PressK();
  engine.RunSeconds(3);
  EXPECT_EQ(source->numberOfColorsInBottle, 2);
  EXPECT_EQ(target->numberOfColorsInBottle, 1);
  EXPECT_NEAR(source->transform()->rotation().w, 1, 1e-6);
  EXPECT_NEAR(Fill(target), 0.25f, 1e-6);
}

// Calls the pour directly instead of using the key. This way the bottle first travels to the
// target and is drawn above the others, while the key pour tilts where it stands.
TEST_F(BottleControlTest, StartColorTransferMovesToTheTargetsFarPivotAboveTheOthers) {
  MakePair({kGreen, kRed, kRed, kRed}, {});
  source->justThisBottle = false;
  // Left of its target: the right pivot, tilting the other way, to the target's left pivot.
  source->transform()->SetPosition({-4, 0, 0});
  // The home position was taken at the start as x = 2. It has to move along, since the bottle
  // returns to it at the end.
  source->originalPosition = {-4, 0, 0};
  source->StartColorTransfer();
  EXPECT_EQ(source->chosenRotationPoint.Get(), source->rightRotationPoint.Get());
  EXPECT_EQ(source->dircetionMultiplier, 1);
  // Both orders rise by 2, from 3 to 5 here and from 1 to 3 for the mask, so the liquid keeps its
  // place relative to its bottle.
  EXPECT_EQ(source->GetComponent<engine::SpriteRenderer>()->sortingOrder, 5);
  EXPECT_EQ(source->bottleMaskSR->sortingOrder, 3);
  engine.RunFrame();
  EXPECT_TRUE(Near(source->endPosition, target->leftRotationPoint->position()));
  // Together with the frame before, this still falls within the move, so the bottle must be
  // upright.
  engine.RunSeconds(0.45);
  EXPECT_NEAR(source->transform()->rotation().w, 1, 1e-6) << "the tilt waits for the move";
  engine.RunSeconds(3.5);
  // The empty target takes the whole run of three, and the single green layer stays in the source.
  EXPECT_EQ(target->numberOfColorsInBottle, 3);
  EXPECT_EQ(source->numberOfColorsInBottle, 1);
  EXPECT_TRUE(Near(source->transform()->position(), {-4, 0, 0}));
  EXPECT_EQ(source->GetComponent<engine::SpriteRenderer>()->sortingOrder, 3);
  EXPECT_EQ(source->bottleMaskSR->sortingOrder, 1);
  EXPECT_NEAR(Fill(target), 0.75f, 1e-3);
}

TEST_F(BottleControlTest, LayerChecksCompareColoursExactly) {
  BottleControl* b = MakeBottle(0, {kRed, kBlue});
  engine.RunFrame();
  EXPECT_TRUE(b->FillBottleCheck(kBlue));
  EXPECT_FALSE(b->FillBottleCheck(Color(0, 0, 1, 0.999f)));
  // Red is in the bottle, but only the top layer decides.
  EXPECT_FALSE(b->FillBottleCheck(kRed));
  // The argument is the number of free slots in the target. The run of one is smaller than 4, so
  // one layer moves and the index is 3 - (2 - 1) = 2.
  b->CalculateRotationIndex(4);
  EXPECT_EQ(b->rotationIndex, 2) << "one of two layers moves, one stays";
  b->numberOfColorsInBottle = 0;
  EXPECT_TRUE(b->FillBottleCheck(kGreen));
  b->UpdateTopColorValues();
  EXPECT_EQ(b->topColor, kBlue) << "an empty bottle keeps its last top values";
  b->numberOfColorsInBottle = 4;
  b->bottleColors = {kBlue, kBlue, kBlue, kBlue};
  // The colour matches, but a bottle with four layers has no room.
  EXPECT_FALSE(b->FillBottleCheck(kBlue));
  b->UpdateTopColorValues();
  EXPECT_EQ(b->numberOfColorLayers, 4);
  EXPECT_EQ(b->rotationIndex, 3);
  // The mask still shows the 0.5 of the two layers it started with, because changing the count
  // alone does not touch the material. Adding 0.1 gives 0.6.
  b->FillUp(0.1f);
  EXPECT_NEAR(Fill(b), 0.6f, 1e-6);
}


TEST_F(BottleControlTest, AScenePairsBottlesThroughTheirTemplateFields) {
  // The component types have to be registered before the template is instantiated, since it names
  // them as text.
  engine::RegisterCoreComponents();
  engine::RegisterRenderComponents();
  RegisterBottleControl();
  // Uses fill amounts, tilts and a tilt time that differ from those of MakeBottle, so a field that
  // was not read from the template would show. References are paths from the root, and Source
  // points to Target and Stream across the tree.
  auto scene = engine::Template::Parse(R"({"name": "Shelf", "children": [
    {"name": "Target", "components": [{"type": "BottleControl", "numberOfColorsInBottle": 0,
                                       "bottleMaskSR": {"ref": "Target/Liquid"}}],
     "children": [{"name": "Liquid", "components": [{"type": "SpriteRenderer"}]}]},
    {"name": "Source", "transform": {"localPosition": [3, 0, 0]},
     "components": [{"type": "BottleControl", "bottleColors": ["#ff0000", "#ff0000", "#0000ff", "#0000ff"],
                     "numberOfColorsInBottle": 4, "timeToRotate": 0.8, "fillAmounts": [0, 0.2, 0.4, 0.6, 0.8],
                     "rotaionValues": [60, 70, 80, 90], "justThisBottle": true,
                     "bottleControllerRef": {"ref": "Target"}, "bottleMaskSR": {"ref": "Source/Liquid"},
                     "leftRotationPoint": {"ref": "Source/L"}, "rightRotationPoint": {"ref": "Source/R"},
                     "lineRenderer": {"ref": "Stream"},
                     "fillCurve": [{"time": -70, "value": 0.4}, {"time": 0, "value": 0.8}],
                     "rotCurve": [{"time": 0, "value": 1}]}],
     "children": [{"name": "Liquid", "components": [{"type": "SpriteRenderer"}]},
                  {"name": "L", "transform": {"localPosition": [-0.5, 2, 0]}},
                  {"name": "R", "transform": {"localPosition": [0.5, 2, 0]}}]},
    {"name": "Stream", "components": [{"type": "LineRenderer"}]}]})",
                                       "shelf");
  // Stops here on a parse error, because the next statement dereferences the result.
  ASSERT_TRUE(scene.Ok()) << scene.ErrorText();
  auto shelf = engine::Instantiate(**scene);
  ASSERT_TRUE(shelf.Ok()) << shelf.ErrorText();
  engine::Transform* root = (*shelf)->transform();
  auto* poured = root->Find("Source")->gameObject()->GetComponent<BottleControl>();
  auto* taking = root->Find("Target")->gameObject()->GetComponent<BottleControl>();
  ASSERT_NE(poured, nullptr);
  // The reference must lead to the bottle in this instance, the same component that Find reaches
  // by name.
  EXPECT_EQ(poured->bottleControllerRef.Get(), taking);
  EXPECT_EQ(poured->bottleColors[3], kBlue);
  EXPECT_FLOAT_EQ(poured->fillAmounts[4], 0.8f);
  engine.RunFrame();
  // Four layers pick fillAmounts[4], which is 0.8 and not a full mask.
  EXPECT_FLOAT_EQ(Fill(poured), 0.8f);
  EXPECT_EQ(poured->numberOfColorLayers, 2);
  PressK();
  engine.RunSeconds(3);
  EXPECT_EQ(taking->numberOfColorsInBottle, 2);
  EXPECT_EQ(taking->bottleColors[1], kBlue);
  // Two of four layers stay, so the index is 1 and the tilt 70, where the fill curve has 0.4. The
  // source falls from 0.8 to 0.4, and the target rises from 0 by the same amount.
  EXPECT_NEAR(Fill(taking), 0.4f, 1e-3) << "the target gained what the source lost";
}

}  // namespace
