#include "platform/file_names.h"

#include <QTextCodec>

namespace tarvex::platform {

namespace {

constexpr char16_t kEscapeBase = 0xDC00;  // + the byte (0x80..0xFF)

// The length of the UTF-8 sequence that starts with `lead` (0 when it can't
// start one), and whether `next` may follow the lead as its second byte.
int sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

bool validSecond(unsigned char lead, unsigned char next) {
  if ((next & 0xC0) != 0x80) return false;
  if (lead == 0xE0) return next >= 0xA0;  // no overlong forms
  if (lead == 0xED) return next <= 0x9F;  // no surrogates
  if (lead == 0xF0) return next >= 0x90;
  if (lead == 0xF4) return next <= 0x8F;  // nothing past U+10FFFF
  return true;
}

class RoundTripUtf8Codec : public QTextCodec {
 public:
  QByteArray name() const override { return QByteArrayLiteral("UTF-8 (file-system bytes)"); }
  // Not UTF-8's own number: Qt's directory listing then asks the codec
  // whether a name decodes (it always does) instead of dropping names that
  // aren't strict UTF-8.
  int mibEnum() const override { return -2106; }

 protected:
  QString convertToUnicode(const char *in, int length, ConverterState *state) const override {
    QByteArray bytes;
    // A sequence cut at the end of the previous chunk.
    if (state && state->remainingChars > 0) {
      for (int i = 0; i < state->remainingChars; ++i) bytes += static_cast<char>(state->state_data[i]);
      state->remainingChars = 0;
    }
    bytes.append(in, length);
    QString out;
    out.reserve(bytes.size());
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const int n = bytes.size();
    int i = 0;
    while (i < n) {
      const unsigned char lead = p[i];
      const int len = sequenceLength(lead);
      if (len == 1) {
        out += QChar(static_cast<char16_t>(lead));
        ++i;
        continue;
      }
      int have = 0;
      bool ok = len > 0;
      if (ok) {
        for (have = 1; have < len && i + have < n; ++have) {
          const bool good = have == 1 ? validSecond(lead, p[i + 1]) : (p[i + have] & 0xC0) == 0x80;
          if (!good) {
            ok = false;
            break;
          }
        }
      }
      if (ok && have < len) {
        // Cut short by the end of the input: keep it for the next chunk.
        if (state && !(state->flags & ConvertInvalidToNull) && len - 1 <= 3) {
          for (int k = 0; k < have; ++k) state->state_data[k] = p[i + k];
          state->remainingChars = have;
          return out;
        }
        ok = false;
        have = 1;
      }
      if (!ok) {
        out += QChar(static_cast<char16_t>(kEscapeBase + lead));
        ++i;
        continue;
      }
      char32_t rune = lead & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
      for (int k = 1; k < len; ++k) rune = (rune << 6) | (p[i + k] & 0x3F);
      if (rune > 0xFFFF) {
        out += QChar(QChar::highSurrogate(rune));
        out += QChar(QChar::lowSurrogate(rune));
      } else {
        out += QChar(static_cast<char16_t>(rune));
      }
      i += len;
    }
    return out;
  }

  QByteArray convertFromUnicode(const QChar *in, int length, ConverterState *state) const override {
    QByteArray out;
    out.reserve(length * 3);
    int i = 0;
    // A high surrogate left at the end of the previous chunk.
    char16_t pendingHigh = 0;
    if (state && state->remainingChars > 0) {
      pendingHigh = static_cast<char16_t>(state->state_data[0]);
      state->remainingChars = 0;
    }
    auto append = [&out](char32_t r) {
      if (r < 0x80) {
        out += static_cast<char>(r);
      } else if (r < 0x800) {
        out += static_cast<char>(0xC0 | (r >> 6));
        out += static_cast<char>(0x80 | (r & 0x3F));
      } else if (r < 0x10000) {
        out += static_cast<char>(0xE0 | (r >> 12));
        out += static_cast<char>(0x80 | ((r >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (r & 0x3F));
      } else {
        out += static_cast<char>(0xF0 | (r >> 18));
        out += static_cast<char>(0x80 | ((r >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((r >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (r & 0x3F));
      }
    };
    auto lone = [&](char16_t u) {
      if (u >= kEscapeBase + 0x80 && u <= kEscapeBase + 0xFF) {
        out += static_cast<char>(u - kEscapeBase);  // an escaped byte
      } else {
        out += state && (state->flags & ConvertInvalidToNull) ? '\0' : '?';
        if (state) ++state->invalidChars;
      }
    };
    while (i < length || pendingHigh) {
      char16_t u;
      if (pendingHigh) {
        u = pendingHigh;
        pendingHigh = 0;
      } else {
        u = in[i++].unicode();
      }
      if (QChar::isHighSurrogate(u)) {
        if (i < length && QChar::isLowSurrogate(in[i].unicode())) {
          append(QChar::surrogateToUcs4(u, in[i].unicode()));
          ++i;
        } else if (i == length && state) {
          state->state_data[0] = u;
          state->remainingChars = 1;
          break;
        } else {
          lone(u);
        }
      } else if (QChar::isLowSurrogate(u)) {
        lone(u);
      } else {
        append(u);
      }
    }
    return out;
  }
};

}  // namespace

void installFileNameCodec() {
  // QTextCodec keeps every codec made for the rest of the run.
  static QTextCodec *codec = new RoundTripUtf8Codec;
  QTextCodec::setCodecForLocale(codec);
}

QString decodeFileName(const QByteArray &bytes) {
  installFileNameCodec();
  return QString::fromLocal8Bit(bytes);
}

QByteArray encodeFileName(const QString &name) {
  installFileNameCodec();
  return name.toLocal8Bit();
}

}  // namespace tarvex::platform

// Loaded with the library, before main and before any name is read.
static void tarvexInstallFileNameCodec() { tarvex::platform::installFileNameCodec(); }
Q_CONSTRUCTOR_FUNCTION(tarvexInstallFileNameCodec)
