#pragma once
// A config client whose JSON bodies travel as URL-safe Base64 of their DES ciphertext, signed in
// "X-Signature", and whose replies are DES ciphertext read as a common response. The advert-module
// and review-state clients speak it.
#include <string>

#include "net/core/config_web_api.h"

namespace NetLayer {

/// A config client speaking enciphered JSON (see the file's head).
class DesJsonWebApi : public ConfigWebApi {
 public:
  using ConfigWebApi::ConfigWebApi;

  /// The Base64 key form of the row's desKey, worked out once and kept.
  engine::Bytes DesKey() override;
  std::string SignHeader() override { return "X-Signature"; }
  /// The body as the UTF-8 bytes of URL-safe Base64 DES text; the rest as the template does.
  void AssembleKilnWebRequest(const WebRequest::Ptr& webRequest, bool retry) override;
  /// The JSON and crypto headers, api_key only (the device goes in the body), and the body as JSON text.
  void PrepareBuilder(RequestBuilder& builder) override;
  /// Reads a common response; other result kinds are left as they are.
  void HandleResp(const RequestBuilder& builder, const WebResponse& response, WebApiResult& result) override;
};

}  // namespace NetLayer
