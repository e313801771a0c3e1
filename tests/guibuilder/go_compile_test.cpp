// The Go expressions of every plain widget and graphic, in their main
// variants, compile against the stand-in toolkit module (go vet, offline).

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <set>

#include "guibuilder/catalogue.h"
#include "guibuilder/editing.h"
#include "guibuilder/go_string.h"
#include "guibuilder/gocode_support.h"
#include "guibuilder/icon_registry.h"
#include "guibuilder/markdown.h"
#include "guibuilder/url_convert.h"
#include "test_support.h"

namespace tarvex::guibuilder {
namespace {

using namespace tarvex::vumo;

std::vector<ObjectPtr> variants() {
  std::vector<ObjectPtr> objects;
  for (const std::string &key : WidgetNames()) {
    if (auto obj = CreateNew(key)) objects.push_back(obj);
  }
  for (const std::string &key : GraphicsNames()) objects.push_back(CreateNew(key));

  auto button = objectCast<Button>(CreateNew("*widget.Button"));
  button->icon = iconResource("HomeIcon");
  button->importance = Importance::Warning;
  button->text = "quote \" back \\ line \n tab \t";
  objects.push_back(button);
  auto plainStyled = objectCast<Button>(CreateNew("*widget.Button"));
  plainStyled->alignment = ButtonAlign::Trailing;
  objects.push_back(plainStyled);
  auto withIcon = objectCast<Button>(CreateNew("*widget.Button"));
  withIcon->icon = IconResource{"picture.png"};
  objects.push_back(withIcon);

  auto link = objectCast<Hyperlink>(CreateNew("*widget.Hyperlink"));
  link->url = parseAddress("https://user:p%40ss@host:8080/a%20b?q=1#frag");
  objects.push_back(link);
  auto noLink = objectCast<Hyperlink>(CreateNew("*widget.Hyperlink"));
  noLink->url.reset();
  objects.push_back(noLink);

  auto icon = objectCast<Icon>(CreateNew("*widget.Icon"));
  icon->resource.reset();
  objects.push_back(icon);

  auto label = objectCast<Label>(CreateNew("*widget.Label"));
  label->wrapping = TextWrap::Word;
  label->textStyle.bold = true;
  label->text = "\x01 control \xff byte";
  objects.push_back(label);
  auto italic = objectCast<Label>(CreateNew("*widget.Label"));
  italic->textStyle.italic = true;
  objects.push_back(italic);

  auto rich = objectCast<RichText>(CreateNew("*widget.RichText"));
  rich->segments = parseMarkdown("# A `code` title\n\n```\nline one\nline two\n```");
  objects.push_back(rich);
  auto richRaw = objectCast<RichText>(CreateNew("*widget.RichText"));
  richRaw->segments = parseMarkdown("```\nline one\nline two\n```");
  objects.push_back(richRaw);

  auto select = objectCast<Select>(CreateNew("*widget.Select"));
  select->selected = "Option 2";
  objects.push_back(select);
  auto radio = objectCast<RadioGroup>(CreateNew("*widget.RadioGroup"));
  radio->options.reset();
  objects.push_back(radio);

  auto slider = objectCast<Slider>(CreateNew("*widget.Slider"));
  slider->orientation = Orientation::Vertical;
  slider->value = 42;
  objects.push_back(slider);

  auto rect = objectCast<Rectangle>(CreateNew("*canvas.Rectangle"));
  rect->fillColor = Color::nrgba(1, 2, 3, 4);
  rect->strokeColor = Color::none();
  rect->cornerRadius = 7.5f;
  objects.push_back(rect);
  return objects;
}

TEST(GoCompile, ExpressionsCompileAgainstTheStubToolkit) {
  InitOnce();
  const QString stub = QStringLiteral(TARVEX_VUMO_STUB_DIR);
  if (!QDir(stub).exists()) GTEST_SKIP() << "stand-in toolkit module not built";

  std::string body;
  std::set<std::string> packages;
  for (const ObjectPtr &obj : variants()) {
    const WidgetInfo *info = Lookup(obj->typeString());
    ASSERT_NE(info, nullptr);
    GoDefs defs;
    const std::string expr = info->Gostring ? info->Gostring(*obj, {}, defs) : fallbackPrint(*obj);
    body += "\t\t" + expr + ",\n";
    for (const std::string &p : info->Packages ? info->Packages(*obj) : std::vector<std::string>{"widget"}) {
      packages.insert(p);
    }
  }
  const std::string module = TARVEX_TOOLKIT_MODULE;
  std::string source = "package main\n\nimport (\n\tvumo \"" + module + "\"\n";
  for (const std::string &p : packages) {
    const bool standard = p == "fmt" || p == "net/url" || p == "image/color";
    source += "\t\"" + (standard ? p : module + "/" + p) + "\"\n";
  }
  source += ")\n\nfunc main() {\n\tobjects := []vumo.CanvasObject{\n" + body +
            "\t}\n\t_ = objects\n\t_ = vumo.TextStyle{}\n}\n";

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QByteArray gomod = QByteArray("module compilecheck\n\ngo 1.19\n\nrequire ") + module.c_str() +
                           " v2.6.0\n\nreplace " + module.c_str() + " => " + stub.toUtf8() + "\n";
  ASSERT_TRUE(test::writeFile(dir.filePath("go.mod"), gomod));
  ASSERT_TRUE(test::writeFile(dir.filePath("main.go"), QByteArray::fromStdString(source)));

  QProcess go;
  go.setWorkingDirectory(dir.path());
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  const QString goRoot = QStringLiteral(TARVEX_GO_WORK_DIR);
  for (const auto &[k, v] : {std::pair{"GOPROXY", QStringLiteral("off")}, {"GOFLAGS", QStringLiteral("-mod=mod")},
                             {"GOSUMDB", QStringLiteral("off")}, {"GOTOOLCHAIN", QStringLiteral("local")},
                             {"GOENV", QStringLiteral("off")}, {"GO111MODULE", QStringLiteral("on")},
                             {"CGO_ENABLED", QStringLiteral("0")}, {"GOCACHE", goRoot + "/cache"},
                             {"GOPATH", goRoot + "/path"}, {"GOMODCACHE", goRoot + "/path/pkg/mod"}}) {
    env.insert(QString::fromLatin1(k), v);
  }
  go.setProcessEnvironment(env);
  go.start(QStringLiteral("go"), {QStringLiteral("vet"), QStringLiteral(".")});
  ASSERT_TRUE(go.waitForStarted(30000)) << "go not found";
  ASSERT_TRUE(go.waitForFinished(300000));
  EXPECT_EQ(go.exitCode(), 0) << go.readAllStandardError().toStdString() << "\n" << source;
}

}  // namespace
}  // namespace tarvex::guibuilder
