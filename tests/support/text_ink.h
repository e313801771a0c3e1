#pragma once

// Whether a list paints text where its chosen entry shows: the pixels of its
// label field that stand out from their row's background (most pixels of a
// row in that field are background).

#include <QComboBox>
#include <QImage>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

namespace tarvex::test {

// Calls `pixel` with how far each pixel of the combo box's label field stands
// from its row's background (grey levels), as the box paints itself at its
// current size (at least 200 wide).
inline void forEachLabelPixel(QComboBox &combo, const std::function<void(int)> &pixel) {
  if (combo.width() < 200) combo.resize(200, std::max(combo.sizeHint().height(), 24));
  const QImage image = combo.grab().toImage().convertToFormat(QImage::Format_RGB32);
  QStyleOptionComboBox option;
  option.initFrom(&combo);
  option.rect = combo.rect();
  const QRect field =
      combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo) &
      image.rect().adjusted(0, 0, -1, -1);
  // grab() renders at the device pixel ratio.
  const qreal ratio = image.devicePixelRatio();
  const QRect area(QPoint(int(field.left() * ratio), int(field.top() * ratio)),
                   QPoint(int(field.right() * ratio), int(field.bottom() * ratio)));
  for (int y = area.top(); y <= area.bottom(); ++y) {
    std::vector<int> row;
    for (int x = area.left(); x <= area.right(); ++x) row.push_back(qGray(image.pixel(x, y)));
    if (row.empty()) continue;
    std::vector<int> sorted = row;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    const int background = sorted[sorted.size() / 2];
    for (int v : row) pixel(std::abs(v - background));
  }
}

// The number of text pixels in the combo box's label field.
inline int labelInk(QComboBox &combo) {
  int ink = 0;
  forEachLabelPixel(combo, [&](int distance) { ink += distance > 48; });
  return ink;
}

// How strongly the label's text stands out: the largest distance of a pixel
// from its row's background. A placeholder is painted fainter than a choice.
inline int labelContrast(QComboBox &combo) {
  int contrast = 0;
  forEachLabelPixel(combo, [&](int distance) { contrast = std::max(contrast, distance); });
  return contrast;
}

}  // namespace tarvex::test
