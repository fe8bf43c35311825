/*
 * Shows a list of textures with just two image objects. Start loads the first pictures and sets
 * the timer; timer and swipe both end in Scroll(bool), which loads the next texture into the
 * hidden banner, parks it beside the view and slides both banners together.
 */
#include "framework/widgets/ui_scroll_banner.h"

#include "engine/ui/rect_transform.h"
#include "framework/widgets/carousel_slide.h"

void UIScrollBanner::Init() {
  m_nextIndex = 0;
  m_bannerIndex = 0;
  if (TextureArray.empty()) return;
  if (m_BannerA) m_BannerA->SetTexture(TextureArray[0]);
  if (m_BannerB && TextureCount() >= 2) m_BannerB->SetTexture(TextureArray[1]);
}

void UIScrollBanner::Start() {
  Init();
  if (TextureCount() > 1) {
    InvokeRepeating([this] { ScrollNext(); }, carousel_slide::kInterval, carousel_slide::kInterval);
  }
}

void UIScrollBanner::Scroll(bool bLeft) {
  // A single picture has nothing to slide to, and a template without both banners cannot slide.
  if (TextureCount() < 2 || !m_BannerA || !m_BannerB) return;
  if (!carousel_slide::AtRest(*Banner(m_bannerIndex)->rectTransform())) return;
  auto* self = dynamic_cast<engine::RectTransform*>(transform());
  if (!self) return;
  const float width = carousel_slide::Width(*self);
  const int d = carousel_slide::Direction(bLeft);
  // Adding the count keeps the sum from going negative: with three textures, index 0 and d = -1,
  // (3 - 1 + 0) % 3 gives 2.
  m_nextIndex = (TextureCount() + d + m_nextIndex) % TextureCount();
  m_bannerIndex = (d + m_bannerIndex + 2) % 2;
  engine::RawImage* incoming = Banner(m_bannerIndex);
  incoming->SetTexture(TextureArray[m_nextIndex]);
  incoming->rectTransform()->SetAnchoredPosition({width * d, 0});
  // The incoming banner always ends at 0: with width 400 and d = 1 it moves from 400 to 0 while
  // the other goes from 0 to -400.
  const bool bShows = m_bannerIndex == 1;
  Scroll(m_BannerA->rectTransform(), bShows ? -width * d : 0, carousel_slide::kDuration);
  Scroll(m_BannerB->rectTransform(), bShows ? 0 : -width * d, carousel_slide::kDuration);
}

void UIScrollBanner::Scroll(engine::RectTransform* banner, float endValue, float duration) {
  carousel_slide::Slide(banner, endValue, duration);
}

void UIScrollBanner::OnEndDrag(engine::PointerEventData& data) {
  if (const int d = carousel_slide::SwipeDirection(data)) Scroll(d > 0);
}
