#pragma once
// A banner carousel: two raw images take turns showing a list of textures and slide sideways every
// 5 seconds and on a swipe. A scroll asked for while a slide runs is dropped.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/texture.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/raw_image.h"

namespace engine {
class RectTransform;
}

/// A banner carousel of textures (see the file's head).
class UIScrollBanner : public engine::Behaviour,
                       public engine::IBeginDragHandler,
                       public engine::IDragHandler,
                       public engine::IEndDragHandler {
 public:
  engine::Ref<engine::RawImage> m_BannerA;
  engine::Ref<engine::RawImage> m_BannerB;
  std::vector<std::shared_ptr<engine::Texture>> TextureArray;
  bool ScrollToLeft = true;
  /// The texture shown now.
  int m_nextIndex = 0;
  /// The banner that shows it: 0 for A, 1 for B.
  int m_bannerIndex = 0;

  void Init();
  void ScrollNext() { Scroll(ScrollToLeft); }
  void Scroll(bool bLeft);
  void Scroll(engine::RectTransform* banner, float endValue, float duration);

  void Start() override;
  void OnBeginDrag(engine::PointerEventData&) override {}
  void OnDrag(engine::PointerEventData&) override {}
  void OnEndDrag(engine::PointerEventData& data) override;

 private:
  engine::RawImage* Banner(int index) const { return index == 0 ? m_BannerA.Get() : m_BannerB.Get(); }
  int TextureCount() const { return static_cast<int>(TextureArray.size()); }
};
