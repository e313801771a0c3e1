/*
 * Builds the device-mode row and reads the stored mode. modes() fixes an index order that
 * buttons_, the icons and the object names all share. A click calls choose(), which re-checks the
 * buttons through setImportance and then runs the update callback. The constructor does the same
 * once for the initial mode. paintEvent fills the widget with the base theme's overlay colour
 * behind the buttons.
 */
#include "editors/device_modes.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPalette>
#include <QToolButton>

#include "platform/preferences.h"
#include "platform/theme_icons.h"
#include "vumo/base_theme.h"

namespace tarvex::editors {

const char *const kPhoneSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" width="24" height="24">)"
    R"(<path fill="currentColor" fill-rule="evenodd" d="M8 1.5h8A2.5 2.5 0 0 1 18.5 4v16a2.5 2.5 0 0 1-2.5 2.5H8)"
    R"(A2.5 2.5 0 0 1 5.5 20V4A2.5 2.5 0 0 1 8 1.5zM8 3.5h1.75l.5 1h3.5l.5-1H16a.5.5 0 0 1 .5.5v16a.5.5 0 0 1-.5.5)"
    R"(H8a.5.5 0 0 1-.5-.5V4a.5.5 0 0 1 .5-.5z"/>)"
    R"(<rect fill="currentColor" x="10" y="18.5" width="4" height="1" rx=".5"/></svg>)";

const char *const kTabletSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" width="24" height="24">)"
    R"(<path fill="currentColor" fill-rule="evenodd" d="M3.5 4h17a2 2 0 0 1 2 2v12a2 2 0 0 1-2 2h-17a2 2 0 0 1-2-2)"
    R"(V6a2 2 0 0 1 2-2zM3.5 6v12h17V6zM21.5 11.4a.6.6 0 1 1 0 1.2a.6.6 0 1 1 0-1.2z"/></svg>)";

// With no preference store this gives "Smartphone" at once. Otherwise that same text is passed to
// the store as the default for kGuiModePreference.
QString storedGuiMode(const platform::Preferences *preferences) {
  const QString fallback = QStringLiteral("Smartphone");
  return preferences ? preferences->stringValue(QLatin1String(kGuiModePreference), fallback) : fallback;
}

// A function-local static, built on first use. Index i names the mode of buttons_[i] and icons[i].
const std::array<QString, 3> &ModeSelector::modes() {
  static const std::array<QString, 3> names{QStringLiteral("Smartphone"), QStringLiteral("Tablet"),
                                            QStringLiteral("Desktop")};
  return names;
}

ModeSelector::ModeSelector(const QString &current, Update update, QWidget *parent)
    : QWidget(parent), update_(std::move(update)) {
  setObjectName(QStringLiteral("modeSelector"));
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(2, 2, 2, 2);
  row->setSpacing(2);
  // The icons are listed in the same order as modes(): the phone SVG, the tablet SVG, then the
  // themed "computer" icon for Desktop.
  const std::array<QIcon, 3> icons{platform::svgThemeIcon(kPhoneSvg), platform::svgThemeIcon(kTabletSvg),
                                   platform::themeIcon(QStringLiteral("computer"))};
  for (size_t i = 0; i < buttons_.size(); ++i) {
    auto *b = new QToolButton(this);
    // For example, "Tablet" gives the object name "tabletMode".
    b->setObjectName(modes()[i].toLower() + QStringLiteral("Mode"));
    b->setToolTip(modes()[i]);
    b->setIcon(icons[i]);
    b->setIconSize(QSize(20, 20));
    b->setCheckable(true);
    b->setAutoRaise(true);
    // A checked button is one of high importance: filled with the highlight.
    b->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 4px; padding: 3px 10px; }"
                                    "QToolButton:checked { background: palette(highlight); }"
                                    "QToolButton:hover:!checked { background: palette(midlight); }"));
    // The mode text is captured by value, so each button's lambda carries its own name rather than
    // the loop index.
    const QString mode = modes()[i];
    connect(b, &QToolButton::clicked, this, [this, mode] { choose(mode); });
    row->addWidget(b);
    buttons_[i] = b;
  }
  // The check states are set before the callback runs, so the callback already sees the buttons in
  // their final state.
  setImportance(current);
  if (update_) update_(current);
}

// A click on a checkable button toggles it first, so clicking the checked button unchecks it.
// choose() then comes through here and checks it again. A mode matching none of the three unchecks
// all buttons.
void ModeSelector::setImportance(const QString &mode) {
  for (size_t i = 0; i < buttons_.size(); ++i) {
    buttons_[i]->setChecked(modes()[i] == mode);
    // This forces a repaint so the style sheet's checked background shows at once.
    buttons_[i]->update();
  }
}

void ModeSelector::choose(const QString &mode) {
  setImportance(mode);
  if (update_) update_(mode);
}

bool ModeSelector::highlighted(const QString &mode) const {
  for (size_t i = 0; i < buttons_.size(); ++i)
    if (modes()[i] == mode) return buttons_[i]->isChecked();
  return false;
}

void ModeSelector::paintEvent(QPaintEvent *) {
  // The theme's overlay background for the studio's variant, read on every
  // paint so a change of the studio's appearance recolours it.
  const bool dark = palette().color(QPalette::Window).lightness() < 128;
  const vumo::Nrgba c = vumo::theme::baseTheme().color(
      "overlayBackground", dark ? vumo::theme::Variant::Dark : vumo::theme::Variant::Light);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(c.r, c.g, c.b, c.a));
  // Rounded with a radius of 6 over the whole widget, behind the buttons.
  p.drawRoundedRect(QRectF(rect()), 6, 6);
}

}  // namespace tarvex::editors
