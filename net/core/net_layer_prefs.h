#pragma once
// The web layer's stored values: typed forwards to the encrypted preference store, the login
// records of the account and game APIs under fixed keys, and the analytics uploader's unsent queue
// in the file-backed store. Main thread only.
#include "framework/core/prefs_forwards.h"
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/json_record.h"
#include "net/core/osprey_data.h"

namespace NetLayer {

/// The account API's login record.
struct AccountToken {
  /// Whether the server made the account at this login.
  bool new_account = false;
  std::string access_token;
  /// When the access token expires, as a local-kind date-time binary (100 ns ticks since year 1).
  std::int64_t tokenExpire = 0;
  std::string refresh_token;
  /// The device id the login was made for.
  std::string did;
  BRIMFUL_JSON_FIELDS(AccountToken, new_account, access_token, tokenExpire, refresh_token, did)
};

/// The game API's login record.
struct GameToken {
  std::string token;
  /// When the token expires, as the game server sends it.
  std::int64_t tokenExpireAt = 0;
  BRIMFUL_JSON_FIELDS(GameToken, token, tokenExpireAt)
};

namespace Store {

/// The web layer's stored values (see the file's head).
class NetLayerPrefs : public PrefsForwards {
 public:
  /// Keys of the stored values.
  static constexpr std::string_view kOspreyUploaderBuffer = "_osprey_uploader_buffer";
  static constexpr std::string_view kAccountToken = "_account_token";
  static constexpr std::string_view kGameToken = "_game_token";
  static constexpr std::string_view kLoginType = "ACCOUNT_LOGIN_TYPE";
  static constexpr std::string_view kPhoneNumber = "ACCOUNT_PHONE_NUMBER";
  static constexpr std::string_view kOpenId = "ACCOUNT_OPEN_ID";
  static constexpr std::string_view kUserInfo = "ACCOUNT_USER_INFO";

  static NetLayerPrefs& Instance();

  /// Empties the whole encrypted preference store (see `CommonPrefsMgr::CleanRecord`).
  void CleanRecord();
  /// Writes the encrypted preference store to disk now.
  void SaveRecord();

  /// The uploader's unsent records; empty when nothing is stored.
  std::vector<OspreyData> OspreyUploaderBuffer();
  void SetOspreyUploaderBuffer(const std::vector<OspreyData>& records);

  /// The stored JSON texts of the login records; "" when none.
  std::string AccountTokenText() { return GetString(kAccountToken, ""); }
  void SetAccountTokenText(std::string_view json) { SetString(kAccountToken, json); }
  std::string GameTokenText() { return GetString(kGameToken, ""); }
  void SetGameTokenText(std::string_view json) { SetString(kGameToken, json); }

  /// How the account logged in, in the account server's code; 0 when never.
  int LoginType() { return GetInt(kLoginType, 0); }
  void SetLoginType(int value) { SetInt(kLoginType, value); }
  std::string PhoneNumber() { return GetString(kPhoneNumber, ""); }
  void SetPhoneNumber(std::string_view value) { SetString(kPhoneNumber, value); }
  /// The account's open id from its login.
  std::string OpenId() { return GetString(kOpenId, ""); }
  void SetOpenId(std::string_view value) { SetString(kOpenId, value); }
  /// The JSON text of the game server's user record ("" when none); the record type is that
  /// server's client's, which maps it.
  std::string UserInfoText() { return GetString(kUserInfo, ""); }
  void SetUserInfoText(std::string_view json) { SetString(kUserInfo, json); }

  /// None when nothing is stored.
  std::optional<NetLayer::AccountToken> CurrentAccountToken();
  void SetCurrentAccountToken(const NetLayer::AccountToken& token);
  /// None when nothing is stored; a text that is not a record is cleared and reads as none.
  std::optional<NetLayer::GameToken> CurrentGameToken();
  void SetCurrentGameToken(const NetLayer::GameToken& token);
  /// Whether a game-API login record is stored.
  bool HasLogin() { return CurrentGameToken().has_value(); }
  /// Store "" under their key; the key itself stays.
  void ClearAccountToken() { SetAccountTokenText(""); }
  void ClearGameToken() { SetGameTokenText(""); }
};

}  // namespace Store
}  // namespace NetLayer
