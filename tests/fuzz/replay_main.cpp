// Runs the fuzz target once over each file named on the command line, or
// over every file of a named folder: the seed corpus as a regular test in
// builds without libFuzzer.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

namespace {

bool runFile(const QString &path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "replay: can't read %s\n", qPrintable(path));
    return false;
  }
  const QByteArray data = f.readAll();
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t *>(data.constData()), static_cast<std::size_t>(data.size()));
  return true;
}

}  // namespace

int main(int argc, char **argv) {
  int runs = 0;
  for (int i = 1; i < argc; ++i) {
    const QString arg = QString::fromLocal8Bit(argv[i]);
    QStringList files;
    if (QFileInfo(arg).isDir()) {
      for (const QString &name : QDir(arg).entryList(QDir::Files, QDir::Name)) files << QDir(arg).filePath(name);
    } else {
      files << arg;
    }
    for (const QString &file : files) {
      if (!runFile(file)) return 1;
      ++runs;
    }
  }
  std::printf("replayed %d inputs\n", runs);
  return runs > 0 ? 0 : 1;
}
