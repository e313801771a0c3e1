/*
 * Checks the filling of a download-address template from platform fields, against fixed results
 * and, case by case, against Go's text/template run on the same record. A template that fails to
 * parse or names an unknown field comes back unchanged. The last test checks the names reported
 * for the running test program.
 */
#include <QCoreApplication>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "print_qt.h"

#include "gocompat/go_oracle.h"
#include "selfupdate/url_template.h"

using namespace tarvex::selfupdate;

namespace {

// The field order matches the Go struct literal below (OS, Arch, Ext, Executable), so both sides
// expand the same values.
const PlatformNames kData{"darwin", "amd64", "", "tarvex"};

TEST(URLTemplate, FillsTheDownloadAddress) {
  EXPECT_EQ(expandURLTemplate("https://u.example/self-update/be/x/{{.OS}}-{{.Arch}}/{{.Executable}}{{.Ext}}", kData),
            "https://u.example/self-update/be/x/darwin-amd64/tarvex");
  // Trim markers remove neighbouring spaces: "{{-" drops the space before it and "-}}" the one
  // after, so " - " becomes " -" and " /x" becomes "/x".
  EXPECT_EQ(expandURLTemplate("https://u.example/{{ .OS }} - {{- .Arch -}} /x", kData), "https://u.example/darwin -amd64/x");
  // A template that doesn't parse, or names an unknown field, is the address unchanged.
  EXPECT_EQ(expandURLTemplate("https://u.example/{{.OS", kData), "https://u.example/{{.OS");
  EXPECT_EQ(expandURLTemplate("https://u.example/{{.Version}}", kData), "https://u.example/{{.Version}}");
}

// The same expansions, and the same templates given back unchanged, as Go's
// text/template over the same record.
TEST(URLTemplate, AgreesWithGo) {
  const std::vector<std::string> inputs = {
      "https://u.example/{{.OS}}-{{.Arch}}/{{.Executable}}{{.Ext}}",
      "plain",
      "{{.OS}}",
      "a {{- .OS -}} b",
      "a {{ .Arch }} b",
      "a{{/* note */}}b",
      "{{.}}",
      "{{.OS",
      "{{.Nope}}",
      "}}{{.Ext}}{{",
      "x{{-.OS}}",
      "{{.OS}}}",
  };
  // Gives the input back on a parse or execute error, the same contract the C++ side keeps.
  const std::string convert = R"(func convert(in string) string {
  t, err := template.New("url").Parse(in)
  if err != nil { return in }
  var b bytes.Buffer
  data := struct{ OS, Arch, Ext, Executable string }{"darwin", "amd64", "", "tarvex"}
  if err := t.Execute(&b, data); err != nil { return in }
  return b.String()
})";
  const std::string diff = tarvex::gocompat::test::compareWithGo(
      convert, inputs,
      [](const std::string &in) { return expandURLTemplate(QString::fromStdString(in), kData).toStdString(); },
      {"\"bytes\"", "\"text/template\""});
  // An empty diff means every input matched Go's output.
  EXPECT_EQ(diff, "");
}

TEST(URLTemplate, CurrentPlatformNamesTheRunningExecutable) {
  const PlatformNames names = currentPlatform();
  // The expected name comes from the resolved path, so a symlinked test binary is named by its
  // target.
  EXPECT_EQ(names.Executable, QFileInfo(QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath()).fileName());
#if defined(__linux__) && defined(__x86_64__)
  EXPECT_EQ(names.OS, "linux");
  EXPECT_EQ(names.Arch, "amd64");
  EXPECT_EQ(names.Ext, "");
#endif
  // The expansion with no record passed uses the running program's own names.
  EXPECT_EQ(replaceURLTemplate("/{{.Executable}}"), "/" + names.Executable);
}

}  // namespace
