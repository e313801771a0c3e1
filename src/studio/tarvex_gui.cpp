#include "studio/tarvex_gui.h"

#include <QEvent>
#include <QMainWindow>
#include <QVBoxLayout>

namespace tarvex::studio {

TarvexGUI::TarvexGUI(QMainWindow *window, const StudioServices &services)
    : g(std::make_unique<Gui>(window, services)), w(window) {}

TarvexGUI::~TarvexGUI() = default;

std::unique_ptr<TarvexGUI> NewTarvexGUI(QMainWindow *window, const StudioServices &services) {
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
