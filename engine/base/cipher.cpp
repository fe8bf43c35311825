/*
 * Checks key, IV and input lengths, then puts the data through Run, one OpenSSL routine that
 * serves both ciphers in both directions. The checks must come before Run, because OpenSSL gets
 * bare key and IV pointers and reads as many bytes as the cipher needs. Calls share only the DES
 * cipher, fetched once.
 */
#include "engine/base/cipher.h"

#include <openssl/evp.h>
#include <memory>

#include "engine/base/crypto_providers.h"

namespace engine {
namespace {

struct CipherContextDeleter {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

// Fetched once and kept for the life of the process.
const EVP_CIPHER* DesEcb() {
  // The providers must be loaded before the fetch, since the static would keep a null result and
  // every later DES call would fail.
  static const EVP_CIPHER* cipher = [] {
    EnsureCryptoProviders();
    return EVP_CIPHER_fetch(nullptr, "DES-ECB", nullptr);
  }();
  return cipher;
}

Result<Bytes> Run(const EVP_CIPHER* cipher, bool encrypt, bool padding, BytesView input, BytesView key,
                  BytesView iv) {
  EnsureCryptoProviders();
  if (cipher == nullptr) return Fail("cipher not available in this OpenSSL");
  std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter> context(EVP_CIPHER_CTX_new());
  if (!context ||
      EVP_CipherInit_ex2(context.get(), cipher, key.data(), iv.empty() ? nullptr : iv.data(), encrypt ? 1 : 0,
                         nullptr) != 1) {
    return Fail("cipher set-up failed");
  }
  // OpenSSL pads by default; left on, AES encryption would add a block to whole-block input.
  EVP_CIPHER_CTX_set_padding(context.get(), padding ? 1 : 0);
  // The spare block holds the padding: 8 plain bytes under DES become 16.
  Bytes out(input.size() + static_cast<size_t>(EVP_CIPHER_CTX_get_block_size(context.get())));
  int written = 0;
  int last = 0;
  if (EVP_CipherUpdate(context.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) != 1 ||
      EVP_CipherFinal_ex(context.get(), out.data() + written, &last) != 1) {
    return Fail(encrypt ? "encryption failed" : "decryption failed: bad length or padding");
  }
  out.resize(static_cast<size_t>(written + last));
  return out;
}

Result<Bytes> RunAes(bool encrypt, BytesView input, BytesView key, BytesView iv) {
  if (key.size() != 32) return Fail("AES-256 needs a 32-byte key");
  if (iv.size() != 16) return Fail("AES-CBC needs a 16-byte IV");
  if (input.size() % 16 != 0) return Fail("AES-CBC without padding needs whole 16-byte blocks");
  return Run(EVP_aes_256_cbc(), encrypt, false, input, key, iv);
}

}  // namespace

Result<Bytes> DesEcbEncrypt(BytesView plain, BytesView key) {
  if (key.size() != 8) return Fail("DES needs an 8-byte key");
  return Run(DesEcb(), true, true, plain, key, {});
}

Result<Bytes> DesEcbDecrypt(BytesView cipher, BytesView key) {
  if (key.size() != 8) return Fail("DES needs an 8-byte key");
  // PKCS7 always adds at least one byte, so even an empty text enciphers to 8 bytes and empty
  // input cannot be valid.
  if (cipher.empty() || cipher.size() % 8 != 0) return Fail("DES cipher text must be whole 8-byte blocks");
  return Run(DesEcb(), false, true, cipher, key, {});
}

Result<Bytes> Aes256CbcEncrypt(BytesView plain, BytesView key, BytesView iv) { return RunAes(true, plain, key, iv); }

Result<Bytes> Aes256CbcDecrypt(BytesView cipher, BytesView key, BytesView iv) {
  return RunAes(false, cipher, key, iv);
}

Bytes ZeroPad(BytesView data, size_t blockSize) {
  Bytes out(data.begin(), data.end());
  // 20 bytes with a block size of 16 grow to (20 / 16 + 1) * 16 = 32; a block size of 0 leaves the
  // data unchanged.
  if (blockSize > 0 && out.size() % blockSize != 0) out.resize((out.size() / blockSize + 1) * blockSize, 0);
  return out;
}

}  // namespace engine
