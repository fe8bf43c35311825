#pragma once
// OpenSSL's providers, loaded once before any digest or cipher runs. Loading a provider switches off
// the implicit default one until it is loaded explicitly too, so a fetch on another thread in the
// meantime (an HMAC's digest, say) finds no implementation and fails. Every crypto entry point of
// this module calls this first; the first call loads both and the others wait for it.
namespace engine {

void EnsureCryptoProviders();

}  // namespace engine
