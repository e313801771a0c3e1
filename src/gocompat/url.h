#pragma once

// Go's net/url: Parse, URL.String, EscapedPath/EscapedFragment, the escaping
// functions, and the %#v and encoding/json forms of a URL record.

#include <optional>
#include <string>
#include <string_view>

#include "gocompat/json_writer.h"

namespace tarvex::gocompat {

// url.Userinfo.
struct Userinfo {
  std::string username;
  std::string password;
  bool passwordSet = false;

  // Userinfo.String: escaped "user" or "user:password".
  std::string str() const;
  friend bool operator==(const Userinfo &, const Userinfo &) = default;
};

// url.URL, fields in Go's order.
struct Url {
  std::string scheme;
  std::string opaque;             // encoded opaque data
  std::optional<Userinfo> user;   // nullopt for Go's nil *Userinfo
  std::string host;               // host or host:port
  std::string path;               // decoded path
  std::string rawPath;            // encoded path hint
  bool omitHost = false;          // do not emit an empty authority
  bool forceQuery = false;        // "?" even with an empty query
  std::string rawQuery;           // encoded query, without "?"
  std::string fragment;           // decoded fragment, without "#"
  std::string rawFragment;        // encoded fragment hint

  std::string escapedPath() const;
  std::string escapedFragment() const;
  // URL.String: the text form.
  std::string toString() const;

  friend bool operator==(const Url &, const Url &) = default;
};

struct UrlParseResult {
  std::optional<Url> url;
  std::string error;  // Go's text, e.g. `parse "x:y z": invalid character " " in host name`
  bool ok() const { return url.has_value(); }
};

// url.Parse.
UrlParseResult parseUrl(std::string_view rawUrl);

// url.QueryEscape ("a b" -> "a+b"), url.PathEscape ("a b" -> "a%20b").
std::string queryEscape(std::string_view s);
std::string pathEscape(std::string_view s);

// url.QueryUnescape / url.PathUnescape; nullopt on a bad escape, with Go's
// message in `error` when given.
std::optional<std::string> queryUnescape(std::string_view s, std::string *error = nullptr);
std::optional<std::string> pathUnescape(std::string_view s, std::string *error = nullptr);

// %#v of a *url.URL: `&url.URL{Scheme:"https", Opaque:"", User:(*url.Userinfo)(nil), ...}`,
// or "(*url.URL)(nil)" for nullptr. Go itself prints user information as a
// pointer address, which is not Go source; here it is written as the
// constructor call that recreates it, url.User("name") or
// url.UserPassword("name", "secret"), so the literal always compiles.
std::string urlGoSyntax(const Url *u);

// json.Marshal form of a url.URL value: every exported field in order; "User"
// is null, or {} when user information is present (Userinfo has no exported
// fields).
JsonValue urlJson(const Url &u);

}  // namespace tarvex::gocompat
