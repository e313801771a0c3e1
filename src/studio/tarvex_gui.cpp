#include "studio/tarvex_gui.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QVBoxLayout>

#include "studio/studio_theme.h"

namespace tarvex::studio {

TarvexGUI::TarvexGUI(QMainWindow *window, const StudioServices &services)
    : g(std::make_unique<Gui>(window, services)), w(window) {}

TarvexGUI::~TarvexGUI() = default;

std::unique_ptr<TarvexGUI> NewTarvexGUI(QMainWindow *window, const StudioServices &services) {
  // The theme goes on before the studio's widgets (the menu bar first), so
  // they are made in it rather than restyled.
  studio_theme::install(*qApp);
  return std::make_unique<TarvexGUI>(window, services);
}

bool TarvexGUI::event(QEvent *e) {
  switch (e->type()) {
    case QEvent::ParentChange:
    case QEvent::Polish:
    case QEvent::Show:
      if (parentWidget() || e->type() != QEvent::ParentChange) CreateRenderer();
      break;
    default:
      break;
  }
  return QWidget::event(e);
}

void TarvexGUI::CreateRenderer() {
  if (rendered_) return;
  rendered_ = true;
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(g->MakeLanding());
}

void TarvexGUI::OpenProject(const platform::Address &folder) {
  CreateRenderer();  // opening needs the workspace areas
  g->OpenProject(folder);
}

}  // namespace tarvex::studio
