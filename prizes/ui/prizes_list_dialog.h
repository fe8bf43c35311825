#pragma once
// The detail of one prize: its name and type line, a swipeable gallery of pictures with page
// points, its progress, and from 100 % on a claim button that gives the prize out.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "framework/ui/dialog.h"
#include "prizes/ui/point_item.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine
class UIButton;

namespace PrizeGame::UI {

class PrizesListDialog : public Dialog {
 public:
  std::string Path() const override { return "UI/PuzzlePrizes/PrizesListDialog"; }

  using BaseView::Open;
  static void Open(int goodsId);

  void Init() override;
  void OnLanguage() override;
  void OnShow() override;
  void OnClose() override;
  void OnDestroy() override;

  /// Shows picture `index` (ignored outside the gallery): at once with init, else sliding 0.5 s.
  void GotoNextByIndex(int index, bool init);
  /// The next picture (a swipe to the left) or the previous one.
  void GotoNext(bool isLeft) { GotoNextByIndex(isLeft ? index + 1 : index - 1, false); }
  void setProgress(float have, float need);
  void OnClaim();

  int shownIndex() const { return index; }
  /// The goods id of the prize shown.
  int goods() const { return goodsId; }

 private:
  int PictureCount() const;

  engine::Ref<engine::Text> name, lb_type, lb_rate;
  engine::Ref<engine::Image> progress;
  engine::Ref<UIButton> btn_claim;
  engine::Ref<engine::GameObject> pointItem, iconItem;
  engine::Ref<engine::Transform> pointContent;
  engine::Ref<engine::RectTransform> iconContent;
  std::vector<std::unique_ptr<PointItem>> pointItems;
  std::vector<engine::Ref<engine::GameObject>> iconItems;
  int goodsId = 0;
  /// The picture shown.
  int index = 0;
  /// The distance between pictures: the picture template's width.
  float startPosX = 0;
  float rateNum = 0;
};

}  // namespace PrizeGame::UI
