#pragma once

#include <QByteArray>
#include <memory>

#include "platform/error.h"

namespace tarvex::selfupdate {

// Hash function identifiers, numbered as Go's crypto.Hash; 0 means the default.
enum class Hash : int {
  Default = 0,
  MD4 = 1,
  MD5 = 2,
  SHA1 = 3,
  SHA224 = 4,
  SHA256 = 5,
  SHA384 = 6,
  SHA512 = 7,
  MD5SHA1 = 8,
  RIPEMD160 = 9,
  SHA3_224 = 10,
  SHA3_256 = 11,
  SHA3_384 = 12,
  SHA3_512 = 13,
  SHA512_224 = 14,
  SHA512_256 = 15,
  BLAKE2s_256 = 16,
  BLAKE2b_256 = 17,
  BLAKE2b_384 = 18,
  BLAKE2b_512 = 19,
};

// The digest of `data`, or "requested hash function not available".
platform::Result<QByteArray> digest(Hash hash, const QByteArray &data);

// A public key: a raw Ed25519 key, or any key that OpenSSL reads (an ECDSA
// key for the ECDSA verifier). Copies share the key.
class PublicKey {
 public:
  PublicKey() = default;
  // A 32-byte Ed25519 key.
  static platform::Result<PublicKey> ed25519(const QByteArray &raw);
  // A key in PEM form ("-----BEGIN PUBLIC KEY-----").
  static platform::Result<PublicKey> fromPem(const QByteArray &pem);

  bool isNull() const { return !key_; }
  bool isEd25519() const;
  bool isEcdsa() const;
  // OpenSSL's key (EVP_PKEY).
  void *handle() const { return key_.get(); }

 private:
  std::shared_ptr<void> key_;
};

// Plain Ed25519 verification of `signature` over the whole of `message`.
bool verifyEd25519(const PublicKey &key, const QByteArray &message, const QByteArray &signature);

// Refuses an Ed25519 key that can't serve to check updates: all zeros, or an
// encoding of a point of small order, which would let forged signatures pass.
platform::Error checkUpdateKey(const QByteArray &raw);

// Checks a signature over a digest.
class Verifier {
 public:
  virtual ~Verifier() = default;
  virtual platform::Error VerifySignature(const QByteArray &digest, const QByteArray &signature, Hash hash,
                                          const PublicKey &key) = 0;
};

// The ECDSA verifier: the key must be an ECDSA key ("not a valid ECDSA public
// key"); the signature is the DER sequence of R and S (a parse failure is
// returned as it is); a failed check gives "failed to verify ecsda signature".
std::shared_ptr<Verifier> NewECDSAVerifier();

}  // namespace tarvex::selfupdate
