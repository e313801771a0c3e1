#pragma once

#include <QByteArray>
#include <memory>

namespace tarvex::test {

// A key pair made by OpenSSL for one test.
class TestKey {
 public:
  enum class Kind { Ed25519, EcdsaP256 };
  explicit TestKey(Kind kind = Kind::Ed25519);
  ~TestKey();

  // The raw 32-byte Ed25519 public key.
  QByteArray publicRaw() const;
  // The public key in PEM form.
  QByteArray publicPem() const;
  // Ed25519: the 64-byte signature of the message. ECDSA: the DER signature
  // of the SHA-256 digest `message`.
  QByteArray sign(const QByteArray &message) const;

 private:
  Kind kind_;
  std::shared_ptr<void> key_;
};

}  // namespace tarvex::test
