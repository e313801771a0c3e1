/*
 * Parses and prints URLs the way Go's net/url does. parse rejects control bytes, then splits off
 * the scheme, the query and the authority in that order; parseAuthority and parseHost validate and
 * unescape the userinfo and host. setPath and setFragment store the decoded text, plus a raw form
 * only when default escaping would not reproduce the input. All escaping is driven by one Encoding
 * mode whose rules live in shouldEscape. toString prefers the stored raw forms through escapedPath
 * and escapedFragment, and parseUrl cuts off the fragment at the first '#' before parsing the
 * rest.
 */
#include "gocompat/url.h"

#include <algorithm>

#include "gocompat/go_syntax.h"
#include "gocompat/quote.h"

namespace tarvex::gocompat {
namespace {

// Selects the escaping rules in shouldEscape and the extra checks that unescape applies.
enum class Encoding { Path = 1, PathSegment, Host, Zone, UserPassword, QueryComponent, Fragment };

constexpr char kUpperHex[] = "0123456789ABCDEF";

bool ishex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

unsigned char unhex(char c) {
  if (c >= '0' && c <= '9') return static_cast<unsigned char>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<unsigned char>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<unsigned char>(c - 'A' + 10);
  return 0;
}

// Letters and digits are never escaped, and for Host and Zone a set of sub-delimiters, brackets
// and quote characters is also left alone before the common rules apply. For example, ':' stays
// literal in Host but is escaped under UserPassword, and '/' stays literal in Path but becomes %2F
// in PathSegment.
bool shouldEscape(unsigned char c, Encoding mode) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return false;
  if (mode == Encoding::Host || mode == Encoding::Zone) {
    switch (c) {
      case '!': case '$': case '&': case '\'': case '(': case ')': case '*': case '+': case ',': case ';':
      case '=': case ':': case '[': case ']': case '<': case '>': case '"':
        return false;
      default: break;
    }
  }
  switch (c) {
    case '-': case '_': case '.': case '~':
      return false;
    // Each mode escapes only its own subset of these reserved characters. Host and Zone fall
    // through to the final return, so '/', '?' and '@' are escaped for them.
    case '$': case '&': case '+': case ',': case '/': case ':': case ';': case '=': case '?': case '@':
      switch (mode) {
        case Encoding::Path: return c == '?';
        case Encoding::PathSegment: return c == '/' || c == ';' || c == ',' || c == '?';
        case Encoding::UserPassword: return c == '@' || c == '/' || c == '?' || c == ':';
        case Encoding::QueryComponent: return true;
        case Encoding::Fragment: return false;
        default: break;
      }
      break;
    default: break;
  }
  // Fragment also keeps these four marks. Every other byte reaching here, including the space and
  // all bytes at or above 0x80, is escaped in every mode.
  if (mode == Encoding::Fragment) {
    switch (c) {
      case '!': case '(': case ')': case '*': return false;
      default: break;
    }
  }
  return true;
}

// Works in two passes. The first validates every escape and counts them without building output,
// so a failure returns nullopt with error set; the second decodes. Only QueryComponent turns '+'
// into a space.
std::optional<std::string> unescape(std::string_view s, Encoding mode, std::string &error) {
  std::size_t n = 0;
  bool hasPlus = false;
  for (std::size_t i = 0; i < s.size();) {
    switch (s[i]) {
      case '%': {
        ++n;
        // A '%' needs two hex digits after it. At the end of input the quoted snippet is whatever
        // remains, so a trailing "%4" is quoted as "%4".
        if (i + 2 >= s.size() || !ishex(s[i + 1]) || !ishex(s[i + 2])) {
          error = "invalid URL escape " + quote(s.substr(i, 3));
          return std::nullopt;
        }
        // In a host only escapes of bytes 0x80 and up are accepted, plus "%25". "%41" is rejected
        // even though it decodes to a letter.
        if (mode == Encoding::Host && unhex(s[i + 1]) < 8 && s.substr(i, 3) != "%25") {
          error = "invalid URL escape " + quote(s.substr(i, 3));
          return std::nullopt;
        }
        // Inside an IPv6 zone an escape is accepted when it is "%25", decodes to a space, or
        // decodes to a byte that Host mode leaves literal.
        if (mode == Encoding::Zone) {
          const auto v = static_cast<unsigned char>(unhex(s[i + 1]) << 4 | unhex(s[i + 2]));
          if (s.substr(i, 3) != "%25" && v != ' ' && shouldEscape(v, Encoding::Host)) {
            error = "invalid URL escape " + quote(s.substr(i, 3));
            return std::nullopt;
          }
        }
        i += 3;
        break;
      }
      case '+':
        hasPlus = mode == Encoding::QueryComponent;
        ++i;
        break;
      default: {
        const auto c = static_cast<unsigned char>(s[i]);
        // Unescaped ASCII characters that Host or Zone would escape, such as a space or '/', make
        // the host invalid; bytes at or above 0x80 pass.
        if ((mode == Encoding::Host || mode == Encoding::Zone) && c < 0x80 && shouldEscape(c, mode)) {
          error = "invalid character " + quote(s.substr(i, 1)) + " in host name";
          return std::nullopt;
        }
        ++i;
      }
    }
  }
  // With no escapes and no query '+', the input is returned unchanged.
  if (n == 0 && !hasPlus) return std::string(s);
  std::string t;
  t.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    switch (s[i]) {
      case '%':
        // The first pass guarantees that s[i+1] and s[i+2] exist and are hex digits.
        t.push_back(static_cast<char>(unhex(s[i + 1]) << 4 | unhex(s[i + 2])));
        i += 2;
        break;
      case '+': t.push_back(mode == Encoding::QueryComponent ? ' ' : '+'); break;
      default: t.push_back(s[i]);
    }
  }
  return t;
}

// Writes uppercase hex, one %XX per byte, so a two-byte UTF-8 character becomes two escapes. In
// QueryComponent a space becomes '+' instead of %20.
std::string escape(std::string_view s, Encoding mode) {
  std::string t;
  t.reserve(s.size());
  for (const char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == ' ' && mode == Encoding::QueryComponent) {
      t.push_back('+');
    } else if (shouldEscape(c, mode)) {
      t.push_back('%');
      t.push_back(kUpperHex[c >> 4]);
      t.push_back(kUpperHex[c & 15]);
    } else {
      t.push_back(ch);
    }
  }
  return t;
}

// Accepts the listed sub-delimiters and '%' in any mode, without checking the digits after '%'.
// Every other byte must be one the mode leaves unescaped.
bool validEncoded(std::string_view s, Encoding mode) {
  for (const char ch : s) {
    switch (ch) {
      case '!': case '$': case '&': case '\'': case '(': case ')': case '*': case '+': case ',': case ';':
      case '=': case ':': case '@': case '[': case ']': case '%':
        break;
      default:
        if (shouldEscape(static_cast<unsigned char>(ch), mode)) return false;
    }
  }
  return true;
}

// An empty port and a lone ":" are both accepted; ":80" passes and ":8a" fails.
bool validOptionalPort(std::string_view port) {
  if (port.empty()) return true;
  if (port[0] != ':') return false;
  return std::all_of(port.begin() + 1, port.end(), [](char b) { return b >= '0' && b <= '9'; });
}

// Allows letters, digits and the listed punctuation, including '%' and '@'. The escapes themselves
// are checked later by unescape.
bool validUserinfo(std::string_view s) {
  for (const char c : s) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) continue;
    switch (c) {
      case '-': case '.': case '_': case ':': case '~': case '!': case '$': case '&': case '\'': case '(':
      case ')': case '*': case '+': case ',': case ';': case '=': case '%': case '@':
        continue;
      default: return false;
    }
  }
  return true;
}

// DEL (0x7f) counts as a control byte, along with every byte below the space.
bool containsCtlByte(std::string_view s) {
  return std::any_of(s.begin(), s.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return b < ' ' || b == 0x7f;
  });
}

std::string toLowerAscii(std::string_view s) {
  std::string out(s);
  for (auto &c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Splits off the scheme; false with `error` for a leading colon.
bool getScheme(std::string_view raw, std::string_view &scheme, std::string_view &rest, std::string &error) {
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const char c = raw[i];
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) continue;
    if ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.') {
      if (i == 0) break;
      continue;
    }
    if (c == ':') {
      if (i == 0) {
        error = "missing protocol scheme";
        return false;
      }
      scheme = raw.substr(0, i);
      rest = raw.substr(i + 1);
      return true;
    }
    break;
  }
  scheme = {};
  rest = raw;
  return true;
}

// A bracketed host ends at the last ']', and only a port may follow it. Inside the brackets "%25"
// starts a zone that is unescaped under the laxer Zone rules. Example: "[fe80::1%25en0]:8080"
// gives h1 "[fe80::1", h2 "%en0" and h3 "]:8080", joined into "[fe80::1%en0]:8080".
std::optional<std::string> parseHost(std::string_view host, std::string &error) {
  if (!host.empty() && host[0] == '[') {
    const std::size_t i = host.rfind(']');
    if (i == std::string_view::npos) {
      error = "missing ']' in host";
      return std::nullopt;
    }
    const std::string_view colonPort = host.substr(i + 1);
    if (!validOptionalPort(colonPort)) {
      error = "invalid port " + quote(colonPort) + " after host";
      return std::nullopt;
    }
    const std::size_t zone = host.substr(0, i).find("%25");
    if (zone != std::string_view::npos) {
      auto h1 = unescape(host.substr(0, zone), Encoding::Host, error);
      if (!h1) return std::nullopt;
      auto h2 = unescape(host.substr(zone, i - zone), Encoding::Zone, error);
      if (!h2) return std::nullopt;
      auto h3 = unescape(host.substr(i), Encoding::Host, error);
      if (!h3) return std::nullopt;
      return *h1 + *h2 + *h3;
    }
  } else if (const std::size_t i = host.rfind(':'); i != std::string_view::npos) {
    const std::string_view colonPort = host.substr(i);
    if (!validOptionalPort(colonPort)) {
      error = "invalid port " + quote(colonPort) + " after host";
      return std::nullopt;
    }
  }
  // A bracketed host without a zone also ends here, with the whole host unescaped in Host mode.
  return unescape(host, Encoding::Host, error);
}

bool parseAuthority(std::string_view authority, Url &url, std::string &error) {
  // The last '@' separates the userinfo, and any earlier '@' stays in the userinfo, which
  // validUserinfo allows. The host is parsed first, so a bad host is reported even when the
  // userinfo is also bad.
  const std::size_t at = authority.rfind('@');
  auto host = parseHost(at == std::string_view::npos ? authority : authority.substr(at + 1), error);
  if (!host) return false;
  url.host = *host;
  if (at == std::string_view::npos) return true;
  const std::string_view userinfo = authority.substr(0, at);
  if (!validUserinfo(userinfo)) {
    error = "net/url: invalid userinfo";
    return false;
  }
  // The first ':' splits name from password. "u:@h" sets an empty password with passwordSet true,
  // while "u@h" leaves passwordSet false.
  const std::size_t colon = userinfo.find(':');
  Userinfo ui;
  if (colon == std::string_view::npos) {
    auto name = unescape(userinfo, Encoding::UserPassword, error);
    if (!name) return false;
    ui.username = *name;
  } else {
    auto name = unescape(userinfo.substr(0, colon), Encoding::UserPassword, error);
    if (!name) return false;
    auto pass = unescape(userinfo.substr(colon + 1), Encoding::UserPassword, error);
    if (!pass) return false;
    ui.username = *name;
    ui.password = *pass;
    ui.passwordSet = true;
  }
  url.user = ui;
  return true;
}

bool setPath(Url &url, std::string_view p, std::string &error) {
  auto path = unescape(p, Encoding::Path, error);
  if (!path) return false;
  url.path = *path;
  // rawPath is kept only when default escaping of the decoded path would not give back p. "/a%2Fb"
  // decodes to "/a/b", which escapes to "/a/b", so rawPath stays "/a%2Fb"; "/a%20b" round-trips
  // and leaves rawPath empty.
  url.rawPath = escape(url.path, Encoding::Path) == p ? std::string() : std::string(p);
  return true;
}

bool setFragment(Url &url, std::string_view f, std::string &error) {
  auto frag = unescape(f, Encoding::Fragment, error);
  if (!frag) return false;
  url.fragment = *frag;
  // The fragment hint follows the same round-trip rule as setPath.
  url.rawFragment = escape(url.fragment, Encoding::Fragment) == f ? std::string() : std::string(f);
  return true;
}

std::optional<Url> parse(std::string_view raw, std::string &error) {
  // This check runs before anything else, so a control byte fails even where a bad scheme would
  // also fail.
  if (containsCtlByte(raw)) {
    error = "net/url: invalid control character in URL";
    return std::nullopt;
  }
  Url url;
  // "*" on its own becomes the path with no further checks.
  if (raw == "*") {
    url.path = "*";
    return url;
  }
  std::string_view scheme, rest;
  if (!getScheme(raw, scheme, rest, error)) return std::nullopt;
  url.scheme = toLowerAscii(scheme);
  // A trailing '?' that is the only '?' sets forceQuery with an empty rawQuery. Otherwise
  // everything after the first '?' is the raw query, so "a?b?" keeps "b?".
  if (!rest.empty() && rest.back() == '?' && std::count(rest.begin(), rest.end(), '?') == 1) {
    url.forceQuery = true;
    rest.remove_suffix(1);
  } else if (const std::size_t q = rest.find('?'); q != std::string_view::npos) {
    url.rawQuery = std::string(rest.substr(q + 1));
    rest = rest.substr(0, q);
  }
  const bool rooted = !rest.empty() && rest[0] == '/';
  // When the rest has no leading '/' and there is a scheme, the rest is opaque: "mailto:x@y" gives
  // opaque "x@y". Without a scheme, a ':' in the first segment is an error.
  if (!rooted) {
    if (!url.scheme.empty()) {
      url.opaque = std::string(rest);
      return url;
    }
    const std::string_view segment = rest.substr(0, rest.find('/'));
    if (segment.find(':') != std::string_view::npos) {
      error = "first path segment in URL cannot contain colon";
      return std::nullopt;
    }
  }
  // An authority follows "//" unless there is no scheme and the text starts "///", in which case
  // the whole rest is the path. With a scheme and a single leading '/', as in "file:/x", omitHost
  // is set so toString writes no "//".
  const bool slashes = rest.substr(0, 2) == "//";
  if ((!url.scheme.empty() || rest.substr(0, 3) != "///") && slashes) {
    std::string_view authority = rest.substr(2);
    rest = {};
    // The authority ends at the first '/' after "//"; with no '/' the path is empty.
    if (const std::size_t i = authority.find('/'); i != std::string_view::npos) {
      rest = authority.substr(i);
      authority = authority.substr(0, i);
    }
    if (!parseAuthority(authority, url, error)) return std::nullopt;
  } else if (!url.scheme.empty() && rooted) {
    url.omitHost = true;
  }
  if (!setPath(url, rest, error)) return std::nullopt;
  return url;
}

}  // namespace

std::string Userinfo::str() const {
  std::string s = escape(username, Encoding::UserPassword);
  if (passwordSet) s += ":" + escape(password, Encoding::UserPassword);
  return s;
}

// The stored rawPath is used only when it is validly encoded and still decodes to path, so a path
// changed after parsing falls back to escape(path).
std::string Url::escapedPath() const {
  if (!rawPath.empty() && validEncoded(rawPath, Encoding::Path)) {
    std::string error;
    const auto p = unescape(rawPath, Encoding::Path, error);
    if (p && *p == path) return rawPath;
  }
  // "*" is returned bare, since escape would turn '*' into %2A.
  if (path == "*") return "*";
  return escape(path, Encoding::Path);
}

std::string Url::escapedFragment() const {
  if (!rawFragment.empty() && validEncoded(rawFragment, Encoding::Fragment)) {
    std::string error;
    const auto f = unescape(rawFragment, Encoding::Fragment, error);
    if (f && *f == fragment) return rawFragment;
  }
  return escape(fragment, Encoding::Fragment);
}

std::string Url::toString() const {
  std::string buf;
  if (!scheme.empty()) {
    buf += scheme;
    buf.push_back(':');
  }
  if (!opaque.empty()) {
    buf += opaque;
  } else {
    // The authority part is written when there is a scheme, host or userinfo, unless omitHost is
    // set with no host and no userinfo. The "//" itself appears only if a host, path or userinfo
    // exists.
    if (!scheme.empty() || !host.empty() || user) {
      if (!(omitHost && host.empty() && !user)) {
        if (!host.empty() || !path.empty() || user) buf += "//";
        if (user) {
          buf += user->str();
          buf.push_back('@');
        }
        if (!host.empty()) buf += escape(host, Encoding::Host);
      }
    }
    const std::string p = escapedPath();
    // A relative path after a host gets a '/' so that the two do not run together.
    if (!p.empty() && p[0] != '/' && !host.empty()) buf.push_back('/');
    // With nothing written before the path, a ':' in its first segment gets a "./" prefix. Path
    // "a:b" prints "./a:b", which then does not reparse with scheme "a".
    if (buf.empty()) {
      const std::string_view segment = std::string_view(p).substr(0, p.find('/'));
      if (segment.find(':') != std::string_view::npos) buf += "./";
    }
    buf += p;
  }
  // rawQuery is written verbatim, and the '?' appears on its own when forceQuery is set.
  if (forceQuery || !rawQuery.empty()) {
    buf.push_back('?');
    buf += rawQuery;
  }
  if (!fragment.empty()) {
    buf.push_back('#');
    buf += escapedFragment();
  }
  return buf;
}

UrlParseResult parseUrl(std::string_view rawUrl) {
  UrlParseResult r;
  // The split is at the first '#'. An empty fragment after it, as in "x#", leaves fragment empty,
  // so toString drops the '#'. Errors from the main parse quote only the text before '#', while
  // fragment errors quote the whole input.
  const std::size_t hash = rawUrl.find('#');
  const std::string_view u = rawUrl.substr(0, hash);
  std::string error;
  auto url = parse(u, error);
  if (!url) {
    r.error = "parse " + quote(u) + ": " + error;
    return r;
  }
  if (hash != std::string_view::npos) {
    const std::string_view frag = rawUrl.substr(hash + 1);
    if (!frag.empty() && !setFragment(*url, frag, error)) {
      r.error = "parse " + quote(rawUrl) + ": " + error;
      return r;
    }
  }
  r.url = std::move(url);
  return r;
}

std::string queryEscape(std::string_view s) { return escape(s, Encoding::QueryComponent); }

std::string pathEscape(std::string_view s) { return escape(s, Encoding::PathSegment); }

// error is written only on failure, and only when a pointer is given.
std::optional<std::string> queryUnescape(std::string_view s, std::string *error) {
  std::string e;
  auto r = unescape(s, Encoding::QueryComponent, e);
  if (!r && error) *error = e;
  return r;
}

std::optional<std::string> pathUnescape(std::string_view s, std::string *error) {
  std::string e;
  auto r = unescape(s, Encoding::PathSegment, e);
  if (!r && error) *error = e;
  return r;
}

std::string urlGoSyntax(const Url *u) {
  if (!u) return goSyntaxNilPointer("*url.URL");
  std::string user = goSyntaxNilPointer("*url.Userinfo");
  if (u->user) {
    user = u->user->passwordSet ? "url.UserPassword(" + quote(u->user->username) + ", " + quote(u->user->password) + ")"
                                : "url.User(" + quote(u->user->username) + ")";
  }
  return GoStructLiteral("url.URL")
      .field("Scheme", goSyntaxString(u->scheme))
      .field("Opaque", goSyntaxString(u->opaque))
      .field("User", user)
      .field("Host", goSyntaxString(u->host))
      .field("Path", goSyntaxString(u->path))
      .field("RawPath", goSyntaxString(u->rawPath))
      .field("OmitHost", goSyntaxBool(u->omitHost))
      .field("ForceQuery", goSyntaxBool(u->forceQuery))
      .field("RawQuery", goSyntaxString(u->rawQuery))
      .field("Fragment", goSyntaxString(u->fragment))
      .field("RawFragment", goSyntaxString(u->rawFragment))
      .str(true);
}

JsonValue urlJson(const Url &u) {
  JsonValue v = JsonValue::object();
  v.set("Scheme", JsonValue::string(u.scheme));
  v.set("Opaque", JsonValue::string(u.opaque));
  v.set("User", u.user ? JsonValue::object() : JsonValue::null());
  v.set("Host", JsonValue::string(u.host));
  v.set("Path", JsonValue::string(u.path));
  v.set("RawPath", JsonValue::string(u.rawPath));
  v.set("OmitHost", JsonValue::boolean(u.omitHost));
  v.set("ForceQuery", JsonValue::boolean(u.forceQuery));
  v.set("RawQuery", JsonValue::string(u.rawQuery));
  v.set("Fragment", JsonValue::string(u.fragment));
  v.set("RawFragment", JsonValue::string(u.rawFragment));
  return v;
}

}  // namespace tarvex::gocompat
