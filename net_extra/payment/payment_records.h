/*
 * Holds the data that the payment and subscription clients send and receive. The order and
 * subscription records turn into JSON through their field lists, while the two reply envelopes are
 * filled by the clients' HandleResp.
 */
#pragma once
// The records of the payment gateway and the subscription reports.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/base/json.h"
#include "engine/base/json_record.h"
#include "net/core/base_web_api.h"
#include "net_extra/common/crypto_envelope.h"

namespace NetLayer::Payment {

/// Every payment-gateway reply, decoded.
using PayGatewayResponse = Extra::CryptoEnvelope;

struct PreOrderInfo {
  std::string tran_purpose;
  // Kept as a whole number; nothing here converts it or ties it to currency_code.
  std::int64_t amount = 0;
  std::string currency_code;
  std::string product_id;
  std::string body;
  // Optional, since a Google order has none; parseGoogle leaves it empty.
  std::optional<std::string> return_url;
  std::string detail;
  std::map<std::string, engine::Json> attach_info;
  BRIMFUL_JSON_FIELDS(PreOrderInfo, tran_purpose, amount, currency_code, product_id, body, return_url, detail,
                      attach_info)

  /// A Google Play order: every field but return_url.
  static PreOrderInfo parseGoogle(std::string tran_purpose, std::int64_t amount, std::string product_id,
                                  std::string body, std::string currency_code, std::string detail,
                                  std::map<std::string, engine::Json> attach_info);
};

struct PreOrderResp {
  std::string tran_id;
  std::string redirect_url;
  std::string order_id;
  std::string pay_method;
  BRIMFUL_JSON_FIELDS(PreOrderResp, tran_id, redirect_url, order_id, pay_method)
};

struct PayVerifyResp {
  // The defaults describe a payment that has not gone through.
  bool pay_success = false;
  std::int64_t tran_end_time = 0;
  BRIMFUL_JSON_FIELDS(PayVerifyResp, pay_success, tran_end_time)
};

// parseGoogle fills this by position, so the order of the fields matters and must be changed
// together with it.
struct VerifyOrderInfo {
  std::string tran_id;
  std::string order_id;
  std::string package_name;
  std::string token;
  std::string price;
  BRIMFUL_JSON_FIELDS(VerifyOrderInfo, tran_id, order_id, package_name, token, price)

  static VerifyOrderInfo parseGoogle(std::string tran_id, std::string order_id, std::string token, std::string price,
                                     std::string package_name);
};

}  // namespace NetLayer::Payment

namespace Scripts::PaymentGateway {

/// Every subscription reply, decoded.
struct SubscriptionReportResponse : NetLayer::WebApiResult {
  // Starts as a failure and turns true only when the reply says so. It is set together with
  // `data`, so a true value means there is data to read.
  bool bOk = false;
  // The server's code, or the transport failure's number as text. It stays empty when a reply
  // arrived but could not be read.
  std::string code;
  std::string errMsg;
  // Holds the whole decoded reply, so the server's own "data" member is one level further in.
  std::optional<engine::Json> data;
};

/// A subscription purchase to report.
struct SubscriptionInfo {
  std::string orderId;
  std::string token;
  std::string packageName;
  std::string productId;
  BRIMFUL_JSON_FIELDS(SubscriptionInfo, orderId, token, packageName, productId)
};

/// A subscription as the server names it back.
struct SubscriptionResp {
  std::string token;
  std::string packageName;
  std::string productId;
  BRIMFUL_JSON_FIELDS(SubscriptionResp, token, packageName, productId)
};

}  // namespace Scripts::PaymentGateway
