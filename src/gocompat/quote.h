#pragma once

// Go string literals: strconv.Quote, which is also what %q and %#v print for a string.

#include <string>
#include <string_view>

namespace tarvex::gocompat {

// strconv.Quote: a double-quoted Go literal. `"` and `\` are backslashed;
// \a \b \f \n \r \t \v by name; other control characters and bytes of invalid
// UTF-8 as \xNN; non-printable runes as \uNNNN or \UNNNNNNNN; printable
// runes (strconv.IsPrint) unchanged.
std::string quote(std::string_view s);

// Appends quote(s) to `out`.
void appendQuote(std::string &out, std::string_view s);

// strconv.CanBackquote: true when `s` can stand unchanged in a back-quoted raw
// literal (valid UTF-8, no back quote, no BOM, no control character but tab).
bool canBackquote(std::string_view s);

// A Go literal for `s`: back-quoted when canBackquote(s), otherwise quote(s).
// This is %#q.
std::string quoteBackquoteIfPossible(std::string_view s);

}  // namespace tarvex::gocompat
