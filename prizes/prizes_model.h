#pragma once
// The prize puzzle's model: the bag of collected amounts, the pieces on offer, the weighted draws
// of new pieces and the stored state. Pieces on offer count as collected when a draw weighs a
// prize's progress. Main thread only.
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "framework/ui/base_model.h"
#include "prizes/puzzle_info.h"

namespace PrizeGame {

using PuzzleInfoList = std::vector<std::shared_ptr<PuzzleInfo>>;

class PrizesModel : public BaseModel<PrizesModel> {
 public:
  /// Called with (goods id, amount) when a prize is given out.
  using RewardCallback = std::function<void(int goodsId, int amount)>;

  static constexpr int PrizesNumber = 6;
  static constexpr int RefershCD = 3600;
  static constexpr const char* MysticPuzzleIcon = "img_fragment";
  static constexpr int kMysticGoodsId = 2001;

  PrizesModel();

  // Used by the game.
  /// Appends each id not yet known as mystic.
  void SetMysticPuzzle(const std::vector<int>& goodsIds);
  void InitPrizesModel(RewardCallback callback);
  void ExitPrizesModel() { SavePuzzlePrizesModel(); }
  float GetGoodsNumByGoodsId(int goodsId) const;
  /// Adds an amount (a claim: a negative one); a prize that is not mystic never reaches its
  /// target by a later piece. Reports progress and updates the views.
  void AddGoods2BagList(int goodsId, float goodsNum, bool debug);
  void SetRewardCallBack(RewardCallback callback) { giveRewardsCallBack = std::move(callback); }

  // Stored state.
  void ReadPuzzlePrizesModel();
  void SavePuzzlePrizesModel();
  void ReadBubbleByPrefs();
  void ReadBagInfosByPrefs();
  void ReadBubbleInfosByPrefs();
  void ReadSpinInfosByPrefs();
  void SaveBubble2Prefs();
  void SaveBagInfos2Prefs();
  void SaveBubbleInfos2Prefs();
  void SaveSpinInfos2Prefs();

  // Offers.
  const PuzzleInfoList& GetBubbleInfos();
  const PuzzleInfoList& GetSpinInfos();
  void RefreshSpinInfos(bool debug);

  // Draws.
  PuzzleInfoList GetRandomPuzzle(int count, bool isBubble, bool debug);
  std::shared_ptr<PuzzleInfo> RandomOncePuzzle(int mysticGoodsId, float mysticGoodsCount, bool debug);
  std::vector<int> GetCurPuzzleTypeWeights(int mysticGoodsId, float mysticGoodsCount, bool debug);
  float RandomPuzzleNumber(int goodsId, int mysticGoodsId, float mysticGoodsCount, bool debug);
  /// The bag amount of the prize plus every untaken piece of it on offer.
  float GetGamePuzzlePrizesCount(int goodsId, bool debug) const;

  // Pending amounts.
  float GetPuzzlePrizesNumber(int goodsId) const;
  float GetBubbleNumber(int goodsId) const;
  float GetBoxNumber(int goodsId) const;
  float GetExtraPuzzleNumber(int goodsId) const;

  // Single pieces.
  std::shared_ptr<PuzzleInfo> GenBubbleInfo();
  std::shared_ptr<PuzzleInfo> GenBoxInfo();
  std::shared_ptr<PuzzleInfo> GetExtraPuzzleInfo();

  bool IsMysticPuzzle(int goodsId) const;
  std::string GetGoodsNameByGoodsId(int goodsId, bool isLucky) const;
  std::string GetGoodsIconByGoodsId(int goodsId, bool isLucky) const;
  PuzzleInfoList GetGoodsByGoodsType(int goodsType) const;
  void RemoveGoodsByBagList(int goodsId, int goodsNum);
  /// Reports each whole percent of the entry's highest amount not reported yet, once.
  void UploadProgress(PuzzleInfo& goodsInfo);
  /// Takes the target off the bag, calls the reward callback and stores the bag.
  void GiveOutRewards(int goodsId, int num, int condition);

  void AddLuckyBubble(int goodsId);
  bool IsFirstLuckyBubble(int goodsId) const;
  void AddStartPosition(const std::vector<glm::vec3>& positions);
  glm::vec3 RandomStartPos() const;

  std::vector<int> mysticPuzzles;
  PuzzleInfoList bagGoodsInfos;
  std::vector<glm::vec3> startPosition;
  PuzzleInfoList bubbleInfos;
  /// The goods ids of the bubble offers as last read or drawn as a batch; kept, read by nobody.
  std::vector<int> bubbleGoodsIds;
  PuzzleInfoList spinInfos;
  std::shared_ptr<PuzzleInfo> bubbleInfo;
  std::shared_ptr<PuzzleInfo> boxInfo;
  RewardCallback giveRewardsCallBack;
  std::vector<int> FirstLuckyBubble;
  PuzzleInfoList extraPuzzleInfos;
  /// When set, an unidentified system language reads the texts' ir column.
  bool isFALanguage = false;

 private:
  int FirstMysticId() const { return mysticPuzzles.empty() ? kMysticGoodsId : mysticPuzzles.front(); }
  std::shared_ptr<PuzzleInfo> NewPiece(int goodsId, float amount) const;
  // The pending amount of the prize, less the mystic piece being converted when it is that prize.
  float PendingLess(int goodsId, int mysticGoodsId, float mysticGoodsCount) const;
  // Loads the stored offers into the list, or draws six when none are stored.
  void ReadOffers(PuzzleInfoList& list, const std::string& stored, bool isBubble);
};

}  // namespace PrizeGame
