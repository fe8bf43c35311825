/*
 * Chooses the unit id a module loads, the server's own or a test unit from the settings, and
 * writes modules as JSON text.
 */
#include "net/services/ad_module.h"

namespace NetLayer {
namespace {

bool IsMax(int source) { return source == AdSource::applovin_ios || source == AdSource::applovin; }
bool IsInter(int type) { return type == AdType::full || type == AdType::interstitial; }
bool IsReward(int type) { return type == AdType::reward_video || type == AdType::reward_video_2; }

}  // namespace

std::string AdModule::AD_ID() const { return AD_ID(GameSettings::Get()); }

std::string AdModule::AD_ID(const GameSettings& settings) const {
  // Outside test mode the server's id is returned as it is, even when empty.
  if (!settings.EnableTestMode) return ad_id;
  if (ad_source == AdSource::admob && ad_type == AdType::open_ad) return settings.AppOpenAdUnitId;
  if (IsMax(ad_source) && IsInter(ad_type)) return settings.MaxInterAdUnitId;
  if (IsMax(ad_source) && IsReward(ad_type)) return settings.MaxRewardAdUnitId;
  if (ad_source == AdSource::ironsource && IsInter(ad_type)) return settings.IsInterAdUnitId;
  if (ad_source == AdSource::ironsource && IsReward(ad_type)) return settings.IsRewardAdUnitId;
  // Reached in test mode by other pairs, such as interstitial_pangle or interstitial_video, which
  // IsInter does not include.
  return {};
}

std::string AdModule::ToString() const { return engine::ToJsonText(*this); }

std::string AdData::ToString() const { return engine::ToJsonText(*this); }

}  // namespace NetLayer
