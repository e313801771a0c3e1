#pragma once

// The toolkit object model in one include:
//   kind.h      object kinds and type strings
//   enums.h     enumerations with the toolkit's values
//   values.h    colours, addresses, text styles, icons, dates, rich text, items
//   object.h    Object and one class per kind, layouts as data, identity
//   fields.h    the field-descriptor tables (read and write every field by name)
//   metadata.h  ObjectProperties and ObjectMetadata
//   tree.h      walking, searching and deep-copying object trees
//   convert.h   checked number conversions
//   theme_names.h  theme colour and size names

#include "vumo/convert.h"
#include "vumo/enums.h"
#include "vumo/fields.h"
#include "vumo/kind.h"
#include "vumo/metadata.h"
#include "vumo/object.h"
#include "vumo/theme_names.h"
#include "vumo/tree.h"
#include "vumo/values.h"
