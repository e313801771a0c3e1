#include "gocompat/url.h"

#include <gtest/gtest.h>

#include <random>

#include "go_oracle.h"
#include "gocompat/quote.h"

namespace tarvex::gocompat {
namespace {

std::vector<std::string> urlInputs() {
  std::vector<std::string> inputs = {"",
                                     "*",
                                     "http://www.example.com",
                                     "https://www.example.com/path/to?x=1&y=2#frag",
                                     "HTTP://Example.COM/",
                                     "http://user:pa%20ss@host:8080/p?q#f",
                                     "http://user@host",
                                     "http://us%zzer@host",
                                     "http://us er@host",
                                     "http://:@host",
                                     "http://@host",
                                     "http://a@b@host/",
                                     "mailto:someone@example.com",
                                     "mailto:",
                                     "scheme:opaque?query#frag",
                                     "file:///etc/passwd",
                                     "file:/x",
                                     "//host/path",
                                     "///triple",
                                     "/just/a/path",
                                     "relative/path",
                                     "a:b",
                                     "1a:b",
                                     ":nope",
                                     "./a:b",
                                     "a/b:c",
                                     "http://[::1]:80/",
                                     "http://[fe80::1%25en0]:8080/",
                                     "http://[fe80::1%25%65n0]/",
                                     "http://[::1",
                                     "http://[::1]x/",
                                     "http://host:port/",
                                     "http://host:/",
                                     "http://ho st/",
                                     "http://h%41st/",
                                     "http://h%01st/",
                                     "http://h%zzst/",
                                     "http://host/a%20b",
                                     "http://host/a b",
                                     "http://host/a%2Fb",
                                     "http://host/%zz",
                                     "http://host/a%",
                                     "http://host/?",
                                     "http://host/??",
                                     "http://host/?a?",
                                     "http://host#",
                                     "http://host#a b",
                                     "http://host#a%20b",
                                     "http://host#%zz",
                                     "http://host#frag#more",
                                     "http://host/caf\xc3\xa9",
                                     "http://h\xc3\xa9st/",
                                     "http://host/\x7f",
                                     "http://host/\n",
                                     "?only=query",
                                     "#onlyfrag",
                                     "http:",
                                     "http:?x",
                                     "http://host/p;a=b,c",
                                     "http://host/!$&'()*+,;=:@",
                                     "http://host/a/./b/../c"};
  std::mt19937 rng(8080);
  const std::string alphabet = ":/?#@[]%25aZ09.-+_~ !$&'()*;=,\"<>`{}|^\\x";
  const char *const prefixes[] = {"", "http://", "mailto:", "//", "/", "https://u:p@", "x:"};
  for (int i = 0; i < 3000; ++i) {
    std::string s = prefixes[rng() % std::size(prefixes)];
    const std::size_t len = rng() % 14;
    for (std::size_t k = 0; k < len; ++k) s.push_back(alphabet[rng() % alphabet.size()]);
    if (rng() % 10 == 0) s += "\xc3\xa9";
    inputs.push_back(s);
  }
  return inputs;
}

const char *const kUrlGo = R"(
func convert(in string) string {
	u, err := url.Parse(in)
	if err != nil {
		return "ERR:" + err.Error()
	}
	user := "nil"
	if u.User != nil {
		p, set := u.User.Password()
		user = fmt.Sprintf("%q,%q,%t,%s", u.User.Username(), p, set, u.User.String())
	}
	sharp := "skip"
	if u.User == nil {
		sharp = fmt.Sprintf("%#v", u)
	}
	j, _ := json.Marshal(u)
	return strings.Join([]string{
		fmt.Sprintf("%q|%q|%q|%q|%q|%t|%t|%q|%q|%q", u.Scheme, u.Opaque, u.Host, u.Path, u.RawPath, u.OmitHost, u.ForceQuery, u.RawQuery, u.Fragment, u.RawFragment),
		user, u.String(), u.EscapedPath(), u.EscapedFragment(), sharp, string(j),
	}, "\n")
}
)";

std::string oursUrl(const std::string &in) {
  const UrlParseResult r = parseUrl(in);
  if (!r.ok()) return "ERR:" + r.error;
  const Url &u = *r.url;
  auto b = [](bool v) { return std::string(v ? "true" : "false"); };
  std::string fields = quote(u.scheme) + "|" + quote(u.opaque) + "|" + quote(u.host) + "|" + quote(u.path) + "|" +
                       quote(u.rawPath) + "|" + b(u.omitHost) + "|" + b(u.forceQuery) + "|" + quote(u.rawQuery) +
                       "|" + quote(u.fragment) + "|" + quote(u.rawFragment);
  std::string user = "nil";
  if (u.user) {
    user = quote(u.user->username) + "," + quote(u.user->password) + "," + b(u.user->passwordSet) + "," +
           u.user->str();
  }
  const std::string sharp = u.user ? "skip" : urlGoSyntax(&u);
  return fields + "\n" + user + "\n" + u.toString() + "\n" + u.escapedPath() + "\n" + u.escapedFragment() + "\n" +
         sharp + "\n" + marshalJson(urlJson(u)).text;
}

TEST(Url, ParseAndPrintMatchGo) {
  const auto report = test::compareWithGo(kUrlGo, urlInputs(), oursUrl,
                                          {"\"encoding/json\"", "\"fmt\"", "\"net/url\"", "\"strings\""});
  EXPECT_EQ(report, "");
}

// The Go literal of a URL with user information is real Go: compiled, it
// rebuilds the same URL.
TEST(Url, GoLiteralWithUserInfoCompilesToTheSameUrl) {
  const std::vector<std::string> texts = {"http://user:pa%20ss@host:8080/p?q#f", "ftp://anon@files.example/x",
                                          "https://a%22b:%5C@h/", "http://:@h"};
  std::string literals;
  for (const auto &t : texts) {
    const UrlParseResult r = parseUrl(t);
    ASSERT_TRUE(r.ok()) << r.error;
    literals += "\t\t" + quote(t) + ": " + urlGoSyntax(&*r.url) + ",\n";
  }
  const std::string func =
      "var literals = map[string]*url.URL{\n" + literals +
      "}\n\nfunc convert(in string) string {\n"
      "\tu := literals[in]\n"
      "\tp, _ := url.Parse(in)\n"
      "\treturn fmt.Sprintf(\"%t %s\", reflect.DeepEqual(u, p), u.String())\n}\n";
  const auto report = test::compareWithGo(
      func, texts,
      [](const std::string &in) { return "true " + parseUrl(in).url->toString(); },
      {"\"fmt\"", "\"net/url\"", "\"reflect\""});
  EXPECT_EQ(report, "");
}

TEST(Url, EscapingMatchesGo) {
  std::vector<std::string> inputs = {"", "a b", "a+b", "100%", "x/y?z", "caf\xc3\xa9", "~-_.", "%zz", "%4", "a%20b+c"};
  std::mt19937 rng(443);
  for (int i = 0; i < 1000; ++i) {
    std::string s(rng() % 12, ' ');
    for (auto &c : s) c = static_cast<char>(rng() % 3 ? 0x20 + rng() % 0x5f : rng() % 256);
    inputs.push_back(s);
  }
  const auto report = test::compareWithGo(
      "func convert(in string) string {\n"
      "\tq, qe := url.QueryUnescape(in)\n"
      "\tp, pe := url.PathUnescape(in)\n"
      "\treturn fmt.Sprintf(\"%s|%s|%q|%v|%q|%v\", url.QueryEscape(in), url.PathEscape(in), q, qe, p, pe)\n}",
      inputs,
      [](const std::string &in) {
        std::string qe, pe;
        const auto q = queryUnescape(in, &qe);
        const auto p = pathUnescape(in, &pe);
        return queryEscape(in) + "|" + pathEscape(in) + "|" + quote(q.value_or("")) + "|" + (q ? "<nil>" : qe) +
               "|" + quote(p.value_or("")) + "|" + (p ? "<nil>" : pe);
      },
      {"\"fmt\"", "\"net/url\""});
  EXPECT_EQ(report, "");
}

TEST(Url, HandPicked) {
  EXPECT_EQ(urlGoSyntax(nullptr), "(*url.URL)(nil)");
  const auto r = parseUrl("https://example.com/a b");
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.url->toString(), "https://example.com/a%20b");
  EXPECT_EQ(parseUrl("http://ho st/").error, "parse \"http://ho st/\": invalid character \" \" in host name");
  EXPECT_EQ(parseUrl(":x").error, "parse \":x\": missing protocol scheme");
  EXPECT_EQ(queryEscape("a b&c"), "a+b%26c");
}

}  // namespace
}  // namespace tarvex::gocompat
