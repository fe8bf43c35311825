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

/// The prize puzzle's pieces or bag entries, shared with the views that show them.
using PuzzleInfoList = std::vector<std::shared_ptr<PuzzleInfo>>;

class PrizesModel : public BaseModel<PrizesModel> {
 public:
  /// Called with (goods id, amount) when a prize is given out.
  using RewardCallback = std::function<void(int goodsId, int amount)>;

  /// How many pieces the bubbles and the spin wheel each offer at once.
  static constexpr int PrizesNumber = 6;
  /// Seconds from a spin wheel renewal until the next free one.
  static constexpr int RefershCD = 3600;
  /// The icon a mystic piece shows until it turns into a prize.
  static constexpr const char* MysticPuzzleIcon = "img_fragment";
  /// The mystic piece's goods id when no other is set.
  static constexpr int kMysticGoodsId = 2001;

  PrizesModel();

  // Used by the game.
  /// Appends each id not yet known as mystic.
  void SetMysticPuzzle(const std::vector<int>& goodsIds);
  /// Keeps the reward callback and reads the stored state.
  void InitPrizesModel(RewardCallback callback);
  /// Stores the state when the puzzle closes.
  void ExitPrizesModel() { SavePuzzlePrizesModel(); }
  /// The collected amount of the prize in the bag.
  float GetGoodsNumByGoodsId(int goodsId) const;
  /// Adds an amount (a claim: a negative one); a prize that is not mystic never reaches its
  /// target by a later piece. Reports progress and updates the views.
  void AddGoods2BagList(int goodsId, float goodsNum, bool debug);
  /// Replaces the callback that pays out a completed prize.
  void SetRewardCallBack(RewardCallback callback) { giveRewardsCallBack = std::move(callback); }

  // Stored state.
  /// Loads each list from the store, or stores the ones already loaded.
  void ReadPuzzlePrizesModel();
  /// Stores the bag, the offers and the first lucky bubbles.
  void SavePuzzlePrizesModel();
  /// Each Read*ByPrefs loads its list when it is empty and stores it when it is not.
  void ReadBubbleByPrefs();
  void ReadBagInfosByPrefs();
  void ReadBubbleInfosByPrefs();
  void ReadSpinInfosByPrefs();
  /// Each Save*2Prefs stores its list unless it is empty.
  void SaveBubble2Prefs();
  void SaveBagInfos2Prefs();
  void SaveBubbleInfos2Prefs();
  void SaveSpinInfos2Prefs();

  // Offers.
  /// The bubble offers, read from the store when none are loaded.
  const PuzzleInfoList& GetBubbleInfos();
  /// The spin-wheel offers, read from the store when none are loaded.
  const PuzzleInfoList& GetSpinInfos();
  /// Draws a new set of spin-wheel pieces and stores it.
  void RefreshSpinInfos(bool debug);

  // Draws.
  /// Draws `count` pieces, no prize twice, each with a drawn amount.
  PuzzleInfoList GetRandomPuzzle(int count, bool isBubble, bool debug);
  /// Draws one piece; the mystic piece being converted does not count towards its prize.
  std::shared_ptr<PuzzleInfo> RandomOncePuzzle(int mysticGoodsId, float mysticGoodsCount, bool debug);
  /// Each prize's draw weight at its pending amount's stage.
  std::vector<int> GetCurPuzzleTypeWeights(int mysticGoodsId, float mysticGoodsCount, bool debug);
  /// Draws a piece's amount from the stage table of the prize's pending amount.
  float RandomPuzzleNumber(int goodsId, int mysticGoodsId, float mysticGoodsCount, bool debug);
  /// The bag amount of the prize plus every untaken piece of it on offer.
  float GetGamePuzzlePrizesCount(int goodsId, bool debug) const;

  // Pending amounts.
  /// The prize's untaken pieces in the bubbles and on the spin wheel; nothing for a mystic one.
  float GetPuzzlePrizesNumber(int goodsId) const;
  /// The untaken amount of the prize in the current lucky bubble.
  float GetBubbleNumber(int goodsId) const;
  /// The untaken amount of the prize in the current box.
  float GetBoxNumber(int goodsId) const;
  /// The untaken amount of the prize among the extra pieces.
  float GetExtraPuzzleNumber(int goodsId) const;

  // Single pieces.
  /// Draws the next lucky bubble's piece.
  std::shared_ptr<PuzzleInfo> GenBubbleInfo();
  /// Draws the next box's piece.
  std::shared_ptr<PuzzleInfo> GenBoxInfo();
  /// Draws one more extra piece and keeps it in the list.
  std::shared_ptr<PuzzleInfo> GetExtraPuzzleInfo();

  bool IsMysticPuzzle(int goodsId) const;
  /// The prize's name; a mystic one reads "Lucky Puzzle" unless `isLucky`.
  std::string GetGoodsNameByGoodsId(int goodsId, bool isLucky) const;
  std::string GetGoodsIconByGoodsId(int goodsId, bool isLucky) const;
  /// The bag's entries of one prize type.
  PuzzleInfoList GetGoodsByGoodsType(int goodsType) const;
  /// Takes an amount off the bag; an entry that reaches zero goes.
  void RemoveGoodsByBagList(int goodsId, int goodsNum);
  /// Reports each whole percent of the entry's highest amount not reported yet, once.
  void UploadProgress(PuzzleInfo& goodsInfo);
  /// Takes the target off the bag, calls the reward callback and stores the bag.
  void GiveOutRewards(int goodsId, int num, int condition);

  /// Marks the prize's first lucky bubble as seen.
  void AddLuckyBubble(int goodsId);
  /// True until the prize's first lucky bubble has been seen.
  bool IsFirstLuckyBubble(int goodsId) const;
  /// Adds places a lucky bubble may fly in from.
  void AddStartPosition(const std::vector<glm::vec3>& positions);
  /// One of those places at random, or a fixed one when none are set.
  glm::vec3 RandomStartPos() const;

  /// Goods ids that count as mystic pieces.
  std::vector<int> mysticPuzzles;
  /// The bag: collected amounts by prize.
  PuzzleInfoList bagGoodsInfos;
  std::vector<glm::vec3> startPosition;
  /// The pieces in the six bubbles.
  PuzzleInfoList bubbleInfos;
  /// The goods ids of the bubble offers as last read or drawn as a batch; kept, read by nobody.
  std::vector<int> bubbleGoodsIds;
  /// The pieces on the spin wheel.
  PuzzleInfoList spinInfos;
  /// The current lucky bubble's piece.
  std::shared_ptr<PuzzleInfo> bubbleInfo;
  /// The current box's piece.
  std::shared_ptr<PuzzleInfo> boxInfo;
  RewardCallback giveRewardsCallBack;
  /// Prizes whose first lucky bubble has been seen.
  std::vector<int> FirstLuckyBubble;
  /// Extra pieces drawn one at a time.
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
