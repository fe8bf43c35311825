#pragma once
// The settings asset "GameSettings": SDK keys, test-mode switches and the test-mode server options.
// Its values come with the build; a missing asset gives an empty record with every switch off.
#include <string>
#include <vector>

#include "engine/base/json_record.h"

/// The analytics backend's endpoint values used in test mode.
struct OspreyConfig {
  /// Base address of the analytics service.
  std::string prefix;
  std::string apiKey;
  std::string apiSecret;
  /// The DES key its bodies are enciphered with.
  std::string desKey;
  BRIMFUL_JSON_FIELDS(OspreyConfig, prefix, apiKey, apiSecret, desKey)
};

/// The settings asset (see the file's head).
struct GameSettings {
  /// Addresses of the privacy policy and the terms; nothing in the game reads them.
  std::string PrivacyPolicy;
  std::string TermsOfUse;
  /// Test-mode base addresses of the network-time, A/B test centre, advert-module and remote-data services.
  std::string NetworkTime;
  std::string ABTestCenter;
  std::string Brightmoor;
  std::string RemoteData;
  /// The analytics backend's endpoint values in test mode.
  OspreyConfig Osprey;
  /// Keys and test-mode unit ids of the SDKs, by network ("Is" is IronSource).
  std::string AppsFlyerDevKey;
  std::string AdMobAppId;
  std::string AppOpenAdUnitId;
  std::string AppLovinMaxSdkKey;
  std::string MaxRewardAdUnitId;
  std::string MaxInterAdUnitId;
  /// The Enable* switches and the Bigo values come with the asset; nothing in the game reads them.
  bool EnableIronsource = false;
  std::string IronsourceAppKey;
  std::string IsRewardAdUnitId;
  std::string IsInterAdUnitId;
  bool EnableBigoAds = false;
  std::string BigoAdsAppId;
  std::string BigoRewardAdUnitId;
  std::string BigoInterAdUnitId;
  std::string BigoOpenAdUnitId;
  bool EnableAppLuck = false;
  std::string AppLuckPlacementId;
  bool EnableBilling = false;
  /// One-time product ids.
  std::vector<std::string> inapp;
  /// Subscription product ids.
  std::vector<std::string> subs;
  /// The web APIs take the addresses above and the advert modules the unit ids above.
  bool EnableTestMode = false;
  /// The 47-character seed whose MD5 is the app id the network layer offers.
  std::string AppIdSeed;

  /// The settings of the run, loaded from the resource "GameSettings" on the first call.
  static const GameSettings& Get();
  /// The settings read from a JSON text; an empty record when it is not a JSON object (logged).
  static GameSettings FromText(std::string_view json);

  BRIMFUL_JSON_FIELDS(GameSettings, PrivacyPolicy, TermsOfUse, NetworkTime, ABTestCenter, Brightmoor, RemoteData,
                      Osprey, AppsFlyerDevKey, AdMobAppId, AppOpenAdUnitId, AppLovinMaxSdkKey, MaxRewardAdUnitId,
                      MaxInterAdUnitId, EnableIronsource, IronsourceAppKey, IsRewardAdUnitId, IsInterAdUnitId,
                      EnableBigoAds, BigoAdsAppId, BigoRewardAdUnitId, BigoInterAdUnitId, BigoOpenAdUnitId,
                      EnableAppLuck, AppLuckPlacementId, EnableBilling, inapp, subs, EnableTestMode,
                      AppIdSeed)
};
