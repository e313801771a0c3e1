#pragma once

// File names as the file system's own bytes. Qt turns names into text with
// the locale's codec, and its UTF-8 codec turns bytes that aren't UTF-8 into
// U+FFFD (and its directory listing drops such names), so a folder named with
// a byte such as 0xFF could be neither listed nor opened. The codec installed
// here reads UTF-8 and keeps each byte that isn't UTF-8 as the lone surrogate
// U+DC80..U+DCFF, which it writes back as that byte: every name round-trips.
//
// It is installed as the locale's codec when the platform library is loaded
// (before main), so every QFile, QDir, QFileInfo, QProcess argument and
// QString::fromLocal8Bit uses it.

#include <QByteArray>
#include <QString>

namespace tarvex::platform {

// Installs the codec as the locale's codec (again, when something replaced it).
void installFileNameCodec();

// The name's text, and the name's bytes, by that codec.
QString decodeFileName(const QByteArray &bytes);
QByteArray encodeFileName(const QString &name);

}  // namespace tarvex::platform
