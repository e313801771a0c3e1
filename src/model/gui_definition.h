#pragma once

// The GUI definition file (<name>.gui.json): one designed window with its
// product block, window settings and screens, each screen an object tree in
// the object format (guibuilder/objectformat_*.h).

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "gocompat/json_writer.h"
#include "platform/error.h"
#include "vumo/metadata.h"
#include "vumo/object.h"

namespace tarvex::model {

// The text of a new window file (200 x 140, one screen without a name)
// before and after its screen's object, as the object format indents it.
QByteArray newWindowHead();
QByteArray newWindowTail();

// The product block: "Tarvex": {"Version": "1"}.
struct TarvexMeta {
  QString Version;
};

struct Screen {
  vumo::ObjectPtr Object;  // root of the screen's object tree
  QString Name;
  // The screen exactly as read, for screens after the first: the studio edits
  // only the first screen, so the others are written back unchanged.
  std::optional<gocompat::JsonValue> original;
};

using ScreenPtr = std::shared_ptr<Screen>;

struct Window {
  TarvexMeta Tarvex;
  vumo::ObjectMetadata Metadata;  // property tables of every screen's objects
  std::vector<ScreenPtr> Screens;
  float Width = 0;   // 0: not set
  float Height = 0;  // 0: not set
  QString Title;     // empty: not set
  bool FixedSize = false;
  bool FullScreen = false;
};

using WindowPtr = std::shared_ptr<Window>;

// JSON nesting deeper than this is refused. A design of the most objects
// deep that opens (guibuilder::kMaxRecordDepth) writes at most four JSON
// levels per object and a few for its innermost fields, so whatever a save
// writes reads back.
inline constexpr int kMaxJsonDepth = 1024;

// Reads the first JSON value of the data (text after it is not read) and
// builds the window. Errors: a syntax error, nesting beyond kMaxJsonDepth, or
// valid JSON of another shape (a top level that is not an object, no
// "Screens" array, a screen or its "Object" that is not an object, a
// "Metadata" that is not an object, a setting of the wrong JSON type), or a
// first screen nested deeper than guibuilder::kMaxRecordDepth objects (it
// couldn't be saved whole). Other errors of the object reader are not
// reported: such a screen keeps what it read, and a screen without an object
// is written back as it was read.
// Screen names are not read; invalid UTF-8 reads as U+FFFD as in Go.
platform::Result<WindowPtr> DecodeWindow(const QByteArray &data);
platform::Result<WindowPtr> DecodeWindow(QIODevice &reader);

// The file text: top-level keys and window settings sorted, screens as
// {"Object", "Name"}, two blanks of indentation, Go's escaping, a final line
// break. Adds an empty property table for objects that had none.
platform::Result<QByteArray> encodeWindowText(Window &window);

// Writes encodeWindowText to the writer; gives the writer's error, if any.
platform::Error EncodeWindow(Window &window, QIODevice &writer);

}  // namespace tarvex::model
