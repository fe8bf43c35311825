/*
 * Turns the conversion map into a buy channel, a campaign and a pair of user types, and builds the
 * campaign text for the uploader. Classify first collects the keys it knows, then tests for
 * Facebook, Google and other sources in that order, so a Facebook sign beats a Google one.
 * CampaignText goes by the stored type, which may differ from the one Classify has just chosen.
 */
#include "sdk/attribution/conversion_classifier.h"

#include <algorithm>
#include <cctype>
#include <regex>

namespace AppsFlyerSDK {
namespace {

std::string Lower(std::string text) {
  // The unsigned parameter matters: std::tolower is undefined for the negative values a plain char
  // may hold outside ASCII.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// A value's text: booleans as the SDK's host language writes them, none as the empty text.
std::string TextOf(const engine::Json& value) {
  if (value.is_null()) return {};
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
  // Numbers and nested values become their JSON text, so the number 12 gives "12".
  return value.dump();
}

// A key's text when present and not none.
std::optional<std::string> Field(const engine::Json& data, const char* key) {
  auto it = data.find(key);
  if (it == data.end() || it->is_null()) return std::nullopt;
  return TextOf(*it);
}

}  // namespace

bool IsAgencyEmpty(const std::optional<std::string>& agency) {
  return !agency || agency->empty() || Lower(*agency) == "null";
}

Conversion Classify(const engine::Json& data) {
  Conversion c;
  bool isFb = false;
  if (data.is_object()) {
    for (auto it = data.begin(); it != data.end(); ++it) {
      const std::string& key = it.key();
      const std::string text = TextOf(it.value());
      // Compared as text, so the boolean true, which TextOf writes as "True", and the string
      // "TRUE" both count.
      if (key == "is_fb") isFb = Lower(text) == "true";
      else if (key == "campaign") c.campaign = text;
      else if (key == "adset") c.adset = text;
      else if (key == "adgroup") c.adgroup = text;
      else if (key == "media_source") c.mediaSource = text;
      else if (key == "agency") c.agency = IsAgencyEmpty(text) ? std::string() : text;
    }
  }
  const std::string ms = Lower(c.mediaSource);
  // An agency without a media source counts as Google: the channel becomes "adwords" and the type
  // ADWORDS_NOTAUTO.
  const bool agencyOnly = !IsAgencyEmpty(c.agency) && c.mediaSource.empty();
  const bool facebook = isFb || ms == "facebook ads";
  const bool google = !facebook && (ms == "adwords" || ms == "googleadwords_int" || agencyOnly);
  c.buyChannel = facebook ? "fb" : google ? "adwords" : c.mediaSource;

  if (c.adgroup.empty()) {
    if (auto name = Field(data, "adgroup_name")) c.adgroup = *name;
  }
  if (c.adset.empty()) {
    if (auto name = Field(data, "adset_name")) c.adset = *name;
  }

  using enum SecondUserType;
  if (facebook) {
    // Searched in the lower-case campaign: "QV12_us" becomes "qv12_us" and matches, while an
    // absent campaign is read as "null" and does not.
    static const std::regex kAutoCampaign("qv.*_.*");
    const bool autoCampaign = std::regex_search(Lower(c.campaign.value_or("null")), kAutoCampaign);
    // Source "Facebook Ads" with campaign "summer" gives FB_NOTAUTO, with "QV12_us" FB_AUTO. When
    // only `is_fb` marks the install, the result is FB_AUTO whatever the campaign.
    c.classification = {FirstUserType::userbuy, ms == "facebook ads" && !autoCampaign ? FB_NOTAUTO : FB_AUTO};
  } else if (google) {
    // "googleadwords_int" is AUTO without an agency and NOTAUTO with one.
    if (ms == "googleadwords_int" && IsAgencyEmpty(c.agency)) {
      c.classification = {FirstUserType::userbuy, ADWORDS_AUTO};
    } else if (agencyOnly || ms == "googleadwords_int") {
      c.classification = {FirstUserType::userbuy, ADWORDS_NOTAUTO};
    }
  } else {
    c.classification = c.mediaSource.empty() ? std::pair{FirstUserType::organic, GP_ORGNIC}
                                             : std::pair{FirstUserType::userbuy, GA_USERBUY};
  }
  c.referrer = Field(data, "http_referrer").value_or("");
  return c;
}

std::string CampaignText(SecondUserType stored, const Conversion& c, const std::string& campaign) {
  std::string ga = "utm_source=";
  switch (stored) {
    case SecondUserType::GA_USERBUY:
      ga += Lower(c.mediaSource) + "&utm_medium=banner&utm_campaign=" + campaign + "&tkey_click_id=" + "&ckey_channel=";
      break;
    case SecondUserType::FB_AUTO:
    case SecondUserType::FB_NOTAUTO:
      ga += "fb&utm_medium=banner&utm_campaign=" + campaign + "&ckey_channel=" + c.adset + "&tkey_click_id=" + c.adgroup;
      break;
    case SecondUserType::ADWORDS_AUTO:
    case SecondUserType::ADWORDS_NOTAUTO:
      ga += "adwords&utm_medium=banner&utm_campaign=" + campaign + "&ckey_channel=&tkey_click_id=";
      break;
    // Other types, such as GP_ORGNIC, leave the bare "utm_source=".
    default: break;
  }
  return ga;
}

}  // namespace AppsFlyerSDK
