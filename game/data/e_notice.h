#pragma once
// The game's ids on the framework's notice bus.
enum class ENotice : int {
  /// Kept ids 0 and 103 to 108: nothing sends or listens to them.
  UpdateABTarget = 0,
  WatchVideo = 103,
  UserInfo = 104,
  UserReward = 105,
  CurrencyRate = 106,
  ABData = 107,
  PlayAds = 108,
  /// Sent by the advert layer when an app-open advert is about to show or none is due this launch.
  OpenAdsShow = 109,
  /// The loading screen listens and ignores it; nothing sends it.
  BuyChannel = 110,
};
