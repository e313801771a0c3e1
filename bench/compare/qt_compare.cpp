// tarvex-qt-compare: the studio's canvas and code generation side by side
// with Qt's form loader (QUiLoader) and form compiler (uic), on equivalent
// generated forms: a vertical box of rows, each a horizontal box with a
// label, a button, an entry, a check and a slider (a .gui.json and a .ui of
// the same objects). Prints medians and our time as a ratio of Qt's.
//
//   tarvex-qt-compare --guidef PATH [--uic PATH] [--baseline-guidef PATH] [--runs N] [--keep DIR] OBJECTS...
//   tarvex-qt-compare --forms DIR OBJECTS...   (only writes form<N>.gui.json and form<N>.ui)
//
// Rows:
//   open     decode the file, lay out and paint a 1000 x 800 view through
//            the editor's canvas  |  QUiLoader::load, show, grab
//   decode   DecodeWindow         |  QUiLoader::load
//   generate encode the file and generate the Go code without the
//            formatter, in process  |  the uic process
//   save     the `guidef gen` process (generation and gofmt)  |  the uic process
//   save/base  the same  |  another build's `guidef gen` (--baseline-guidef,
//            an earlier commit's): now as a ratio of then

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QUiLoader>
#include <QWidget>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "canvas/design_view.h"
#include "checked.h"
#include "guibuilder/go_export.h"
#include "model/editable_theme.h"
#include "model/gui_definition.h"
#include "sample_screen.h"
#include "vumo/vumo.h"

namespace {

using namespace tarvex;

constexpr QSize kViewSize(1000, 800);

double medianMs(int runs, const std::function<void()> &f) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    QElapsedTimer t;
    t.start();
    f();
    times.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// The same objects as a Qt Designer form.
QByteArray uiForm(const vumo::Container &root) {
  QByteArray out;
  QXmlStreamWriter x(&out);
  x.setAutoFormatting(true);
  x.writeStartDocument();
  x.writeStartElement("ui");
  x.writeAttribute("version", "4.0");
  x.writeTextElement("class", "Form");
  int n = 0;
  const auto name = [&](const char *kind) { return QStringLiteral("%1_%2").arg(QLatin1String(kind)).arg(n++); };
  const auto property = [&](const char *prop, const char *type, const QString &value) {
    x.writeStartElement("property");
    x.writeAttribute("name", prop);
    x.writeTextElement(type, value);
    x.writeEndElement();
  };
  x.writeStartElement("widget");
  x.writeAttribute("class", "QWidget");
  x.writeAttribute("name", "Form");
  x.writeStartElement("layout");
  x.writeAttribute("class", "QVBoxLayout");
  x.writeAttribute("name", name("vbox"));
  for (const vumo::ObjectPtr &rowObj : root.objects) {
    const auto *row = vumo::objectCast<vumo::Container>(rowObj.get());
    if (!row) continue;
    x.writeStartElement("item");
    x.writeStartElement("layout");
    x.writeAttribute("class", "QHBoxLayout");
    x.writeAttribute("name", name("hbox"));
    for (const vumo::ObjectPtr &o : row->objects) {
      x.writeStartElement("item");
      x.writeStartElement("widget");
      if (const auto *l = vumo::objectCast<vumo::Label>(o.get())) {
        x.writeAttribute("class", "QLabel");
        x.writeAttribute("name", name("label"));
        property("text", "string", QString::fromStdString(l->text));
      } else if (const auto *b = vumo::objectCast<vumo::Button>(o.get())) {
        x.writeAttribute("class", "QPushButton");
        x.writeAttribute("name", name("button"));
        property("text", "string", QString::fromStdString(b->text));
      } else if (const auto *e = vumo::objectCast<vumo::Entry>(o.get())) {
        x.writeAttribute("class", "QLineEdit");
        x.writeAttribute("name", name("entry"));
        property("placeholderText", "string", QString::fromStdString(e->placeHolder));
      } else if (const auto *c = vumo::objectCast<vumo::Check>(o.get())) {
        x.writeAttribute("class", "QCheckBox");
        x.writeAttribute("name", name("check"));
        property("text", "string", QString::fromStdString(c->text));
      } else {
        x.writeAttribute("class", "QSlider");
        x.writeAttribute("name", name("slider"));
        property("orientation", "enum", QStringLiteral("Qt::Horizontal"));
        property("maximum", "number", QStringLiteral("100"));
      }
      x.writeEndElement();  // widget
      x.writeEndElement();  // item
    }
    x.writeEndElement();  // layout
    x.writeEndElement();  // item
  }
  x.writeEndElement();  // layout
  x.writeEndElement();  // widget
  x.writeEndElement();  // ui
  x.writeEndDocument();
  return out;
}

// Stops the comparison when a measured step fails: its time would be the failure's.
void require(bool ok, const char *step) {
  if (ok) return;
  std::fprintf(stderr, "tarvex-qt-compare: %s failed\n", step);
  std::exit(1);
}

struct Row {
  const char *what;
  double ours, qt;
};

void runProcess(const QString &program, const QStringList &args) {
  QProcess p;
  p.setProgram(program);
  p.setArguments(args);
  p.setStandardOutputFile(QProcess::nullDevice());
  p.start();
  if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    std::fprintf(stderr, "tarvex-qt-compare: %s failed\n", qPrintable(program));
    std::exit(1);
  }
}

// The sample rows of `objects` objects as a window, its .gui.json text and
// the equivalent .ui form, both written into `work`.
struct Forms {
  bench::SampleScreen sample;
  model::Window window;
  QByteArray json, ui;
  QString jsonPath, uiPath;
};

Forms writeForms(std::size_t objects, const QDir &work) {
  Forms f{bench::buildSampleScreen(objects), {}, {}, {}, {}, {}};
  f.window.Title = QStringLiteral("Form");
  f.window.Metadata = f.sample.meta;
  f.window.Screens.push_back(std::make_shared<model::Screen>(model::Screen{f.sample.root, {}, std::nullopt}));
  f.json = bench::checked(model::encodeWindowText(f.window), "encoding the sample");
  f.ui = uiForm(static_cast<const vumo::Container &>(*f.sample.root));
  f.jsonPath = work.filePath(QStringLiteral("form%1.gui.json").arg(objects));
  f.uiPath = work.filePath(QStringLiteral("form%1.ui").arg(objects));
  for (const auto &[path, bytes] : {std::pair{f.jsonPath, f.json}, std::pair{f.uiPath, f.ui}}) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
      std::fprintf(stderr, "tarvex-qt-compare: cannot write %s\n", qPrintable(path));
      std::exit(1);
    }
  }
  return f;
}

std::vector<Row> compare(std::size_t objects, int runs, const QString &guidef, const QString &uic,
                         const QString &baselineGuidef, const QDir &work) {
  Forms forms = writeForms(objects, work);
  bench::SampleScreen &sample = forms.sample;
  model::Window &window = forms.window;
  const QByteArray &json = forms.json, &ui = forms.ui;
  const QString &jsonPath = forms.jsonPath, &uiPath = forms.uiPath;

  std::vector<Row> rows;
  QImage image(kViewSize, QImage::Format_ARGB32_Premultiplied);
  const double ourOpen = medianMs(runs, [&] {
    model::WindowPtr w = bench::checked(model::DecodeWindow(json), "decoding");
    model::EditableTheme theme(vumo::theme::Variant::Light);
    canvas::DesignView view;
    view.setTheme(&theme, theme.variant());
    view.setDesign(w->Screens.front()->Object, &w->Metadata);
    view.setDesktopWindow(QStringLiteral("Form"), std::nullopt);
    view.setDeviceMode(canvas::DeviceMode::Desktop, false);
    view.resize(kViewSize);
    view.render(&image);
  });
  QUiLoader loader;
  const double qtOpen = medianMs(runs, [&] {
    QBuffer buffer;
    buffer.setData(ui);
    buffer.open(QIODevice::ReadOnly);
    std::unique_ptr<QWidget> form(loader.load(&buffer));
    form->resize(kViewSize);
    form->show();
    const QPixmap shot = form->grab();
    (void)shot;
  });
  rows.push_back({"open", ourOpen, qtOpen});
  const double ourDecode = medianMs(runs, [&] { require(model::DecodeWindow(json).ok(), "decoding"); });
  const double qtDecode = medianMs(runs, [&] {
    QBuffer buffer;
    buffer.setData(ui);
    buffer.open(QIODevice::ReadOnly);
    std::unique_ptr<QWidget> form(loader.load(&buffer));
  });
  rows.push_back({"decode", ourDecode, qtDecode});
  const double uicRun = medianMs(runs, [&] { runProcess(uic, {uiPath}); });
  const double ourGenerate = medianMs(runs, [&] {
    require(model::encodeWindowText(window).ok(), "encoding");
    QBuffer code;
    code.open(QIODevice::WriteOnly);
    require(!guibuilder::ExportGo(*sample.root, sample.meta, "form", code, nullptr).error, "exporting");
  });
  rows.push_back({"generate", ourGenerate, uicRun});
  if (guidef.isEmpty()) return rows;
  const double save = medianMs(runs, [&] { runProcess(guidef, {QStringLiteral("gen"), jsonPath}); });
  rows.push_back({"save", save, uicRun});
  if (!baselineGuidef.isEmpty())
    rows.push_back({"save/base", save, medianMs(runs, [&] { runProcess(baselineGuidef, {QStringLiteral("gen"), jsonPath}); })});
  return rows;
}

}  // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QStringList args = app.arguments().mid(1);
  QString guidef, uic = QStringLiteral("uic"), keep, formsOnly, baselineGuidef;
  int runs = 5;
  std::vector<std::size_t> sizes;
  while (!args.isEmpty()) {
    const QString a = args.takeFirst();
    if (a == QLatin1String("--guidef") && !args.isEmpty()) guidef = args.takeFirst();
    else if (a == QLatin1String("--uic") && !args.isEmpty()) uic = args.takeFirst();
    else if (a == QLatin1String("--baseline-guidef") && !args.isEmpty()) baselineGuidef = args.takeFirst();
    else if (a == QLatin1String("--runs") && !args.isEmpty()) runs = std::max(1, args.takeFirst().toInt());
    else if (a == QLatin1String("--keep") && !args.isEmpty()) keep = args.takeFirst();
    else if (a == QLatin1String("--forms") && !args.isEmpty()) formsOnly = args.takeFirst();
    else if (a.toULongLong() > 0) sizes.push_back(a.toULongLong());
    else {
      std::fputs("usage: tarvex-qt-compare --guidef PATH [--uic PATH] [--baseline-guidef PATH] [--runs N] [--keep DIR] OBJECTS...\n"
                 "       tarvex-qt-compare --forms DIR OBJECTS...\n",
                 stderr);
      return 2;
    }
  }
  if (sizes.empty()) sizes = {1000, 10000};
  if (!formsOnly.isEmpty()) {
    for (const std::size_t n : sizes) (void)writeForms(n, QDir(formsOnly));
    return 0;
  }
  QTemporaryDir temp;
  const QDir work(keep.isEmpty() ? temp.path() : keep);
  std::printf("%-9s %8s %12s %12s %8s\n", "what", "objects", "tarvex ms", "Qt ms", "ratio");
  for (const std::size_t n : sizes)
    for (const Row &r : compare(n, runs, guidef, uic, baselineGuidef, work))
      std::printf("%-9s %8zu %12.2f %12.2f %7.2fx\n", r.what, n, r.ours, r.qt, r.qt > 0 ? r.ours / r.qt : 0.0);
  return 0;
}
