/*
 * Wraps OpenSSL for update checks. It computes digests chosen by Go-numbered hash identifiers and
 * holds keys as a shared EVP_PKEY. It verifies Ed25519 signatures over whole messages, screens raw
 * Ed25519 update keys before use, and checks ECDSA signatures over digests through the Verifier
 * interface. Keys come from PublicKey::ed25519 or fromPem and are then passed to verifyEd25519 or
 * a Verifier. Each operation clears the OpenSSL error queue, so a stale error never shows up in a
 * later message from openSslError.
 */
#include "selfupdate/verify.h"

#include <openssl/ec.h>
#include <openssl/ecdsa.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <array>
#include <cstdint>

namespace tarvex::selfupdate {

namespace {

// Casts the opaque handle back; it is null for a default-constructed key.
EVP_PKEY *pkey(const PublicKey &key) { return static_cast<EVP_PKEY *>(key.handle()); }

// Reports the earliest queued error and drops the rest of the queue; the fallback is used only
// when the queue is empty.
QString openSslError(const QString &fallback) {
  const unsigned long code = ERR_get_error();
  ERR_clear_error();
  if (!code) return fallback;
  char text[256];
  // A long message is cut to fit the 256-byte buffer and stays null-terminated.
  ERR_error_string_n(code, text, sizeof text);
  return QString::fromLatin1(text);
}

// Maps identifiers to OpenSSL fetch names, with Default meaning SHA-256. A null result makes
// digest report "requested hash function not available".
const char *digestName(Hash hash) {
  switch (hash) {
    case Hash::MD4: return "MD4";
    case Hash::MD5: return "MD5";
    case Hash::SHA1: return "SHA1";
    case Hash::SHA224: return "SHA224";
    case Hash::Default:
    case Hash::SHA256: return "SHA256";
    case Hash::SHA384: return "SHA384";
    case Hash::SHA512: return "SHA512";
    case Hash::MD5SHA1: return "MD5-SHA1";
    case Hash::RIPEMD160: return "RIPEMD160";
    case Hash::SHA3_224: return "SHA3-224";
    case Hash::SHA3_256: return "SHA3-256";
    case Hash::SHA3_384: return "SHA3-384";
    case Hash::SHA3_512: return "SHA3-512";
    case Hash::SHA512_224: return "SHA512-224";
    case Hash::SHA512_256: return "SHA512-256";
    case Hash::BLAKE2s_256: return "BLAKE2S-256";
    case Hash::BLAKE2b_512: return "BLAKE2B-512";
    case Hash::BLAKE2b_256:
    case Hash::BLAKE2b_384:
      return nullptr;  // OpenSSL has no fixed 256- and 384-bit BLAKE2b
  }
  // Reached only by values outside the enum, such as an int cast to Hash.
  return nullptr;
}

// The encodings of the eight points of small order on the Ed25519 curve
// (y = 0, 1, -1 and the four of order 8), plus y = p and y = p + 1, which
// some decoders reduce to 0 and 1. The sign bit (the top bit of the last
// byte) is ignored when comparing.
constexpr std::array<std::array<std::uint8_t, 32>, 7> kSmallOrder{{
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
     0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
     0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {0x26, 0xe8, 0x95, 0x8f, 0xc2, 0xb2, 0x27, 0xb0, 0x45, 0xc3, 0xf4, 0x89, 0xf2, 0xef, 0x98, 0xf0,
     0xd5, 0xdf, 0xac, 0x05, 0xd3, 0xc6, 0x33, 0x39, 0xb1, 0x38, 0x02, 0x88, 0x6d, 0x53, 0xfc, 0x05},
    {0xc7, 0x17, 0x6a, 0x70, 0x3d, 0x4d, 0xd8, 0x4f, 0xba, 0x3c, 0x0b, 0x76, 0x0d, 0x10, 0x67, 0x0f,
     0x2a, 0x20, 0x53, 0xfa, 0x2c, 0x39, 0xcc, 0xc6, 0x4e, 0xc7, 0xfd, 0x77, 0x92, 0xac, 0x03, 0x7a},
    {0xec, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
     0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x7f},
    {0xed, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
     0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x7f},
    {0xee, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
     0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x7f},
}};

class EcdsaVerifier : public Verifier {
 public:
  platform::Error VerifySignature(const QByteArray &digest, const QByteArray &signature, Hash,
                                  const PublicKey &key) override {
    // Checked before any OpenSSL call, which also rejects a null key.
    if (!key.isEcdsa()) return platform::Error(QStringLiteral("not a valid ECDSA public key"));
    // The signature must be exactly one DER sequence of two integers.
    const auto *p = reinterpret_cast<const unsigned char *>(signature.constData());
    // d2i_ECDSA_SIG moves p past the bytes it consumed. The parsed object only proves the DER is
    // well formed, so it is freed at once.
    ECDSA_SIG *parsed = d2i_ECDSA_SIG(nullptr, &p, long(signature.size()));
    if (!parsed) return platform::Error(openSslError(QStringLiteral("asn1: syntax error: sequence truncated")));
    ECDSA_SIG_free(parsed);
    // Any bytes left after the sequence fail the check. For example, one extra byte after a valid
    // sequence leaves p one short of the end.
    if (p != reinterpret_cast<const unsigned char *>(signature.constData()) + signature.size()) {
      return platform::Error(QStringLiteral("asn1: syntax error: trailing data"));
    }
    // The unique_ptr frees the context on every return path.
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new(pkey(key), nullptr),
                                                                    EVP_PKEY_CTX_free);
    // EVP_PKEY_verify takes the digest as it is and does not hash it again; the full DER signature
    // is what gets checked.
    const bool ok = ctx && EVP_PKEY_verify_init(ctx.get()) == 1 &&
                    EVP_PKEY_verify(ctx.get(), reinterpret_cast<const unsigned char *>(signature.constData()),
                                    size_t(signature.size()),
                                    reinterpret_cast<const unsigned char *>(digest.constData()),
                                    size_t(digest.size())) == 1;
    // Clears the errors from a failed check so they never reach a later openSslError.
    ERR_clear_error();
    if (!ok) return platform::Error(QStringLiteral("failed to verify ecsda signature"));
    return {};
  }
};

}  // namespace

platform::Result<QByteArray> digest(Hash hash, const QByteArray &data) {
  const char *name = digestName(hash);
  // The fetch uses the default library context; an algorithm that the loaded providers lack gives
  // null and the same "not available" error.
  EVP_MD *md = name ? EVP_MD_fetch(nullptr, name, nullptr) : nullptr;
  if (!md) {
    ERR_clear_error();
    return platform::Error(QStringLiteral("requested hash function not available"));
  }
  // Sized for the largest digest, then shrunk to the real length, for example 32 bytes for
  // SHA-256.
  QByteArray out(EVP_MAX_MD_SIZE, '\0');
  unsigned int size = 0;
  const bool ok = EVP_Digest(data.constData(), size_t(data.size()), reinterpret_cast<unsigned char *>(out.data()),
                             &size, md, nullptr) == 1;
  // Freed before ok is tested, so the failure path does not hold the method.
  EVP_MD_free(md);
  if (!ok) return platform::Error(openSslError(QStringLiteral("digest failed")));
  out.resize(int(size));
  return out;
}

platform::Result<PublicKey> PublicKey::ed25519(const QByteArray &raw) {
  // The length is checked before OpenSSL sees the bytes, so the message can give the actual size.
  if (raw.size() != 32) return platform::Error(QStringLiteral("an Ed25519 public key is 32 bytes, not %1").arg(raw.size()));
  EVP_PKEY *k = EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                            reinterpret_cast<const unsigned char *>(raw.constData()), 32);
  if (!k) return platform::Error(openSslError(QStringLiteral("invalid Ed25519 public key")));
  PublicKey key;
  // The deleter frees the EVP_PKEY when the last copy of the key goes away.
  key.key_ = std::shared_ptr<void>(k, [](void *p) { EVP_PKEY_free(static_cast<EVP_PKEY *>(p)); });
  return key;
}

platform::Result<PublicKey> PublicKey::fromPem(const QByteArray &pem) {
  std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.constData(), int(pem.size())), BIO_free);
  // Reads a PEM "PUBLIC KEY" block of any algorithm; the caller checks the type with isEd25519 or
  // isEcdsa.
  EVP_PKEY *k = bio ? PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr) : nullptr;
  if (!k) return platform::Error(openSslError(QStringLiteral("invalid public key")));
  PublicKey key;
  key.key_ = std::shared_ptr<void>(k, [](void *p) { EVP_PKEY_free(static_cast<EVP_PKEY *>(p)); });
  return key;
}

// A null key is neither type.
bool PublicKey::isEd25519() const { return key_ && EVP_PKEY_get_id(pkey(*this)) == EVP_PKEY_ED25519; }
bool PublicKey::isEcdsa() const { return key_ && EVP_PKEY_get_id(pkey(*this)) == EVP_PKEY_EC; }

bool verifyEd25519(const PublicKey &key, const QByteArray &message, const QByteArray &signature) {
  // Ed25519 signatures are 64 bytes; any other size fails without calling OpenSSL.
  if (!key.isEd25519() || signature.size() != 64) return false;
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  // Ed25519 needs a null digest type and the one-shot EVP_DigestVerify over the whole message.
  const bool ok = ctx && EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, pkey(key)) == 1 &&
                  EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char *>(signature.constData()),
                                   size_t(signature.size()), reinterpret_cast<const unsigned char *>(message.constData()),
                                   size_t(message.size())) == 1;
  ERR_clear_error();
  return ok;
}

platform::Error checkUpdateKey(const QByteArray &raw) {
  if (raw.size() != 32) return platform::Error(QStringLiteral("the update public key must be 32 bytes, not %1").arg(raw.size()));
  // Counting 32 zero bytes means every byte is zero.
  if (raw.count('\0') == 32) return platform::Error(QStringLiteral("the update public key is all zeros"));
  const auto *b = reinterpret_cast<const std::uint8_t *>(raw.constData());
  for (const auto &bad : kSmallOrder) {
    std::uint8_t diff = 0;
    // Differences are ORed over the first 31 bytes with no early exit. The last byte is masked
    // with 0x7f, so the sign bit does not matter.
    for (int i = 0; i < 31; ++i) diff |= std::uint8_t(b[i] ^ bad[size_t(i)]);
    diff |= std::uint8_t((b[31] & 0x7f) ^ bad[31]);
    // Zero means the key matched this table entry.
    if (diff == 0) {
      return platform::Error(QStringLiteral("the update public key is a point of small order, which can't check signatures"));
    }
  }
  // The key is parsed only so that OpenSSL rejects an invalid encoding; the parsed key is then
  // dropped.
  const platform::Result<PublicKey> key = PublicKey::ed25519(raw);
  if (!key.ok()) return key.error();
  return {};
}

// Each call returns a new verifier, which holds no state.
std::shared_ptr<Verifier> NewECDSAVerifier() { return std::make_shared<EcdsaVerifier>(); }

}  // namespace tarvex::selfupdate
