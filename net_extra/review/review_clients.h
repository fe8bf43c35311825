#pragma once
// Four small clients: the app's review state, the product's current version, the IP-type
// classification and the IP-region status. Each call goes through the API's parallel hub and
// answers on every transport outcome; none reports an error.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/base/json.h"
#include "engine/base/json_record.h"
#include "engine/base/promise.h"
#include "net/core/config_web_api.h"
#include "net/services/common_response.h"
#include "net/services/des_json_web_api.h"

namespace NetLayer {

class ReviewStateWebApi : public DesJsonWebApi {
 public:
  using DesJsonWebApi::DesJsonWebApi;

  /// (answered, the state is 1); (false, false) on any failure.
  engine::Promise<std::pair<bool, bool>> GetStatus();

  /// The device object of the review request, built on first use and kept.
  const engine::Json& Device();

 private:
  std::optional<engine::Json> device_;
};

/// The server's version record.
struct Version {
  std::string version_name;
  int version_number = 0;
  std::string url;
  int suggest = 0;
  std::string lang;
  std::string detail;
  std::string update_log;
  std::string md5;
  int url_type = 0;
  std::string previews;
  std::string extra;
  BRIMFUL_JSON_FIELDS(Version, version_name, version_number, url, suggest, lang, detail, update_log, md5, url_type,
                      previews, extra)
};

struct VersionResponse : WebApiResult {
  /// 0 for a good reply, the HTTP status for another, 40000 without a reply.
  std::int64_t error_code = 0;
  std::optional<Version> version;
};

class VersionWebApi : public ConfigWebApi {
 public:
  using ConfigWebApi::ConfigWebApi;

  /// (error code, version record).
  engine::Promise<std::pair<std::int64_t, std::optional<Version>>> GetVersion();

  std::string SignHeader() override { return "X-Auth-Token"; }
  /// This client's own device record, built on first use and kept.
  std::string DeviceInfo() override;
  /// app_key, the enciphered device record and "X-Encrypt-Device".
  void PrepareBuilder(RequestBuilder& builder) override;
  void HandleResp(const RequestBuilder& builder, const WebResponse& response, WebApiResult& result) override;

 private:
  std::string deviceInfo_;
};

/// How the server classes the device's address.
struct BuyChannelIpType {
  static constexpr int None = 0;
  static constexpr int BlackList = 1;
  static constexpr int WhiteList = 2;
  static constexpr int Unknow = 3;
};

struct GranaryResponse : WebApiResult {
  int code = 0;
  std::string error_msg;
  int data = 0;
};

class GranaryWebApi : public ConfigWebApi {
 public:
  using ConfigWebApi::ConfigWebApi;

  /// (0, the class when the server answered code 0, else 0).
  engine::Promise<std::pair<int, int>> GetIpType();

  /// The facts the IP-type request carries, built on first use and kept.
  const engine::Json& Phead();

  std::string SignHeader() override { return "X-Signature"; }
  /// The body as URL-safe DES text, with the builder's headers only.
  void AssembleKilnWebRequest(const WebRequest::Ptr& webRequest, bool retry) override;
  /// "requestTime" in place of "timestamp", then the signature.
  void OnRequestSend(const WebRequest::Ptr& request, std::int64_t timestamp) override;
  void PrepareBuilder(RequestBuilder& builder) override;
  void HandleResp(const RequestBuilder& builder, const WebResponse& response, WebApiResult& result) override;

 private:
  std::optional<engine::Json> phead_;
};

/// The IP-region status codes.
struct IPBelongStatus {
  static constexpr int Timeout = -1;
  static constexpr int WhiteList = 0;
  static constexpr int BlackList = 1;
  static constexpr int Busying = 2;
};

struct IPBelongResponse : WebApiResult {
  bool bOK = false;
  int code = 0;
};

class IPBelongWebApi : public ConfigWebApi {
 public:
  static constexpr float kTimeOut = 3;
  using ConfigWebApi::ConfigWebApi;

  /// (answered, status code); (false, 0) on any failure, a time-out after 3 s included.
  engine::Promise<std::pair<bool, int>> GetIPBelong();

  /// id, ts (seconds) and sign (MD5 of key, seconds and secret) in place of a signature.
  void OnRequestSend(const WebRequest::Ptr& request, std::int64_t timestamp) override;
  /// No query of the template's.
  void PrepareBuilder(RequestBuilder& builder) override;
  void HandleResp(const RequestBuilder& builder, const WebResponse& response, WebApiResult& result) override;
};

}  // namespace NetLayer
