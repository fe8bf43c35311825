#include "engine/base/crypto_providers.h"

#include <openssl/provider.h>

namespace engine {

void EnsureCryptoProviders() {
  // Single DES lives in the legacy provider; the default one holds everything else. Both stay
  // loaded for the life of the process. A function-local static is initialised once, thread-safe.
  static const bool loaded = [] {
    const bool defaults = OSSL_PROVIDER_load(nullptr, "default") != nullptr;
    const bool legacy = OSSL_PROVIDER_load(nullptr, "legacy") != nullptr;
    return defaults && legacy;
  }();
  (void)loaded;
}

}  // namespace engine
