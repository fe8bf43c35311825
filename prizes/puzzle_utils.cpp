/*
 * Picks an index by weight from the shared random source, and turns a message key into text for
 * the language the app reports. Nothing is kept between calls.
 */
#include "prizes/puzzle_utils.h"

#include <numeric>

#include "framework/core/app_face.h"
#include "framework/core/config_mgr.h"
#include "prizes/prizes_model.h"
#include "prizes/puzzle_message_cfg.h"

namespace PrizeGame {

using Data::PuzzleMessageCfg;

namespace {

const std::string& Column(const PuzzleMessageCfg& row, const std::string& language) {
  if (language == "Arabic") return row.eg;
  if (language == "Chinese" || language == "ChineseSimplified") return row.cn_sc;
  if (language == "ChineseTraditional") return row.cn_tr;
  if (language == "French") return row.fr;
  if (language == "German") return row.de;
  if (language == "Indonesian") return row.idn;
  if (language == "Japanese") return row.jp;
  if (language == "Portuguese") return row.pt;
  if (language == "Russian") return row.ru;
  if (language == "Spanish") return row.es;
  if (language == "Thai") return row.th;
  // An unnamed language gets the ir column only when the model's flag is set; otherwise it ends at
  // the default message below.
  if (language == "Unknown" && PrizesModel::Instance().isFALanguage) return row.ir;
  return row.message;
}

}  // namespace

int PuzzleUtils::RandomByWeight(const std::vector<int>& weights) {
  const int total = std::accumulate(weights.begin(), weights.end(), 0);
  const float r = engine::Random::Shared().Value() * static_cast<float>(total);
  int sum = 0;
  for (size_t i = 0; i < weights.size(); ++i) {
    sum += weights[i];
    // With weights {1, 0, 3} the sums run 1, 1, 4: a draw of 0.5 gives index 0 and a draw of 1
    // gives index 2. The strict comparison keeps a zero weight from being picked.
    if (static_cast<float>(sum) > r) return static_cast<int>(i);
  }
  return -1;
}

std::string PuzzleUtils::GetMessage(int key) {
  const std::shared_ptr<PuzzleMessageCfg> row = ConfigMgr::Instance().GetConfig<PuzzleMessageCfg>(key);
  if (!row) return "";
  const std::string& text = Column(*row, Common::AppFace::Instance().GetLanguage());
  // A language the row has no translation for shows the default text rather than a blank label.
  return text.empty() ? row->message : text;
}

}  // namespace PrizeGame
