#pragma once

#include <QString>

namespace tarvex::selfupdate {

// The data of the download address template.
struct PlatformNames {
  QString OS;          // the operating system as Go spells it: "linux", "darwin", "windows"
  QString Arch;        // the processor architecture as Go spells it: "amd64", "arm64", "386"
  QString Ext;         // the executable file-name extension: ".exe" on Windows, else empty
  QString Executable;  // the running executable's file name
};

// The names of this build and process. Executable is the last element of the
// running executable's real path, or of the program's first argument when
// that path can't be found.
PlatformNames currentPlatform();

// Expands a text template with the fields {{.OS}}, {{.Arch}}, {{.Ext}} and
// {{.Executable}} (spaces and the trim markers "{{- " and " -}}" allowed,
// comments skipped). A template that doesn't parse or names anything else
// comes back unchanged.
QString expandURLTemplate(const QString &templ, const PlatformNames &data);

// The template filled in with currentPlatform().
QString replaceURLTemplate(const QString &templ);

}  // namespace tarvex::selfupdate
