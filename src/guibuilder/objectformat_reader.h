#pragma once

// The object format reader: rebuilds one screen's object tree from the JSON
// value that the writer (objectformat_writer.h) gives, and records each
// object's design-time properties in the screen's ObjectMetadata.
//
// Widget kinds start from the catalogue's default instance, into which the
// stored "Struct" members are written through the field-descriptor tables;
// containers, tabs, scroll, split and graphics start bare. Any JSON shape
// gives an object, the documented default or an error: members of the wrong
// JSON type are skipped, numbers are range-checked before conversion and
// nesting deeper than kMaxRecordDepth records is left out.

#include <nlohmann/json.hpp>
#include <string>

#include "vumo/metadata.h"
#include "vumo/object.h"

namespace tarvex::guibuilder {

// JSON values as read, members in file order.
using Json = nlohmann::ordered_json;

// Records nested deeper than this are not read (their parent gets no child,
// and DecodeResult::tooDeep tells the caller that the tree isn't whole).
inline constexpr int kMaxRecordDepth = 200;

struct DecodeResult {
  vumo::ObjectPtr object;  // none when the record could not be read
  std::string error;       // empty on success
  // Records below kMaxRecordDepth were left out: saving this tree would lose
  // them, so callers refuse it.
  bool tooDeep = false;
};

// The object of one record, its property tables stored in meta (replacing any
// stored for the same object). Runs the catalogue set-up first. An error comes
// without an object, except for graphics, whose object comes with the error of
// its field decoding. Errors of children are not passed up: an unreadable
// child is left out of its parent.
DecodeResult DecodeMap(const Json &m, vumo::ObjectMetadata &meta);

// A new catalogue object for the record's "Type" with its "Struct" written
// into it, or none when the type is missing or unknown. Stores no property
// table. Exposed for tests.
vumo::ObjectPtr decodeWidget(const Json &m);

// Writes each member of a "Struct" into the target's field of the same name;
// gives the noted errors joined by "; " (empty when none). Members that match
// no field, and unreadable dates, are logged and skipped.
std::string decodeFields(vumo::Object &target, const Json &fields);

}  // namespace tarvex::guibuilder
