#pragma once
// The records of the account server and the login types it knows.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/json.h"
#include "engine/base/json_record.h"
#include "net/core/base_web_api.h"
#include "net_extra/common/crypto_envelope.h"
#include "net/core/net_layer_prefs.h"
#include "net/core/server_prefix_cfg.h"

namespace NetLayer::Logic {

enum class Logintype { OFFLINE = -1, VISITOR = 0, MOBLILE = 1, FACEBOOK = 2, TWITTER = 3, GOOGLE = 4, INSTAGRAM = 5,
                       IOS = 6, EMAIL = 7 };

/// The type's name in paths: "visitor", "facebook", "google", "ios", "email", ...
std::string_view PathName(Logintype type);
/// The type's member name: "VISITOR", "IOS", ...
std::string_view MemberName(Logintype type);

/// A row of the server table named for the account server's columns.
struct AccountCfg {
  std::shared_ptr<Network::Config::ServerPrefixCfg> m_table;
  std::string Prefix() const { return m_table->prefix; }
  std::string clientId() const { return m_table->apiKey; }
  std::string clientSecret() const { return m_table->apiSecret; }
  std::string encryptKey() const { return m_table->desKey; }
  std::string signKey() const { return m_table->signKey; }
};

/// Who logs in: the type, the visitor id, the provider's open id and user name.
struct AccountBody {
  AccountBody(Logintype type, std::string visitorId, std::string openId, std::string userName)
      : logintype(type), visitor_id(std::move(visitorId)), open_id(std::move(openId)),
        open_connect_user_name(std::move(userName)) {}
  Logintype logintype = Logintype::VISITOR;
  std::string visitor_id;
  std::string open_id;
  std::string open_connect_user_name;
};

/// Every account reply, decoded.
using AccountResponse = Extra::CryptoEnvelope;

/// A token the server gave, with the reply's code.
struct AccountRespInfo {
  AccountToken token;
  std::string errorCode;
  int fromType = 0;
  bool needRetry = false;
};

struct BindingAccount {
  std::string register_type;
  std::string identity_id;
  std::int64_t binding_time = 0;
  engine::Json attach_info;
  BRIMFUL_JSON_FIELDS(BindingAccount, register_type, identity_id, binding_time, attach_info)
};

struct BindAccountDto {
  std::string register_type;
  std::string identity_id;
  BRIMFUL_JSON_FIELDS(BindAccountDto, register_type, identity_id)
};

struct CancelAccountResp {
  bool bOK = false;
  std::string errorCode;
  bool finished = false;
};

/// A cancellation answer: the code and whether the cancellation has finished.
struct CancelRespInfo {
  std::string errorCode;
  bool cancellation_finish = false;
  BRIMFUL_JSON_FIELDS(CancelRespInfo, errorCode, cancellation_finish)
};

}  // namespace NetLayer::Logic
