#pragma once
// The advert kinds and platforms the managers and adapters speak of. EAdType is the manager's kind;
// it is not the server's advert-type code of a module, which the managers only pass on to analytics.

namespace KilnSDK::Ad {

enum class EAdType { Banner = 0, Interstitial = 1, AppOpen = 2, Reward = 3 };

enum class EAdPlatform { AppLovinMax = 0, IronSource = 1, AdMob = 2 };

}  // namespace KilnSDK::Ad
