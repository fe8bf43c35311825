// UIScrollBanner and UIScrollPanel: the automatic slide every 5 s, swipes, and dropped requests.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "framework/widgets/ui_scroll_banner.h"
#include "framework/widgets/ui_scroll_panel.h"
#include "tests/framework/widgets/widgets_fixture.h"

namespace widgets_testing {
namespace {

constexpr float kWidth = 600;

// Only the horizontal delta is filled in: its sign gives the direction of the swipe, and 0 means
// no swipe.
engine::PointerEventData Swipe(float dx) {
  engine::PointerEventData data;
  data.delta = {dx, 0};
  return data;
}

// The cast is unchecked, so it may only be used on objects whose template asks for a
// RectTransform.
float X(engine::Transform* t) { return static_cast<engine::RectTransform*>(t)->anchoredPosition().x; }

/// Slides end on their target up to a rounding remainder.
void ExpectXs(const std::vector<float>& actual, const std::vector<float>& expected) {
  // Guards the indexing below. A failed ASSERT leaves only this helper, and the calling test goes
  // on.
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 0.01f) << "panel " << i;
}

class BannerTest : public WidgetsTest {
 protected:
  // Builds banner A at x 0 and B one width to its right. The textures are added before the first
  // frame, so the banner has them when it starts. With 0 textures the array stays empty.
  UIScrollBanner* Make(int textures) {
    root = Build(R"({"name": "Banner", "transform": {"type": "RectTransform", "sizeDelta": [600, 300]},
      "components": [{"type": "UIScrollBanner", "m_BannerA": {"ref": "A"}, "m_BannerB": {"ref": "B"}}],
      "children": [{"name": "A", "transform": {"type": "RectTransform", "sizeDelta": [600, 300]}, "components": [{"type": "RawImage"}]},
                   {"name": "B", "transform": {"type": "RectTransform", "sizeDelta": [600, 300], "anchoredPosition": [600, 0]},
                    "components": [{"type": "RawImage"}]}]})");
    auto* banner = root->GetComponent<UIScrollBanner>();
    for (int i = 0; i < textures; ++i) {
      // The pictures are told apart by pointer; this list keeps them in order, so that a position
      // in it is the texture's index.
      pictures.push_back(*engine::Texture::Solid(4, 4, engine::Color::Bytes(i * 60, 0, 0)));
      banner->TextureArray.push_back(pictures.back());
    }
    engine.RunFrame();
    return banner;
  }
  engine::RawImage* Image(const char* name) { return root->transform()->Find(name)->gameObject()->GetComponent<engine::RawImage>(); }
  /// The index of the texture on the banner that stands at x 0.
  int ShownTexture() {
    // Gives -1 when neither banner stands at x 0, as in the middle of a slide, or when the one
    // there shows a texture that is not in pictures.
    for (const char* name : {"A", "B"}) {
      if (std::fabs(X(Image(name)->transform())) < 0.01f) {
        for (size_t i = 0; i < pictures.size(); ++i) {
          if (Image(name)->texture() == pictures[i]) return static_cast<int>(i);
        }
      }
    }
    return -1;
  }

  engine::GameObject* root = nullptr;
  std::vector<std::shared_ptr<engine::Texture>> pictures;
};

TEST_F(BannerTest, SlidesLeftEveryFiveSecondsAndWrapsRound) {
  UIScrollBanner* banner = Make(3);
  EXPECT_EQ(Image("A")->texture(), pictures[0]);
  EXPECT_EQ(Image("B")->texture(), pictures[1]);
  std::vector<int> shown{ShownTexture()};
  engine.RunSeconds(4.5);
  EXPECT_EQ(ShownTexture(), 0) << "the first slide waits 5 s";
  for (int slide = 0; slide < 3; ++slide) {
    // The checks fall at 6.5, 11.5 and 16.5 s, each about half a second after a slide has ended,
    // so a banner stands at x 0 every time.
    engine.RunSeconds(slide == 0 ? 2.0 : 5.0);  // each slide lasts 1 s
    shown.push_back(ShownTexture());
  }
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 0}));
  EXPECT_EQ(banner->m_nextIndex, 0);
  // The two banners take turns: B brings in texture 1, A texture 2 and B texture 0. After an odd
  // number of slides B is therefore in the middle.
  EXPECT_EQ(banner->m_bannerIndex, 1);
  EXPECT_NEAR(X(Image("A")->transform()), -kWidth, 0.01f) << "the banner that left waits off to the left";
}

TEST_F(BannerTest, OneTextureNeverSlides) {
  UIScrollBanner* banner = Make(1);
  engine::PointerEventData left = Swipe(-50);
  banner->OnEndDrag(left);
  // Long enough for two automatic slides, so both the swipe and the timer are shown to do nothing
  // with a single texture.
  engine.RunSeconds(12);
  EXPECT_EQ(ShownTexture(), 0);
  EXPECT_FLOAT_EQ(X(Image("B")->transform()), kWidth);
  EXPECT_EQ(banner->m_bannerIndex, 0);
}

TEST_F(BannerTest, SwipesChooseTheDirectionAndARunningSlideDropsRequests) {
  UIScrollBanner* banner = Make(3);
  engine::PointerEventData still = Swipe(0), right = Swipe(30), left = Swipe(-30);
  // A drag that ends without horizontal movement starts no slide, so the index stays at 0.
  banner->OnEndDrag(still);
  EXPECT_EQ(banner->m_nextIndex, 0);

  // From texture 0 the previous one wraps round to 2. B waited at +600 and is moved to -600 at
  // once, before any frame runs.
  banner->OnEndDrag(right);
  EXPECT_EQ(banner->m_nextIndex, 2) << "a finger moving right brings the previous texture";
  EXPECT_FLOAT_EQ(X(Image("B")->transform()), -kWidth) << "it comes in from the left";
  banner->OnEndDrag(left);
  engine.RunSeconds(0.5);
  banner->ScrollNext();
  EXPECT_EQ(banner->m_nextIndex, 2) << "requests during the slide are dropped";
  // Together with the 0.5 s above this makes 1.1 s, just past the 1 s slide. The whole test stays
  // below 5 s, so no automatic slide mixes in.
  engine.RunSeconds(0.6);
  EXPECT_EQ(ShownTexture(), 2);

  // Once the slide is over, requests count again, and the next texture after the last is 0.
  banner->OnEndDrag(left);
  engine.RunSeconds(1.1);
  EXPECT_EQ(ShownTexture(), 0);
}

TEST_F(BannerTest, NoTexturesNoBannersNothingHappens) {
  UIScrollBanner* banner = Make(0);
  banner->Scroll(true);
  engine.RunSeconds(6);
  EXPECT_EQ(banner->m_nextIndex, 0);
  // The second half has enough textures but lacks a banner, so each missing part is shown to block
  // the scroll by itself.
  banner->m_BannerB = {};
  banner->TextureArray = {*engine::Texture::Solid(2, 2, engine::Color::White()),
                          *engine::Texture::Solid(2, 2, engine::Color::Black())};
  banner->Scroll(true);
  EXPECT_EQ(banner->m_nextIndex, 0);
}

TEST_F(BannerTest, TexturesComeFromTheTemplate) {
  root = Build(R"({"name": "Banner", "transform": {"type": "RectTransform", "sizeDelta": [600, 300]},
    "components": [{"type": "UIScrollBanner", "m_BannerA": {"ref": "A"}, "m_BannerB": {"ref": "B"}, "ScrollToLeft": false,
                    "TextureArray": [{"asset": "Art/Icons/icon_close"}, {"asset": "Art/Icons/icon_music"}]}],
    "children": [{"name": "A", "transform": {"type": "RectTransform"}, "components": [{"type": "RawImage"}]},
                 {"name": "B", "transform": {"type": "RectTransform"}, "components": [{"type": "RawImage"}]}]})");
  ASSERT_TRUE(root);
  auto* banner = root->GetComponent<UIScrollBanner>();
  ASSERT_EQ(banner->TextureArray.size(), 2u);
  EXPECT_FALSE(banner->ScrollToLeft);
  engine.RunFrame();
  EXPECT_EQ(Image("A")->texture(), banner->TextureArray[0]);
  EXPECT_EQ(Image("B")->texture(), banner->TextureArray[1]);
  // 5 s of waiting and 1 s of sliding, with a small margin. With two textures a scroll either way
  // leads to index 1, so only the positions checked below prove the direction: A leaves to +600,
  // not to -600.
  engine.RunSeconds(6.1);
  EXPECT_EQ(banner->m_nextIndex, 1) << "a right scroll from the first texture wraps to the last";
  EXPECT_NEAR(X(Image("B")->transform()), 0, 0.01f) << "...which came in from the left";
  EXPECT_NEAR(X(Image("A")->transform()), kWidth, 0.01f);
}

class PanelTest : public WidgetsTest {
 protected:
  // Three panels stand side by side at x 0, 600 and 1200, one panel width apart.
  PanelTest() {
    root = Build(R"({"name": "Panels", "transform": {"type": "RectTransform", "sizeDelta": [600, 300]},
      "components": [{"type": "UIScrollPanel", "m_PanelArray": [{"ref": "P0"}, {"ref": "P1"}, {"ref": "P2"}]}],
      "children": [{"name": "P0", "transform": {"type": "RectTransform", "sizeDelta": [600, 300]}},
                   {"name": "P1", "transform": {"type": "RectTransform", "sizeDelta": [600, 300], "anchoredPosition": [600, 0]}},
                   {"name": "P2", "transform": {"type": "RectTransform", "sizeDelta": [600, 300], "anchoredPosition": [1200, 0]}}]})");
    panel = root->GetComponent<UIScrollPanel>();
    engine.RunFrame();
  }
  // The order is that of the names, not of the places on the screen, so each index follows one
  // panel through all slides.
  std::vector<float> Xs() {
    std::vector<float> xs;
    for (const char* name : {"P0", "P1", "P2"}) xs.push_back(X(root->transform()->Find(name)));
    return xs;
  }

  engine::GameObject* root = nullptr;
  UIScrollPanel* panel = nullptr;
};

TEST_F(PanelTest, EachSlideBringsTheNextPanelToTheMiddle) {
  engine.RunSeconds(6.1);
  EXPECT_EQ(panel->m_nextIndex, 1);
  ExpectXs(Xs(), {-kWidth, 0, kWidth});
  engine.RunSeconds(5);
  ExpectXs(Xs(), {-2 * kWidth, -kWidth, 0});
  // P0 lies at -1200 before this slide, so it has to be put at +600 first. Then all three move
  // left by 600: P0 to 0, P1 to -1200 and P2 to -600.
  engine.RunSeconds(5);
  EXPECT_EQ(panel->m_nextIndex, 0) << "wraps round";
  ExpectXs(Xs(), {0, -2 * kWidth, -kWidth});

  engine::PointerEventData right = Swipe(10);
  // Going back from panel 0 wraps to 2. The slide then moves all panels right by 600, which gives
  // {600, -600, 0} at the end.
  panel->OnEndDrag(right);
  EXPECT_EQ(panel->m_nextIndex, 2);
  EXPECT_NEAR(Xs()[2], -kWidth, 0.01f) << "the previous panel is placed on the left";
  panel->OnEndDrag(right);
  EXPECT_EQ(panel->m_nextIndex, 2) << "dropped while sliding";
  engine.RunSeconds(1.1);
  ExpectXs(Xs(), {kWidth, -kWidth, 0});
}

}  // namespace
}  // namespace widgets_testing
