#pragma once
// The game's ids on the framework's notice bus.
enum class ENotice : int {
  UpdateABTarget = 0,
  WatchVideo = 103,
  UserInfo = 104,
  UserReward = 105,
  CurrencyRate = 106,
  ABData = 107,
  PlayAds = 108,
  /// Sent by the advert layer when an app-open advert is about to show or none is due this launch.
  OpenAdsShow = 109,
  BuyChannel = 110,
};
