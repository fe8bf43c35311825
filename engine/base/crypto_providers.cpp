#include "engine/base/crypto_providers.h"

#include <openssl/provider.h>

namespace engine {
namespace {

// Holds both providers for the life of the process and hands them back at exit, so OpenSSL's own
// clean-up frees what loading them took.
class LoadedProviders {
 public:
  LoadedProviders()
      : defaults_(OSSL_PROVIDER_load(nullptr, "default")), legacy_(OSSL_PROVIDER_load(nullptr, "legacy")) {}
  ~LoadedProviders() {
    if (legacy_ != nullptr) OSSL_PROVIDER_unload(legacy_);
    if (defaults_ != nullptr) OSSL_PROVIDER_unload(defaults_);
  }
  LoadedProviders(const LoadedProviders&) = delete;
  LoadedProviders& operator=(const LoadedProviders&) = delete;

 private:
  OSSL_PROVIDER* defaults_;
  OSSL_PROVIDER* legacy_;
};

}  // namespace

void EnsureCryptoProviders() {
  // Single DES lives in the legacy provider; the default one holds everything else. A
  // function-local static is initialised once, thread-safe.
  static const LoadedProviders providers;
}

}  // namespace engine
