// Line renderers and particle bursts, read back from the drawn pixels.
#include <gtest/gtest.h>

#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "tests/engine/render/render_fixture.h"

namespace engine {
namespace {

// Places lines and particle bursts in the world, runs frames and checks the drawn pixels, either
// at chosen world points or by counting the pixels near a colour. The helpers create objects with
// a plain look, and a test then changes the properties it is about. Lines draw in the next frame,
// whereas a burst shows nothing until Play, after which engine time moves, fades and ends its
// particles.
class LineAndParticlesTest : public RenderFixture {
 protected:
  LineRenderer* AddLine(std::vector<glm::vec3> points, float width, Color start, Color end) {
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->positions = std::move(points);
    line->startWidth = line->endWidth = width;
    line->startColor = start;
    line->endColor = end;
    return line;
  }

  ParticleSystem* AddBurst(glm::vec3 at, const char* name = "Burst", Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    // The position is set after parenting and is a world position: a child put at x = 1 under a
    // parent at x = -1 draws at 1.
    go->transform()->SetPosition(at);
    auto* burst = go->AddComponent<ParticleSystem>();
    // Equal start and end values keep colour and size constant over a particle's life, so a test
    // can expect plain yellow at any age.
    burst->startColor = burst->endColor = kYellow;
    burst->startSize = burst->endSize = 0.3f;
    return burst;
  }

  int PixelsOf(Color color) const {
    int count = 0;
    for (int y = 0; y < kHeight; ++y) {
      // Near yields true or false, which adds 1 or 0 to the count.
      for (int x = 0; x < kWidth; ++x) count += Near(graphics->ReadPixel(x, y), color, 0.05f);
    }
    return count;
  }
};

TEST_F(LineAndParticlesTest, LineCoversItsWidthAlongItsPoints) {
  // An L: right along y = 0, then up along x = 1.
  LineRenderer* line = AddLine({{-1, 0, 0}, {1, 0, 0}, {1, 2, 0}}, 0.5f, kGreen, kGreen);
  loop.RunFrame();
  // A width of 0.5 reaches 0.25 to each side. The joint's outer corner (1.2, -0.2) is about 0.28
  // from the point (1, 0), so a joint rounded to 0.25 would leave it bare.
  for (glm::vec2 p : {glm::vec2(-0.9f, 0), glm::vec2(0, 0.2f), glm::vec2(0, -0.2f), glm::vec2(1, 1), glm::vec2(1.2f, 1.9f),
                      glm::vec2(1.2f, -0.2f)}) {  // the last one is the outer corner of the joint
    EXPECT_TRUE(Near(PixelAtWorld(p), kGreen)) << p.x << ", " << p.y;
  }
  // These points lie just beyond the half width or past either end, so the line may not extend
  // beyond its first and last point.
  for (glm::vec2 p : {glm::vec2(0, 0.35f), glm::vec2(-1.1f, 0), glm::vec2(0.6f, 1), glm::vec2(1, 2.1f)}) {
    EXPECT_TRUE(Near(PixelAtWorld(p), kBackground)) << p.x << ", " << p.y;
  }
  line->SetEnabled(false);
  loop.RunFrame();
  EXPECT_EQ(PixelsOf(kGreen), 0);
}

TEST_F(LineAndParticlesTest, LineBlendsColourAndWidthFromStartToEnd) {
  LineRenderer* line = AddLine({{0, -4, 0}, {0, 4, 0}}, 0.1f, kRed, kBlue);
  line->endWidth = 1;
  loop.RunFrame();
  const Color nearStart = PixelAtWorld({0, -3.9f}), nearEnd = PixelAtWorld({0, 3.9f}), middle = PixelAtWorld({0, 0});
  EXPECT_GT(nearStart.r, 0.9f);
  EXPECT_GT(nearEnd.b, 0.9f);
  EXPECT_NEAR(middle.r, 0.5f, 0.05f);
  EXPECT_NEAR(middle.b, 0.5f, 0.05f);
  // At y = 3.5 the line is 7.5 / 8 of the way along, so its width is 0.1 + 0.9 x 0.94, about 0.94,
  // and its half width 0.47 covers x = 0.4. At y = -3.5 the half width is only about 0.08.
  EXPECT_FALSE(Near(PixelAtWorld({0.4f, 3.5f}), kBackground));  // wide at the end
  EXPECT_TRUE(Near(PixelAtWorld({0.4f, -3.5f}), kBackground));   // thin at the start
}

TEST_F(LineAndParticlesTest, LineInLocalSpaceFollowsItsObject) {
  LineRenderer* line = AddLine({{0, 0, 0}, {1, 0, 0}}, 0.2f, kRed, kRed);
  line->useWorldSpace = false;
  line->transform()->SetPosition({0, 2, 0});
  // Turning by 90 degrees sends the local point (1, 0) to (0, 1), so the line runs from (0, 2) to
  // (0, 3). The second probe lies where it would be if only the position were applied.
  line->transform()->SetEulerAngles({0, 0, 90});
  loop.RunFrame();
  EXPECT_TRUE(Near(PixelAtWorld({0, 2.5f}), kRed));
  EXPECT_TRUE(Near(PixelAtWorld({0.5f, 2}), kBackground));
}

TEST_F(LineAndParticlesTest, DegenerateLinesDrawNothing) {
  AddLine({}, 0.5f, kRed, kRed);
  AddLine({{1, 1, 0}}, 0.5f, kRed, kRed);
  // Two equal points give a segment of no length, which has no direction to widen across.
  AddLine({{1, 1, 0}, {1, 1, 0}}, 0.5f, kRed, kRed);
  loop.RunFrame();
  EXPECT_EQ(PixelsOf(kRed), 0);
}

TEST_F(LineAndParticlesTest, BurstDrawsFliesFallsAndEnds) {
  ParticleSystem* burst = AddBurst({0, 2, 0});
  burst->burstCount = 12;
  burst->startLifetime = 1;
  // Without speed all twelve particles stay on top of each other, so a single probe finds the
  // whole burst.
  burst->startSpeed = 0;
  burst->gravity = 4;
  loop.RunFrame();
  EXPECT_FALSE(burst->isPlaying());
  EXPECT_EQ(PixelsOf(kYellow), 0);

  burst->Play();
  EXPECT_TRUE(burst->isPlaying());
  // Play creates the particles at once, before any frame has run.
  EXPECT_EQ(burst->particleCount(), 12);
  loop.RunFrame();
  EXPECT_TRUE(Near(PixelAtWorld({0, 2}), kYellow));
  loop.RunSeconds(0.5);  // fallen about 4 / 2 x 0.5^2 = 0.5
  EXPECT_TRUE(Near(PixelAtWorld({0, 1.5f}), kYellow));
  EXPECT_TRUE(Near(PixelAtWorld({0, 2.2f}), kBackground));
  // More than 1.1 seconds have now passed against a lifetime of 1, so the burst ends by itself
  // without Stop.
  loop.RunSeconds(0.6);
  EXPECT_FALSE(burst->isPlaying());
  EXPECT_EQ(PixelsOf(kYellow), 0);
}

TEST_F(LineAndParticlesTest, BurstSpreadsOutAndFadesOverLife) {
  ParticleSystem* burst = AddBurst({0, 0, 0});
  burst->burstCount = 40;
  burst->startLifetime = 2;
  burst->startSpeed = 2;
  burst->spread = 360;
  burst->endColor = Color(1, 1, 0, 0);
  // A fixed seed makes the random directions, and so the pixel count below, the same in every run.
  burst->SetSeed(7);
  burst->Play();
  loop.RunSeconds(0.5);
  EXPECT_TRUE(Near(PixelAtWorld({0, 0}), kBackground));  // all have left the centre
  int lit = 0;
  for (int y = 0; y < kHeight; ++y) {
    // Anything that is not background counts, because half-faded particles are no longer close to
    // full yellow.
    for (int x = 0; x < kWidth; ++x) lit += !Near(graphics->ReadPixel(x, y), kBackground);
  }
  EXPECT_GT(lit, 200);
  // Stop removes the particles still in flight, which would otherwise mix with the single one
  // below.
  burst->Stop();

  // A single particle sent straight up: a quarter through its life it has lost a quarter of its
  // colour over black.
  burst->burstCount = 1;
  burst->spread = 0;
  burst->Play();
  loop.RunSeconds(0.5);
  // After 0.5 seconds at speed 2 the particle is 1 unit up. Its alpha has gone a quarter of the
  // way from 1 to 0, so 0.75 of the yellow is left.
  const Color sample = PixelAtWorld({0, 1});
  EXPECT_NEAR(sample.r, 0.75f, 0.03f);
  EXPECT_NEAR(sample.g, 0.75f, 0.03f);
}

TEST_F(LineAndParticlesTest, PlayAndStopReachChildSystems) {
  ParticleSystem* parent = AddBurst({-1, 0, 0}, "Effect_ribbon");
  ParticleSystem* child = AddBurst({1, 0, 0}, "Particle", parent->transform());
  parent->startSpeed = child->startSpeed = 0;
  parent->burstCount = child->burstCount = 3;
  parent->Play();
  EXPECT_TRUE(child->isPlaying());
  loop.RunFrame();
  EXPECT_TRUE(Near(PixelAtWorld({1, 0}), kYellow));
  // Particles with life left vanish as well, on parent and child alike, so the next frame has no
  // yellow.
  parent->Stop();
  EXPECT_FALSE(parent->isPlaying());
  EXPECT_FALSE(child->isPlaying());
  loop.RunFrame();
  EXPECT_EQ(PixelsOf(kYellow), 0);
}

}  // namespace
}  // namespace engine
