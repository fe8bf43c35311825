#pragma once
// One server endpoint row of the built-in table "ServerPrefixCfg": base URL, client id, API key,
// signing secret and DES key texts. Rows 1 network time, 3 A/B test centre and remote data,
// 5 analytics uploader, 6 advert-module configuration; the further clients' rows follow from 7.
#include <string>
#include <string_view>
#include <utility>

#include "engine/base/json_record.h"
#include "framework/core/abstract_config.h"

namespace Network::Config {

/// One server endpoint row (see the file's head).
class ServerPrefixCfg : public AbstractConfig {
 public:
  static constexpr std::string_view kTableName = "ServerPrefixCfg";
  int Key() const override { return key; }

  /// A row of key 0 made from its values, outside the table.
  static ServerPrefixCfg Parse(std::string prefix, int cid, std::string apiKey, std::string apiSecret,
                               std::string desKey, std::string signKey) {
    ServerPrefixCfg row;
    row.SetPrefix(std::move(prefix)).SetCID(cid).SetApiKey(std::move(apiKey)).SetApiSecret(std::move(apiSecret));
    row.SetDesKey(std::move(desKey)).SetSignKey(std::move(signKey));
    return row;
  }

  ServerPrefixCfg& SetPrefix(std::string value) { return Set(prefix, std::move(value)); }
  ServerPrefixCfg& SetCID(int value) {
    cid = value;
    return *this;
  }
  ServerPrefixCfg& SetApiKey(std::string value) { return Set(apiKey, std::move(value)); }
  ServerPrefixCfg& SetApiSecret(std::string value) { return Set(apiSecret, std::move(value)); }
  ServerPrefixCfg& SetDesKey(std::string value) { return Set(desKey, std::move(value)); }
  ServerPrefixCfg& SetSignKey(std::string value) { return Set(signKey, std::move(value)); }

  /// The row number (1 network time, 3 A/B and remote data, 5 analytics, 6 advert modules).
  int key = 0;
  /// Base URL of the server.
  std::string prefix;
  /// The client id the server knows the game by.
  int cid = 0;
  std::string apiKey;
  /// The secret most requests are signed with; the analytics path carries it.
  std::string apiSecret;
  /// The DES key bodies and replies are enciphered with.
  std::string desKey;
  /// The signing key of the account server, which signs with it instead of apiSecret.
  std::string signKey;
  BRIMFUL_JSON_FIELDS(ServerPrefixCfg, key, prefix, cid, apiKey, apiSecret, desKey, signKey)

 private:
  ServerPrefixCfg& Set(std::string& field, std::string value) {
    field = std::move(value);
    return *this;
  }
};

}  // namespace Network::Config
