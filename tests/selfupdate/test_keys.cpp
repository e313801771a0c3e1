/*
 * Test key pairs generated with OpenSSL. The EVP_PKEY is held in a type-erased shared_ptr whose
 * deleter frees it, so copies of a TestKey share one key. sign() branches on the kind: Ed25519
 * signs the whole message in one step, while ECDSA signs the given bytes as an already computed
 * digest.
 */
#include "test_keys.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <stdexcept>

namespace tarvex::test {

namespace {
// Casts the type-erased holder back to the OpenSSL key it holds.
EVP_PKEY *pk(const std::shared_ptr<void> &k) { return static_cast<EVP_PKEY *>(k.get()); }
}  // namespace

TestKey::TestKey(Kind kind) : kind_(kind) {
  EVP_PKEY *k = kind == Kind::Ed25519 ? EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519")
                                      : EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
  if (!k) throw std::runtime_error("key generation failed");
  // The deleter runs when the last TestKey sharing the key goes away.
  key_ = std::shared_ptr<void>(k, [](void *p) { EVP_PKEY_free(static_cast<EVP_PKEY *>(p)); });
}

TestKey::~TestKey() = default;

QByteArray TestKey::publicRaw() const {
  // Ed25519 public keys are 32 bytes, which is the size this buffer and the result have.
  QByteArray raw(32, '\0');
  size_t size = 32;
  EVP_PKEY_get_raw_public_key(pk(key_), reinterpret_cast<unsigned char *>(raw.data()), &size);
  return raw;
}

QByteArray TestKey::publicPem() const {
  BIO *bio = BIO_new(BIO_s_mem());
  PEM_write_bio_PUBKEY(bio, pk(key_));
  char *data = nullptr;
  const long size = BIO_get_mem_data(bio, &data);
  // The bytes are copied out before BIO_free, because `data` points into the BIO's own memory.
  QByteArray pem(data, int(size));
  BIO_free(bio);
  return pem;
}

QByteArray TestKey::sign(const QByteArray &message) const {
  if (kind_ == Kind::Ed25519) {
    EVP_MD_CTX *ctx = EVP_MD_CTX_new();
    QByteArray sig(64, '\0');
    size_t size = 64;
    // Ed25519 takes no digest type, hence the null arguments, and the message is signed as it is.
    EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, pk(key_));
    EVP_DigestSign(ctx, reinterpret_cast<unsigned char *>(sig.data()), &size,
                   reinterpret_cast<const unsigned char *>(message.constData()), size_t(message.size()));
    EVP_MD_CTX_free(ctx);
    return sig;
  }
  EVP_PKEY_CTX *ctx = EVP_PKEY_CTX_new(pk(key_), nullptr);
  EVP_PKEY_sign_init(ctx);
  size_t size = 0;
  const auto *digest = reinterpret_cast<const unsigned char *>(message.constData());
  // The first call, with no buffer, returns the largest possible signature size. DER ECDSA
  // signatures vary in length, so the buffer is shrunk to the real size afterwards.
  EVP_PKEY_sign(ctx, nullptr, &size, digest, size_t(message.size()));
  QByteArray sig(int(size), '\0');
  EVP_PKEY_sign(ctx, reinterpret_cast<unsigned char *>(sig.data()), &size, digest, size_t(message.size()));
  sig.resize(int(size));
  EVP_PKEY_CTX_free(ctx);
  return sig;
}

}  // namespace tarvex::test
