/*
 * Draws prize pieces in two weighted steps and keeps the bag they end up in. A prize's pending
 * amount selects a progress stage, the stage gives the prize its weight, and one pick chooses the
 * prize; a second stage lookup and pick then set the amount. Pending sums the bag and the untaken
 * offers, so what is already held or offered steers the next draw. The read methods load into
 * empty lists but save a filled one over the stored text, so the first read must come before
 * pieces are added.
 */
#include "prizes/prizes_model.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "framework/core/app_face.h"
#include "framework/core/config_mgr.h"
#include "prizes/e_notice.h"
#include "prizes/puzzle_cfg.h"
#include "prizes/puzzle_prizes_prefs.h"
#include "prizes/puzzle_utils.h"
#include "prizes/stage_cfgs.h"

namespace PrizeGame {

using Data::PuzzleCfg;
using Data::PuzzleStageCfg;
using Data::PuzzleWeightCfg;
using Data::RewardStageCfg;

namespace {

std::shared_ptr<PuzzleCfg> PrizeRow(int goodsId) { return ConfigMgr::Instance().GetConfig<PuzzleCfg>(goodsId); }

// Rounds to the nearest integer, halves to the even neighbour.
float Nearest(float x) { return std::nearbyint(x); }

// The position of the last stage row whose stage the progress of `pending` out of `target` has
// reached; the first row when none.
template <class Stage>
int StagePosition(float pending, int target) {
  // Both sides are rounded to whole percents, so float noise cannot miss a stage boundary. With 45
  // pending of 60 the progress is 75.
  const float progress = Nearest(pending / static_cast<float>(target) * 100.0f);
  const std::vector<std::shared_ptr<Stage>> rows = ConfigMgr::Instance().GetAllConfig<Stage>();
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
    // The walk runs from the back, so rows must be in ascending order of Stage. With stages 0, 0.5
    // and 0.8 under ids 1, 2 and 3, a progress of 75 stops at id 2 and gives position 1. The
    // position comes from the id, so ids must count up from 1.
    if (progress >= Nearest((*row)->Stage * 100.0f)) return (*row)->id - 1;
  }
  return 0;
}

// A table entry by position; 0 for a position the table does not have.
template <class T>
T At(const std::vector<T>& values, int position) {
  return position >= 0 && position < static_cast<int>(values.size()) ? values[static_cast<size_t>(position)] : T{};
}

// Writes a JSON array such as [2001,2003], the form ParseList reads back.
std::string ToText(const std::vector<int>& ids) {
  std::string text;
  for (int id : ids) {
    if (!text.empty()) text += ',';
    text += std::to_string(id);
  }
  return "[" + text + "]";
}

template <class T>
std::vector<T> ParseList(const std::string& text, const char* what) {
  // Empty text is the normal state of a new player and is not logged as an error.
  if (text.empty()) return {};
  engine::Result<std::vector<T>> parsed = engine::FromJsonText<std::vector<T>>(text);
  if (parsed.Ok()) return *parsed;
  engine::Log::Error(std::string("Prize puzzle: stored ") + what + " cannot be read; starting empty");
  return {};
}

PuzzleInfoList ParseInfos(const std::string& text, const char* what) {
  PuzzleInfoList infos;
  // Each record gets its own shared object, so a holder of one piece sees later changes to it.
  for (const PuzzleInfo& info : ParseList<PuzzleInfo>(text, what)) infos.push_back(std::make_shared<PuzzleInfo>(info));
  return infos;
}

std::string InfosText(const PuzzleInfoList& infos) {
  std::vector<PuzzleInfo> plain;
  // Every pointer is dereferenced, so a list to be stored must hold no null piece.
  for (const std::shared_ptr<PuzzleInfo>& info : infos) plain.push_back(*info);
  return engine::ToJsonText(plain);
}

// The amount of the piece when it is an untaken piece of the prize, else 0.
std::vector<int> GoodsIds(const PuzzleInfoList& infos) {
  std::vector<int> ids;
  ids.reserve(infos.size());
  // A null piece becomes 0 rather than being skipped, which keeps the ids aligned with the list's
  // positions.
  for (const auto& info : infos) ids.push_back(info ? info->GoodsId : 0);
  return ids;
}

// Gives the piece's amount if it belongs to the prize and is not taken yet. Null counts as 0, so
// the single bubble and box slots can be asked before anything was drawn for them.
float Untaken(const std::shared_ptr<PuzzleInfo>& info, int goodsId) {
  return info && info->GoodsId == goodsId && !info->IsGained ? static_cast<float>(info->GoodsNum) : 0.0f;
}

}  // namespace

PrizesModel::PrizesModel() : mysticPuzzles{kMysticGoodsId} {}

void PrizesModel::SetMysticPuzzle(const std::vector<int>& goodsIds) {
  for (int id : goodsIds) {
    // Skipping known ids keeps the order of the list, whose first id is the fallback prize of the
    // draws.
    if (!IsMysticPuzzle(id)) mysticPuzzles.push_back(id);
  }
}

void PrizesModel::InitPrizesModel(RewardCallback callback) {
  giveRewardsCallBack = std::move(callback);
  ReadPuzzlePrizesModel();
}

float PrizesModel::GetGoodsNumByGoodsId(int goodsId) const {
  float sum = 0;
  for (const std::shared_ptr<PuzzleInfo>& entry : bagGoodsInfos) {
    if (entry->GoodsId == goodsId) sum += static_cast<float>(entry->GoodsNum);
  }
  return sum;
}

// Changes the existing entry or makes one, then reports progress and updates the views. An id
// without a table row changes nothing and notifies nobody.
void PrizesModel::AddGoods2BagList(int goodsId, float goodsNum, bool debug) {
  const std::shared_ptr<PuzzleCfg> row = PrizeRow(goodsId);
  if (!row) return;
  std::shared_ptr<PuzzleInfo> found;
  for (const std::shared_ptr<PuzzleInfo>& entry : bagGoodsInfos) {
    if (entry->GoodsId != goodsId) continue;
    found = entry;
    // A piece that would reach the target is refused whole, not cut down: with 95 of 100 in the
    // bag, 4 more are added but 5 are not. The debug flag and mystic prizes skip this check.
    if (!debug && !IsMysticPuzzle(goodsId) && (entry->GoodsNum + goodsNum) / row->param1 >= 1.0) {
      // A later piece never completes a prize that is not mystic.
      break;
    }
    entry->GoodsNum += goodsNum;
    // Claims pass a negative amount and leave this sum alone, so progress already reported never
    // falls.
    if (goodsNum > 0) entry->GetMaxNum += goodsNum;
    break;
  }
  // The first piece of a prize is not checked against the target and enters with its full amount,
  // which also starts the sum behind the progress.
  if (!found) {
    found = std::make_shared<PuzzleInfo>(PuzzleInfo{goodsId, goodsNum, row->type, false, 0, goodsNum});
    bagGoodsInfos.push_back(found);
  }
  UploadProgress(*found);
  DataUpdate(static_cast<int>(ENotice::UpdatePuzzleList));
}

// The order matters when offers have to be drawn: the bag comes first because its amounts set the
// weights, and the bubble offers come before the wheel so that the wheel's draw counts them. A
// second call finds filled lists and saves them instead.
void PrizesModel::ReadPuzzlePrizesModel() {
  ReadBubbleByPrefs();
  ReadBagInfosByPrefs();
  ReadBubbleInfosByPrefs();
  ReadSpinInfosByPrefs();
}

void PrizesModel::SavePuzzlePrizesModel() {
  SaveBagInfos2Prefs();
  SaveBubbleInfos2Prefs();
  SaveSpinInfos2Prefs();
  SaveBubble2Prefs();
}

void PrizesModel::ReadBubbleByPrefs() {
  // What memory holds wins over the stored ids and replaces them.
  if (!FirstLuckyBubble.empty()) return SaveBubble2Prefs();
  for (int id : ParseList<int>(PuzzlePrizesPrefs::Instance().LuckyBubbleInfo(), "first bubbles")) {
    FirstLuckyBubble.push_back(id);
  }
}

void PrizesModel::ReadBagInfosByPrefs() {
  if (!bagGoodsInfos.empty()) return SaveBagInfos2Prefs();
  bagGoodsInfos = ParseInfos(PuzzlePrizesPrefs::Instance().BagGoodsInfo(), "bag");
}

void PrizesModel::ReadOffers(PuzzleInfoList& list, const std::string& stored, bool isBubble) {
  list = ParseInfos(stored, isBubble ? "bubble offers" : "wheel slots");
  // Nothing readable stored: the player gets fresh offers.
  if (list.empty()) list = GetRandomPuzzle(PrizesNumber, isBubble, false);
  // Covers offers that were loaded; a fresh batch has already set the same ids in GetRandomPuzzle.
  if (isBubble) bubbleGoodsIds = GoodsIds(list);
}

void PrizesModel::ReadBubbleInfosByPrefs() {
  if (!bubbleInfos.empty()) return SaveBubbleInfos2Prefs();
  ReadOffers(bubbleInfos, PuzzlePrizesPrefs::Instance().BubbleGoodsInfo(), true);
}

void PrizesModel::ReadSpinInfosByPrefs() {
  if (!spinInfos.empty()) return SaveSpinInfos2Prefs();
  ReadOffers(spinInfos, PuzzlePrizesPrefs::Instance().SpinGoodsInfo(), false);
}

void PrizesModel::SaveBubble2Prefs() {
  if (!FirstLuckyBubble.empty()) PuzzlePrizesPrefs::Instance().SetLuckyBubbleInfo(ToText(FirstLuckyBubble));
}

void PrizesModel::SaveBagInfos2Prefs() {
  if (!bagGoodsInfos.empty()) PuzzlePrizesPrefs::Instance().SetBagGoodsInfo(InfosText(bagGoodsInfos));
}

void PrizesModel::SaveBubbleInfos2Prefs() {
  if (!bubbleInfos.empty()) PuzzlePrizesPrefs::Instance().SetBubbleGoodsInfo(InfosText(bubbleInfos));
}

void PrizesModel::SaveSpinInfos2Prefs() {
  if (!spinInfos.empty()) PuzzlePrizesPrefs::Instance().SetSpinGoodsInfo(InfosText(spinInfos));
}

const PuzzleInfoList& PrizesModel::GetBubbleInfos() {
  if (bubbleInfos.empty()) ReadBubbleInfosByPrefs();
  return bubbleInfos;
}

const PuzzleInfoList& PrizesModel::GetSpinInfos() {
  if (spinInfos.empty()) ReadSpinInfosByPrefs();
  return spinInfos;
}

void PrizesModel::RefreshSpinInfos(bool debug) {
  // Emptied first, so the old slots do not count in the new draw.
  spinInfos.clear();
  spinInfos = GetRandomPuzzle(PrizesNumber, false, debug);
  // Stored at once, so the same slots come back after a restart.
  SaveSpinInfos2Prefs();
}

std::shared_ptr<PuzzleInfo> PrizesModel::NewPiece(int goodsId, float amount) const {
  const std::shared_ptr<PuzzleCfg> row = PrizeRow(goodsId);
  // Progress and GetMaxNum stay 0 because they have a meaning in bag entries only. A goods id
  // without a row still yields a piece, of type 0.
  return std::make_shared<PuzzleInfo>(PuzzleInfo{goodsId, amount, row ? row->type : 0, false, 0, 0});
}

PuzzleInfoList PrizesModel::GetRandomPuzzle(int count, bool isBubble, bool debug) {
  // The weights are computed once for the whole batch, so its pieces do not count towards each
  // other's progress. Weights and rows both follow the table's order, which lets one index serve
  // both.
  std::vector<int> weights = GetCurPuzzleTypeWeights(0, 0, debug);
  const std::vector<std::shared_ptr<PuzzleCfg>> rows = ConfigMgr::Instance().GetAllConfig<PuzzleCfg>();
  PuzzleInfoList batch;
  for (int i = 0; i < count; ++i) {
    const int pick = PuzzleUtils::RandomByWeight(weights);
    // Used when the pick is negative, meaning no row was chosen. This fallback can repeat within a
    // batch, since no weight is cleared for it.
    int goodsId = FirstMysticId();
    if (pick >= 0) {
      goodsId = rows[static_cast<size_t>(pick)]->key;
      // No prize twice in one batch.
      weights[static_cast<size_t>(pick)] = 0;
    }
    batch.push_back(NewPiece(goodsId, RandomPuzzleNumber(goodsId, 0, 0, debug)));
  }
  if (isBubble) bubbleGoodsIds = GoodsIds(batch);
  return batch;
}

// Draws one piece and hands it back without keeping it; the caller puts it in the slot where it
// will count as pending. Passing 0 and 0 takes nothing off any prize.
std::shared_ptr<PuzzleInfo> PrizesModel::RandomOncePuzzle(int mysticGoodsId, float mysticGoodsCount, bool debug) {
  const int pick = PuzzleUtils::RandomByWeight(GetCurPuzzleTypeWeights(mysticGoodsId, mysticGoodsCount, debug));
  const std::vector<std::shared_ptr<PuzzleCfg>> rows = ConfigMgr::Instance().GetAllConfig<PuzzleCfg>();
  const int goodsId = pick >= 0 ? rows[static_cast<size_t>(pick)]->key : FirstMysticId();
  return NewPiece(goodsId, RandomPuzzleNumber(goodsId, mysticGoodsId, mysticGoodsCount, debug));
}

float PrizesModel::PendingLess(int goodsId, int mysticGoodsId, float mysticGoodsCount) const {
  const float pending = GetGamePuzzlePrizesCount(goodsId, false);
  // A mystic piece being converted still counts as pending, so it is taken off its own prize
  // first: 40 pending with a piece of 5 weighs as 35.
  return goodsId == mysticGoodsId ? pending - mysticGoodsCount : pending;
}

std::vector<int> PrizesModel::GetCurPuzzleTypeWeights(int mysticGoodsId, float mysticGoodsCount, bool debug) {
  std::vector<int> weights;
  for (const std::shared_ptr<PuzzleCfg>& row : ConfigMgr::Instance().GetAllConfig<PuzzleCfg>()) {
    const float pending = PendingLess(row->key, mysticGoodsId, mysticGoodsCount);
    // The stage position indexes the prize's own weight list. At 50 pending of a target of 200 the
    // progress is 25, so with stages 0, 0.2 and 0.5 the second weight applies. A list shorter than
    // the stage table gives weight 0 for the stages it lacks.
    weights.push_back(At(row->weight, StagePosition<PuzzleStageCfg>(pending, row->param1)));
    if (debug) {
      engine::Log::Info("Prize puzzle: prize " + std::to_string(row->key) + " pending " + std::to_string(pending) +
                        " weight " + std::to_string(weights.back()));
    }
  }
  return weights;
}

// Finds the progress stage in a table separate from the one that chose the prize, picks by that
// stage's weights and returns the Stage value of the chosen reward row as the amount. A missing
// row at any step, or no pick, gives 0.
float PrizesModel::RandomPuzzleNumber(int goodsId, int mysticGoodsId, float mysticGoodsCount, bool debug) {
  const std::shared_ptr<PuzzleCfg> row = PrizeRow(goodsId);
  if (!row) return 0;
  const float pending = PendingLess(goodsId, mysticGoodsId, mysticGoodsCount);
  const std::shared_ptr<PuzzleWeightCfg> stage =
      ConfigMgr::Instance().GetConfig<PuzzleWeightCfg>(StagePosition<PuzzleWeightCfg>(pending, row->param1) + 1);
  if (!stage) return 0;
  // Picks count from 0 and row keys from 1, so pick 2 reads reward row 3.
  const int pick = PuzzleUtils::RandomByWeight(stage->weight);
  const std::shared_ptr<RewardStageCfg> amount =
      pick >= 0 ? ConfigMgr::Instance().GetConfig<RewardStageCfg>(pick + 1) : nullptr;
  if (debug) engine::Log::Info("Prize puzzle: amount pick " + std::to_string(pick) + " for " + std::to_string(goodsId));
  return amount ? amount->Stage : 0.0f;
}

// Adds up each place a piece can wait. A bag of 30, a flying bubble of 5, a wheel slot of 10 and
// an extra piece of 2 make 47. Taken pieces drop out, so an amount moved to the bag is not counted
// twice.
float PrizesModel::GetGamePuzzlePrizesCount(int goodsId, bool debug) const {
  float count = GetGoodsNumByGoodsId(goodsId);
  count += Untaken(bubbleInfo, goodsId);
  count += GetPuzzlePrizesNumber(goodsId);
  count += GetBoxNumber(goodsId);
  count += GetExtraPuzzleNumber(goodsId);
  if (debug) engine::Log::Info("Prize puzzle: pending " + std::to_string(goodsId) + " = " + std::to_string(count));
  return count;
}

float PrizesModel::GetPuzzlePrizesNumber(int goodsId) const {
  // Batch offers of a mystic prize do not count towards its progress; for a mystic prize the sum
  // above would be 37. Its bubble, box and extra pieces still count.
  if (IsMysticPuzzle(goodsId)) return 0;
  float sum = 0;
  for (const PuzzleInfoList* list : {&bubbleInfos, &spinInfos}) {
    for (const std::shared_ptr<PuzzleInfo>& info : *list) sum += Untaken(info, goodsId);
  }
  return sum;
}

float PrizesModel::GetBubbleNumber(int goodsId) const { return Untaken(bubbleInfo, goodsId); }

float PrizesModel::GetBoxNumber(int goodsId) const { return Untaken(boxInfo, goodsId); }

float PrizesModel::GetExtraPuzzleNumber(int goodsId) const {
  float sum = 0;
  for (const std::shared_ptr<PuzzleInfo>& info : extraPuzzleInfos) sum += Untaken(info, goodsId);
  return sum;
}

std::shared_ptr<PuzzleInfo> PrizesModel::GenBubbleInfo() {
  // The draw finishes before the assignment, so an untaken previous bubble still counts in it.
  bubbleInfo = RandomOncePuzzle(0, 0, false);
  return bubbleInfo;
}

std::shared_ptr<PuzzleInfo> PrizesModel::GenBoxInfo() {
  boxInfo = RandomOncePuzzle(0, 0, false);
  return boxInfo;
}

std::shared_ptr<PuzzleInfo> PrizesModel::GetExtraPuzzleInfo() {
  // The list and the caller share the piece; setting IsGained on it ends its part in the pending
  // amount.
  extraPuzzleInfos.push_back(RandomOncePuzzle(0, 0, false));
  return extraPuzzleInfos.back();
}

bool PrizesModel::IsMysticPuzzle(int goodsId) const {
  return std::find(mysticPuzzles.begin(), mysticPuzzles.end(), goodsId) != mysticPuzzles.end();
}

std::string PrizesModel::GetGoodsNameByGoodsId(int goodsId, bool isLucky) const {
  const std::shared_ptr<PuzzleCfg> row = PrizeRow(goodsId);
  if (!row) return "";
  // A mystic prize shows the generic name until the caller asks with isLucky, which reveals the
  // table's own name. The icon follows the same rule.
  if (IsMysticPuzzle(goodsId) && !isLucky) return "Lucky Puzzle";
  return PuzzleUtils::GetMessage(row->name);
}

std::string PrizesModel::GetGoodsIconByGoodsId(int goodsId, bool isLucky) const {
  const std::shared_ptr<PuzzleCfg> row = PrizeRow(goodsId);
  if (!row) return "";
  if (IsMysticPuzzle(goodsId) && !isLucky) return MysticPuzzleIcon;
  return row->icon;
}

PuzzleInfoList PrizesModel::GetGoodsByGoodsType(int goodsType) const {
  PuzzleInfoList found;
  for (const std::shared_ptr<PuzzleInfo>& entry : bagGoodsInfos) {
    // The result shares its entries with the bag, so a change to one changes the bag.
    if (entry->GoodsId > 0 && entry->GoodsType == goodsType) found.push_back(entry);
  }
  return found;
}

void PrizesModel::RemoveGoodsByBagList(int goodsId, int goodsNum) {
  if (!PrizeRow(goodsId)) return;
  auto entry = std::find_if(bagGoodsInfos.begin(), bagGoodsInfos.end(),
                            [goodsId](const std::shared_ptr<PuzzleInfo>& info) { return info->GoodsId == goodsId; });
  if (entry == bagGoodsInfos.end()) return;
  (*entry)->GoodsNum -= goodsNum;
  // Erasing also drops Progress and GetMaxNum, so a later piece of this prize starts a new entry.
  // A claim through GiveOutRewards keeps the entry even at 0.
  if ((*entry)->GoodsNum <= 0) bagGoodsInfos.erase(entry);
  DataUpdate(static_cast<int>(ENotice::UpdatePuzzleList));
}

void PrizesModel::UploadProgress(PuzzleInfo& goodsInfo) {
  if (goodsInfo.GoodsId == 0) return;
  const std::shared_ptr<PuzzleCfg> row = PrizeRow(goodsInfo.GoodsId);
  // Without a positive target there is no percent to report (and no end to the count).
  if (!row || row->param1 <= 0) return;
  // Based on the sum ever added, not on the current amount. With 37.5 added towards 200 the result
  // is 18.75, floored to 18; if 15 was reported before, the loop sends 16, 17 and 18. The percent
  // may pass 100.
  const float percent = std::floor(static_cast<float>(goodsInfo.GetMaxNum) * 100.0f / static_cast<float>(row->param1));
  // Converting a float beyond the int range is undefined, so larger values are capped before the
  // cast.
  const int target = percent < static_cast<float>(std::numeric_limits<int>::max())
                         ? static_cast<int>(percent)
                         : std::numeric_limits<int>::max();
  const std::string name = GetGoodsNameByGoodsId(goodsInfo.GoodsId, false);
  while (goodsInfo.Progress < target) {
    // Advancing the entry's own counter is what keeps a percent from being sent again; it is
    // stored with the bag.
    ++goodsInfo.Progress;
    Common::AppFace::Instance().Upload("puzzle_balance", std::to_string(goodsInfo.Progress), name, "", "");
  }
}

void PrizesModel::GiveOutRewards(int goodsId, int num, int condition) {
  // The prize must already have a bag entry, or a new one would start at minus the condition.
  // Going through the add path keeps the reported progress.
  AddGoods2BagList(goodsId, static_cast<float>(-condition), false);
  if (giveRewardsCallBack) giveRewardsCallBack(goodsId, num);
  // Saved after the callback, so bag changes made inside it are stored too.
  SaveBagInfos2Prefs();
}

void PrizesModel::AddLuckyBubble(int goodsId) {
  // True from IsFirstLuckyBubble means the id is not recorded yet, so each id enters once.
  if (IsFirstLuckyBubble(goodsId)) FirstLuckyBubble.push_back(goodsId);
}

bool PrizesModel::IsFirstLuckyBubble(int goodsId) const {
  return std::find(FirstLuckyBubble.begin(), FirstLuckyBubble.end(), goodsId) == FirstLuckyBubble.end();
}

void PrizesModel::AddStartPosition(const std::vector<glm::vec3>& positions) {
  // Repeated positions are kept and raise their chance of being chosen.
  startPosition.insert(startPosition.end(), positions.begin(), positions.end());
}

glm::vec3 PrizesModel::RandomStartPos() const {
  if (startPosition.empty()) return {130, 302, 0};
  // The size itself is passed as the upper bound, so Range must exclude it.
  return startPosition[static_cast<size_t>(engine::Random::Shared().Range(0, static_cast<int>(startPosition.size())))];
}

}  // namespace PrizeGame
