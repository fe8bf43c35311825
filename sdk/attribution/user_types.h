#pragma once
// How an install is classified by where it came from.

namespace AppsFlyerSDK {

/// Broad class of an install; the conversion data sets only userbuy (bought) or organic.
enum class FirstUserType { apkbuy = 0, userbuy = 1, withCount = 2, organic = 3 };

/// Fine class of an install; the conversion data sets only the GP_, GA_, FB_ and ADWORDS_ values.
enum class SecondUserType {
  GP_ORGNIC = -1,
  WITHCOUNT_ORGNIC = 0,
  GA_USERBUY = 1,
  FB_AUTO = 2,
  FB_NOTAUTO = 3,
  ADWORDS_AUTO = 4,
  APK_USERBUY = 5,
  ADWORDS_NOTAUTO = 6,
  WITHCOUNT_NOT_ORGNIC = 7,
  NOT_GP_ORGNIC = 8,
  UNKNOWN_USERBUY = 9,
  UNKNOWN_OLDUSER = 10,
};

}  // namespace AppsFlyerSDK
