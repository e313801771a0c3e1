/*
 * Builds a three-button alignment picker for a property row. alignIconSvg draws each icon as SVG
 * text and alignIcon renders that text into a QIcon. alignmentRow lays out checkable buttons whose
 * click handlers share the button array and the apply callback, keeping exactly the clicked one
 * checked.
 */
#include "guibuilder/alignment_row.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QToolButton>

namespace tarvex::guibuilder {

QByteArray alignIconSvg(AlignIcon which) {
  // Each icon has five bars, 4 px apart starting at y 3. Even bars span 20 px from x 2; odd bars
  // are 12 px wide at x 2 for Left, 6 for Center or 10 for Right.
  constexpr int kFull = 20, kShort = 12, kLeft = 2;
  const int shortX = which == AlignIcon::Left ? kLeft : which == AlignIcon::Center ? kLeft + (kFull - kShort) / 2
                                                                                     : kLeft + kFull - kShort;
  QByteArray svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">)";
  for (int i = 0; i < 5; ++i) {
    const bool full = i % 2 == 0;
    svg += QStringLiteral(R"(<rect x="%1" y="%2" width="%3" height="2" fill="#d3d3d3"/>)")
               .arg(full ? kLeft : shortX)
               .arg(3 + i * 4)
               .arg(full ? kFull : kShort)
               .toUtf8();
  }
  svg += "</svg>";
  return svg;
}

QIcon alignIcon(AlignIcon which) {
  QSvgRenderer renderer(alignIconSvg(which));
  QIcon icon;
  // The icon is rendered at both 24 and 48 px so QIcon can pick the size closest to the one
  // requested.
  for (int size : {24, 48}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

PropertyRow alignmentRow(const QString &label, std::array<int, 3> numbers, int current,
                         std::function<void(int)> apply, OnChanged onchanged) {
  auto row = std::make_unique<QWidget>();
  auto *layout = new QHBoxLayout(row.get());
  layout->setContentsMargins(0, 0, 0, 0);
  static constexpr const char *kNames[] = {"alignLeft", "alignCenter", "alignRight"};
  static constexpr AlignIcon kIcons[] = {AlignIcon::Left, AlignIcon::Center, AlignIcon::Right};
  auto buttons = std::make_shared<std::array<QToolButton *, 3>>();
  for (int i = 0; i < 3; ++i) {
    auto *b = new QToolButton(row.get());
    b->setObjectName(QString::fromLatin1(kNames[i]));
    b->setIcon(alignIcon(kIcons[i]));
    b->setCheckable(true);
    // A button starts checked only when its number equals current. If none match, no button is
    // checked.
    b->setChecked(numbers[i] == current);
    layout->addWidget(b);
    (*buttons)[i] = b;
  }
  layout->addStretch(1);
  // The handler and the button array are held by shared_ptr, so every lambda copy shares them. The
  // connections use row.get() as context, so they end when the row widget is destroyed.
  auto handler = std::make_shared<std::function<void(int)>>(std::move(apply));
  for (int i = 0; i < 3; ++i) {
    QObject::connect((*buttons)[i], &QToolButton::clicked, row.get(), [i, numbers, buttons, handler, onchanged] {
      (*handler)(numbers[i]);
      // Exclusivity is kept by hand: after apply runs, only the clicked button stays checked, and
      // then onchanged runs if it is set.
      for (int j = 0; j < 3; ++j) (*buttons)[j]->setChecked(j == i);
      if (onchanged) onchanged();
    });
  }
  return {label, std::move(row)};
}

}  // namespace tarvex::guibuilder
