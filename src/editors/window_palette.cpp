/*
 * Builds a three-row form for the window's title, fixed size and full screen settings, starting
 * from the given model::Window. It passes each later user change to the matching hook.
 */
#include "editors/window_palette.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>

namespace tarvex::editors {

WindowPalette::WindowPalette(const model::Window &window, const QString &emptyTitle, WindowPaletteHooks hooks)
    : hooks_(std::move(hooks)) {
  setObjectName(QStringLiteral("windowPalette"));
  auto *form = new QFormLayout(this);
  form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  title_ = new QLineEdit(window.Title);
  title_->setObjectName(QStringLiteral("windowTitle"));
  // The placeholder shows only while the entry is empty; it is never written into the window's
  // title.
  title_->setPlaceholderText(emptyTitle);
  fixed_ = new QCheckBox;
  fixed_->setObjectName(QStringLiteral("windowFixedSize"));
  fixed_->setChecked(window.FixedSize);
  full_ = new QCheckBox;
  full_->setObjectName(QStringLiteral("windowFullScreen"));
  full_->setChecked(window.FullScreen);
  form->addRow(QStringLiteral("Title"), title_);
  form->addRow(QStringLiteral("Fixed Size"), fixed_);
  form->addRow(QStringLiteral("Full Screen"), full_);
  // Attached after the starting values: building the palette changes nothing.
  connect(title_, &QLineEdit::textChanged, this, [this](const QString &text) {
    // An empty hook is skipped, so a palette can be built with only some of the three calls set.
    if (hooks_.setTitle) hooks_.setTitle(text);
  });
  connect(fixed_, &QCheckBox::toggled, this, [this](bool on) {
    if (hooks_.setFixedSize) hooks_.setFixedSize(on);
  });
  connect(full_, &QCheckBox::toggled, this, [this](bool on) {
    if (hooks_.setFullScreen) hooks_.setFullScreen(on);
  });
}

}  // namespace tarvex::editors
