#include "guibuilder/url_convert.h"

namespace tarvex::guibuilder {

gocompat::Url toGoUrl(const vumo::Url &u) {
  gocompat::Url g;
  g.scheme = u.scheme;
  g.opaque = u.opaque;
  if (u.user) g.user = gocompat::Userinfo{u.user->username, u.user->password, u.user->passwordSet};
  g.host = u.host;
  g.path = u.path;
  g.rawPath = u.rawPath;
  g.omitHost = u.omitHost;
  g.forceQuery = u.forceQuery;
  g.rawQuery = u.rawQuery;
  g.fragment = u.fragment;
  g.rawFragment = u.rawFragment;
  return g;
}

vumo::Url fromGoUrl(const gocompat::Url &g) {
  vumo::Url u;
  u.scheme = g.scheme;
  u.opaque = g.opaque;
  if (g.user) u.user = vumo::UrlUserinfo{g.user->username, g.user->password, g.user->passwordSet};
  u.host = g.host;
  u.path = g.path;
  u.rawPath = g.rawPath;
  u.omitHost = g.omitHost;
  u.forceQuery = g.forceQuery;
  u.rawQuery = g.rawQuery;
  u.fragment = g.fragment;
  u.rawFragment = g.rawFragment;
  return u;
}

std::optional<vumo::Url> parseAddress(std::string_view text) {
  gocompat::UrlParseResult parsed = gocompat::parseUrl(text);
  if (!parsed.ok()) return std::nullopt;
  return fromGoUrl(*parsed.url);
}

std::string addressText(const vumo::Url &u) { return toGoUrl(u).toString(); }

}  // namespace tarvex::guibuilder
