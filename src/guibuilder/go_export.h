#pragma once

// The Go code generator: one screen's object tree and its ObjectMetadata
// become the Go file that builds the same tree in the generated app, a struct
// with a field per named widget or container, its constructor and makeUI.
//
// The GUI editor's save writes a screen's code file like this (it then
// appends its own makeWindow method, whose receiver is guiStructName(name),
// go_names.h):
//
//   auto writer = storage::Writer::open(codeFile);
//   GoExport r = ExportGo(*root, metadata, "main", writer.value()->device());
//   if (r.error) return r.error;            // nothing usable was written
//   if (r.formatError) tellUser(...);       // written, but unformatted
//
// The toolkit's import path is a parameter whose default is the build
// setting TARVEX_TOOLKIT_MODULE.

#include <QIODevice>
#include <string>
#include <string_view>
#include <vector>

#include "guibuilder/go_format.h"
#include "guibuilder/go_names.h"
#include "platform/error.h"
#include "vumo/metadata.h"
#include "vumo/object.h"

namespace tarvex::guibuilder {

// The Go import path of the toolkit's root package.
inline constexpr std::string_view kToolkitModule = TARVEX_TOOLKIT_MODULE;

struct GoCode {
  std::string text;
  // gofmt was missing or rejected the text, which is then the unformatted one
  // (also logged as "Failed to format GUI code").
  platform::Error formatError;
};

struct GoExport {
  platform::Error error;        // the writer failed
  platform::Error formatError;  // as GoCode::formatError; the unformatted code was written
};

// Runs the catalogue set-up, builds the file for the root and writes it to
// `out` in one write. `formatter` null writes the text unformatted; toolkit
// packages are imported under `toolkitModule`.
GoExport ExportGo(const vumo::Object &root, const vumo::ObjectMetadata &meta, std::string_view name,
                  QIODevice &out, GoFormatter *formatter = &defaultGoFormatter(),
                  std::string_view toolkitModule = kToolkitModule);

// The text that ExportGo writes, for a caller that wants it in memory.
GoCode exportGoText(const vumo::Object &root, const vumo::ObjectMetadata &meta, std::string_view name,
                    GoFormatter *formatter = &defaultGoFormatter(), std::string_view toolkitModule = kToolkitModule);

// The file text for the packages (packagesRequired) and field lines
// (varsRequired) of the root. `formatter` null gives the unformatted text.
GoCode exportCode(const std::vector<std::string> &packages, const std::vector<std::string> &vars,
                  const vumo::Object &root, const vumo::ObjectMetadata &meta, std::string_view name,
                  GoFormatter *formatter = &defaultGoFormatter(), std::string_view toolkitModule = kToolkitModule);

// The packages the object's code needs besides the toolkit root, in order
// without repeats: short toolkit package names and "fmt", "net/url",
// "image/color".
std::vector<std::string> packagesRequired(const vumo::Object &obj, const vumo::ObjectMetadata &meta);

// The entry's Packages, else "widget" for a widget, else none.
std::vector<std::string> packagesRequiredForWidget(const vumo::Object &obj);

// The struct's field lines ("weight *widget.Entry") of the object and those
// below it, in tree order. A name that can't be a field (see fieldNameProblem)
// or that an earlier object took gets no line, and a line in the error log;
// that object is written inline.
std::vector<std::string> varsRequired(const vumo::Object &obj, const vumo::ObjectMetadata &meta);

}  // namespace tarvex::guibuilder
