#include "go_build_check.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include "gocompat/quote.h"
#include "test_support.h"

namespace tarvex::guibuilder::test {

namespace {

QByteArray bytes(const std::string &s) { return QByteArray(s.data(), static_cast<qsizetype>(s.size())); }

QProcessEnvironment goEnvironment() {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const QByteArray &entry : QByteArray(TARVEX_GO_TEST_ENV).split('\n')) {
    const int eq = entry.indexOf('=');
    if (eq > 0) env.insert(QString::fromUtf8(entry.left(eq)), QString::fromUtf8(entry.mid(eq + 1)));
  }
  return env;
}

bool runStep(const QString &dir, const QString &program, const QStringList &args, std::string &output) {
  QProcess p;
  p.setWorkingDirectory(dir);
  p.setProcessEnvironment(goEnvironment());
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(program, args);
  if (!p.waitForStarted(30000)) {
    output = "cannot start " + program.toStdString();
    return false;
  }
  p.waitForFinished(600000);
  output = p.readAll().toStdString();
  return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

}  // namespace

std::map<std::string, std::string> GoBuildResult::sections() const {
  std::map<std::string, std::string> out;
  std::string *current = nullptr;
  std::size_t at = 0;
  while (at < output.size()) {
    std::size_t end = output.find('\n', at);
    if (end == std::string::npos) end = output.size();
    const std::string line = output.substr(at, end - at);
    if (line.rfind("=== ", 0) == 0) {
      current = &out[line.substr(4)];
    } else if (current) {
      *current += line + "\n";
    }
    at = end + 1;
  }
  return out;
}

void GoBuildCheck::add(std::string fileName, std::string code, std::string constructor) {
  files_.push_back(File{std::move(fileName), std::move(code), std::move(constructor)});
}

GoBuildResult GoBuildCheck::run() const {
  GoBuildResult result;
  QDir().mkpath(QStringLiteral(TARVEX_GO_WORK_DIR));
  QTemporaryDir dir(QStringLiteral(TARVEX_GO_WORK_DIR "/codegen-XXXXXX"));
  if (!dir.isValid()) {
    result.step = "write";
    result.output = "cannot create a module folder";
    return result;
  }
  const std::string module = TARVEX_TOOLKIT_MODULE;
  std::string gomod = "module codegencheck\n\ngo 1.19\n\nrequire " + module + " v2.6.0\n\nreplace " + module +
                      " => " + TARVEX_VUMO_STUB_DIR + "\n";
  std::string main;
  if (encodeObjects) {
    const std::string gui = TARVEX_GUIBUILDER_PACKAGE;
    gomod += "\nrequire " + gui + " " + TARVEX_GUIBUILDER_STUB_VERSION + "\n\nreplace " + gui + " => " + TARVEX_VUMO_STUB_DIR + "/guibuilder\n";
    main = "package main\n\nimport (\n\t\"fmt\"\n\t\"os\"\n\n\tlathro " + gocompat::quote(gui) +
           "\n)\n\n// The design-time metadata of a design that has some.\n"
           "func metadataOf(v interface{}) lathro.ObjectMetadata {\n"
           "\tif m, ok := v.(interface{ metadata() lathro.ObjectMetadata }); ok {\n\t\treturn m.metadata()\n\t}\n"
           "\treturn nil\n}\n\nfunc main() {\n";
    for (const File &f : files_) {
      main += "\tfmt.Println(" + gocompat::quote("=== " + f.name) + ")\n\t{\n\t\tg := " + f.constructor +
              "()\n\t\tobj := g.makeUI()\n\t\tif err := lathro.EncodeObject(obj, metadataOf(g), os.Stdout); "
              "err != nil {\n\t\t\tpanic(err)\n\t\t}\n\t}\n\tfmt.Println()\n";
    }
  } else {
    main = "package main\n\nimport \"fmt\"\n\nfunc main() {\n";
    for (const File &f : files_) {
      main += "\tfmt.Printf(\"%s %T\\n\", " + gocompat::quote(f.name) + ", " + f.constructor +
              "().makeUI())\n";
    }
  }
  main += "}\n";
  bool written = tarvex::test::writeFile(dir.filePath("go.mod"), bytes(gomod)) &&
                 tarvex::test::writeFile(dir.filePath("main.go"), bytes(main));
  for (const File &f : files_) written = written && tarvex::test::writeFile(dir.filePath(QString::fromStdString(f.name)), bytes(f.code));
  if (!written) {
    result.step = "write";
    result.output = "cannot write the module";
    return result;
  }
  if (!runStep(dir.path(), QStringLiteral("go"), {"vet", "."}, result.output)) {
    result.step = "vet";
    return result;
  }
  if (!runStep(dir.path(), QStringLiteral("go"), {"build", "-o", "check", "."}, result.output)) {
    result.step = "build";
    return result;
  }
  if (!runStep(dir.path(), dir.filePath("check"), {}, result.output)) {
    result.step = "run";
    return result;
  }
  result.ok = true;
  return result;
}

}  // namespace tarvex::guibuilder::test
