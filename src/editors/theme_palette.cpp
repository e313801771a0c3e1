/*
 * Builds the theme palette: Light and Dark checkable buttons above a scrolling form whose rows
 * follow kRows, each a Markdown heading, a colour row (a swatch and a hex entry) or the size row
 * (a slider and an entry). The rows only read the theme; every edit leaves through
 * ThemePaletteHooks, colours with the theme's current variant and the size unscaled. Choosing a
 * variant changes it through the setVariant hook or the theme itself, then each colour row reads
 * the theme again and the buttons' checked states follow. The rows hold references to the
 * palette's theme_ and hooks_ members, not to the constructor's arguments.
 */
#include "editors/theme_palette.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "platform/dialogs.h"
#include "vumo/color_text.h"

namespace tarvex::editors {

namespace tsize = vumo::theme::size;
using vumo::theme::Variant;

namespace {

// Bounds of the size slider; numbers typed into the size entry are clamped into them too.
constexpr int kMinSize = 5, kMaxSize = 45;

// The form's rows in order: a heading (Markdown), a colour row or a size row.
struct FormRow {
  // Exactly one of heading, color and size is set in each row; the palette tests heading first,
  // then color, and takes any other row as a size row. label is null on heading rows.
  const char *heading;
  const char *label;
  const char *color;
  const char *size;
};
// Table order is form order; color strings are the theme's colour names handed to
// EditableTheme::color and the setColor hook, and "text" is the size name.
constexpr FormRow kRows[] = {
    {"## Brand", nullptr, nullptr, nullptr},
    {nullptr, "Foreground", "foreground", nullptr},
    {nullptr, "Background", "background", nullptr},
    {nullptr, "Highlight", "primary", nullptr},
    {"## Button", nullptr, nullptr, nullptr},
    {nullptr, "Background", "button", nullptr},
    {nullptr, "Pressed", "pressed", nullptr},
    {nullptr, "Disabled", "disabledButton", nullptr},
    {"## Widgets", nullptr, nullptr, nullptr},
    {nullptr, "Hyperlink", "hyperlink", nullptr},
    {nullptr, "Header Bg", "headerBackground", nullptr},
    {nullptr, "Input Bg", "inputBackground", nullptr},
    {nullptr, "Input Border", "inputBorder", nullptr},
    {nullptr, "PlaceHolder", "placeholder", nullptr},
    {nullptr, "ScrollBar", "scrollBar", nullptr},
    {nullptr, "Separator", "separator", nullptr},
    {"## State", nullptr, nullptr, nullptr},
    {nullptr, "Hover", "hover", nullptr},
    {nullptr, "Focus", "focus", nullptr},
    {nullptr, "Selection", "selection", nullptr},
    {nullptr, "Disabled", "disabled", nullptr},
    {"## Font", nullptr, nullptr, nullptr},
    {"**Body**", nullptr, nullptr, nullptr},
    {nullptr, "Size", nullptr, "text"},
    {"## Other", nullptr, nullptr, nullptr},
    {nullptr, "Shadow", "shadow", nullptr},
    {nullptr, "Menu Bg", "menuBackground", nullptr},
    {nullptr, "Overlay Bg", "overlayBackground", nullptr},
    {nullptr, "Error", "error", nullptr},
    {nullptr, "Success", "success", nullptr},
    {nullptr, "Warning", "warning", nullptr},
};

// Copies all four channels, alpha included.
QColor qcolor(vumo::Nrgba c) { return QColor(c.r, c.g, c.b, c.a); }

vumo::Nrgba nrgba(const QColor &c) {
  // toRgb first, so a colour handed back in another spec such as HSV still yields its RGB
  // components; each lies in 0–255, so the casts keep it whole.
  const QColor rgb = c.toRgb();
  return {static_cast<std::uint8_t>(rgb.red()), static_cast<std::uint8_t>(rgb.green()),
          static_cast<std::uint8_t>(rgb.blue()), static_cast<std::uint8_t>(rgb.alpha())};
}

}  // namespace

// --- swatch ----------------------------------------------------------------

swatch::swatch(vumo::Nrgba color, std::string name, std::function<void(vumo::Nrgba)> picked, int radius)
    : color_(color), name_(std::move(name)), picked_(std::move(picked)), radius_(radius) {
  setCursor(Qt::PointingHandCursor);
  // With sizeHint and minimumSizeHint both side_ by side_, the fixed policy keeps the swatch
  // square.
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Only stores and repaints; it never calls picked_, so code that sets the colour stores nothing in
// the theme.
void swatch::setColor(vumo::Nrgba c) {
  color_ = c;
  QWidget::update();
}

// side_ stays 24 unless colorButton sets it to its entry's height.
QSize swatch::sizeHint() const { return QSize(side_, side_); }

QString swatch::pickerTitle() const {
  return QStringLiteral("Choose %1 Color").arg(QString::fromStdString(name_));
}

// Without dialogs a tap does nothing. The picker answers through a callback, so the swatch is held
// by a QPointer and the callback does nothing if the swatch was deleted meanwhile.
void swatch::tapped(platform::Dialogs *dialogs, QWidget *parent) {
  if (!dialogs) return;
  platform::ColorDialog request;
  request.title = pickerTitle();
  QPointer<swatch> self(this);
  dialogs->pickColor(
      request,
      [self](std::optional<QColor> c) {
        // A cancelled or invalid choice leaves the colour, the entry and the theme as they were.
        if (!self || !c || !c->isValid()) return;
        const vumo::Nrgba picked = nrgba(*c);
        // The swatch shows the colour first; picked_ then stores it and rewrites the entry.
        self->setColor(picked);
        if (self->picked_) self->picked_(picked);
      },
      parent);
}

void swatch::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Inset by half a pixel so the 1-pixel outline falls on pixel centres and isn't cut at the
  // widget's edges.
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  // A checkerboard under colours that are not opaque.
  if (color_.a != 255) {
    p.save();
    QPainterPath clip;
    clip.addRoundedRect(r, radius_, radius_);
    // The checkerboard is clipped to the same rounded rectangle, so it doesn't show past the
    // corners.
    p.setClipPath(clip);
    const int cell = 5;
    // Cells alternate by (x + y) / cell: with cell 5, (0,0) gives 0 (white), (5,0) gives 1 (grey),
    // (5,5) gives 2 (white).
    for (int y = 0; y < height(); y += cell)
      for (int x = 0; x < width(); x += cell)
        p.fillRect(x, y, cell, cell, ((x + y) / cell) % 2 ? QColor(204, 204, 204) : QColor(255, 255, 255));
    p.restore();
  }
  p.setPen(QPen(palette().color(QPalette::Mid), 1));
  // A translucent brush lets the checkerboard show through.
  p.setBrush(qcolor(color_));
  p.drawRoundedRect(r, radius_, radius_);
}

void swatch::mouseReleaseEvent(QMouseEvent *e) {
  // A release outside the swatch counts as no click, so pressing and sliding off cancels.
  if (e->button() == Qt::LeftButton && rect().contains(e->pos())) emit clicked();
}

// --- colour row --------------------------------------------------------------

colorButton::colorButton(std::string name, model::EditableTheme &theme, const ThemePaletteHooks &hooks)
    : name_(std::move(name)), theme_(theme), hooks_(hooks) {
  // For example "color_foreground" for the foreground row.
  setObjectName(QStringLiteral("color_") + QString::fromStdString(name_));
  // The row starts at the colour of the variant being edited.
  const vumo::Nrgba c = theme_.color(name_, theme_.variant());
  entry_ = new QLineEdit(QString::fromStdString(vumo::hexForColor(c)));
  entry_->setObjectName(QStringLiteral("colorEntry"));
  // Corner radius from the base theme's input radius, so the swatch's corners match the entries'.
  const int radius = static_cast<int>(vumo::theme::baseTheme().size(tsize::InputRadius));
  swatch_ = new swatch(c, name_, [this](vumo::Nrgba picked) { this->picked(picked); }, radius);
  // The swatch is as tall as the entry; colorButton reaches side_ as swatch's friend.
  swatch_->side_ = entry_->minimumSizeHint().height();
  // The picker opens on dialogParent's window when that hook is given, else with no parent.
  connect(swatch_, &swatch::clicked, this,
          [this] { swatch_->tapped(hooks_.dialogs, hooks_.dialogParent ? hooks_.dialogParent() : nullptr); });
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(swatch_);
  row->addWidget(entry_, 1);
  // Attached after the text is set: building a row stores nothing.
  attach();
}

// The connection is kept so update() can detach it: textChanged fires on setText too, not only on
// typing.
void colorButton::attach() { typing_ = connect(entry_, &QLineEdit::textChanged, this, &colorButton::typed); }

// Runs on each change of the text, so every keystroke stores the parsed colour and repaints the
// swatch; the swatch's setColor doesn't call back, so this doesn't loop.
void colorButton::typed(const QString &text) {
  const vumo::Nrgba c = vumo::colorForHex(text.toStdString());
  if (hooks_.setColor) hooks_.setColor(name_, theme_.variant(), c);
  swatch_->setColor(c);
}

void colorButton::picked(vumo::Nrgba c) {
  // Stored here as well, since setText emits nothing when the hex text is already the same.
  if (hooks_.setColor) hooks_.setColor(name_, theme_.variant(), c);
  // A different text runs the entry's handler once more, as typing would.
  entry_->setText(QString::fromStdString(vumo::hexForColor(c)));
}

// Reads the current variant's colour again. The text handler is detached around setText, so a
// refresh, such as after a variant change, calls no setColor hook.
void colorButton::update() {
  const vumo::Nrgba c = theme_.color(name_, theme_.variant());
  swatch_->setColor(c);
  disconnect(typing_);
  entry_->setText(QString::fromStdString(vumo::hexForColor(c)));
  attach();
}

// --- size row ----------------------------------------------------------------

sizeSlider::sizeSlider(std::string name, model::EditableTheme &theme, const ThemePaletteHooks &hooks)
    : name_(std::move(name)), hooks_(hooks) {
  // For example "size_text".
  setObjectName(QStringLiteral("size_") + QString::fromStdString(name_));
  const float multiplier = theme.multiplier();
  // The theme gives the size times its multiplier; dividing gives back the unscaled size the hook
  // stores. A zero multiplier keeps the size as given rather than divide by zero.
  const float unscaled = multiplier != 0 ? theme.size(name_) / multiplier : theme.size(name_);
  // The stored size times the multiplier divided by it again lands just off
  // the whole number (15 * 0.6 / 0.6 is 14.999...): the nearest one is meant.
  const double whole = std::round(static_cast<double>(unscaled));
  // NaN or infinity starts at 0, and the clamp keeps the double within int before the cast. The
  // slider then clamps into 5–45 itself, while the entry shows the number as computed.
  const int start = std::isfinite(whole) ? static_cast<int>(std::clamp(whole, -1e9, 1e9)) : 0;
  slider_ = new QSlider(Qt::Horizontal);
  slider_->setObjectName(QStringLiteral("sizeSlider"));
  slider_->setRange(kMinSize, kMaxSize);
  slider_->setSingleStep(1);
  // Page step 1 too, so clicking the groove moves one step.
  slider_->setPageStep(1);
  entry_ = new QLineEdit;
  entry_->setObjectName(QStringLiteral("sizeEntry"));
  // Wide enough for four digits plus 16 pixels.
  entry_->setMaximumWidth(entry_->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 16);
  {
    // Setting the start value emits nothing, so building the row stores no size.
    const QSignalBlocker quiet(slider_);
    slider_->setValue(start);
  }
  entry_->setText(QString::number(start));
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(slider_, 1);
  row->addWidget(entry_);
  connect(slider_, &QSlider::valueChanged, this, &sizeSlider::valueChanged);
  // textEdited comes only from the user, so the setText calls in valueChanged and editingFinished
  // don't loop back into typed.
  connect(entry_, &QLineEdit::textEdited, this, &sizeSlider::typed);
  // The entry shows the value the slider took (clamped) once editing ends.
  connect(entry_, &QLineEdit::editingFinished, this, [this] {
    // Editing is over, so slider changes write the entry again.
    typing_ = false;
    entry_->setText(QString::number(slider_->value()));
  });
}

void sizeSlider::valueChanged(int value) {
  // The slider's value is the unscaled size.
  if (hooks_.setSize) hooks_.setSize(name_, static_cast<float>(value));
  // While the user types, the entry keeps the text being typed.
  if (!typing_) entry_->setText(QString::number(value));
}

// Text that isn't a whole decimal number, such as an empty entry or "1a", changes nothing.
void sizeSlider::typed(const QString &text) {
  bool ok = false;
  const qlonglong n = text.toLongLong(&ok, 10);
  if (!ok) return;
  // Set before setValue, so valueChanged leaves the typed text in the entry.
  typing_ = true;
  // Clamped as a 64-bit number before the cast, so "3" gives 5 and "9999999999" gives 45; the
  // entry keeps "3" until editing ends, then shows 5.
  const int value = static_cast<int>(std::clamp<qlonglong>(n, kMinSize, kMaxSize));
  // A value equal to the slider's stores nothing.
  if (value != slider_->value()) slider_->setValue(value);
}

// --- palette -----------------------------------------------------------------

ThemePalette::ThemePalette(model::EditableTheme &theme, ThemePaletteHooks hooks)
    : theme_(theme), hooks_(std::move(hooks)) {
  // The rows built below take references to hooks_ and theme_, which the initialiser list has
  // filled before this body runs.
  setObjectName(QStringLiteral("themePalette"));
  auto *col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);

  auto *variants = new QWidget;
  auto *grid = new QGridLayout(variants);
  light_ = new QPushButton(QStringLiteral("Light"));
  light_->setObjectName(QStringLiteral("lightButton"));
  dark_ = new QPushButton(QStringLiteral("Dark"));
  dark_->setObjectName(QStringLiteral("darkButton"));
  for (QPushButton *b : {light_, dark_}) {
    // Checkable, so the style sheet's :checked rule marks the variant shown.
    b->setCheckable(true);
    // High importance: the highlight colour.
    b->setStyleSheet(QStringLiteral("QPushButton:checked { background: palette(highlight); "
                                    "color: palette(highlighted-text); border: none; border-radius: 4px; "
                                    "padding: 5px; }"));
  }
  grid->addWidget(light_, 0, 0);
  grid->addWidget(dark_, 0, 1);
  // Clicking the checked button unchecks it, but chooseVariant sets both states again, so one
  // stays checked.
  connect(light_, &QPushButton::clicked, this, [this] { chooseVariant(Variant::Light); });
  connect(dark_, &QPushButton::clicked, this, [this] { chooseVariant(Variant::Dark); });
  col->addWidget(variants);

  auto *formBox = new QWidget;
  formBox->setObjectName(QStringLiteral("themeForm"));
  auto *form = new QFormLayout(formBox);
  form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  const int pad = static_cast<int>(vumo::theme::baseTheme().size(tsize::Padding));
  // Right and bottom margins only, sized by the base theme's padding.
  form->setContentsMargins(0, 0, pad, pad);

  for (const FormRow &row : kRows) {
    // heading is tested first, then colour; any other row goes to addSize.
    if (row.heading)
      addHeading(form, QString::fromLatin1(row.heading));
    else if (row.color)
      addColor(form, QString::fromLatin1(row.label), row.color);
    else
      addSize(form, QString::fromLatin1(row.label), row.size);
  }

  auto *scroll = new QScrollArea;
  // The form follows the viewport's width, so there's no horizontal scrolling.
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(formBox);
  col->addWidget(scroll, 1);
  // Check states start from the theme's current variant.
  setImportances();
}

void ThemePalette::addHeading(QFormLayout *form, const QString &markdown) {
  auto *label = new QLabel;
  label->setTextFormat(Qt::MarkdownText);
  label->setText(markdown);
  // An empty field keeps the heading in the label column.
  auto *spacer = new QWidget;
  form->addRow(label, spacer);
  // rows_ records every row in form order; heading rows have an empty label.
  rows_.push_back({markdown, QString(), label});
}

void ThemePalette::addColor(QFormLayout *form, const QString &label, std::string_view name) {
  auto *row = new colorButton(std::string(name), theme_, hooks_);
  form->addRow(label, row);
  rows_.push_back({QString(), label, row});
  // colors_ is what updateInputs refreshes.
  colors_.push_back(row);
}

void ThemePalette::addSize(QFormLayout *form, const QString &label, std::string_view name) {
  // size_ keeps the last size row; kRows has one. It isn't in colors_: the size hook takes no
  // variant.
  size_ = new sizeSlider(std::string(name), theme_, hooks_);
  form->addRow(label, size_);
  rows_.push_back({QString(), label, size_});
}

void ThemePalette::setImportances() {
  light_->setChecked(theme_.variant() == Variant::Light);
  // Any variant other than Light checks Dark, so exactly one button is checked.
  dark_->setChecked(theme_.variant() != Variant::Light);
}

void ThemePalette::chooseVariant(Variant v) {
  // The hook, when given, changes the variant; without it the theme's own variant is set.
  if (hooks_.setVariant)
    hooks_.setVariant(v);
  else
    theme_.setVariant(v);
  // Each row reads theme_.variant(), so the refresh runs after the change.
  updateInputs();
  setImportances();
}

void ThemePalette::updateInputs() {
  // Only colour rows; the size row isn't refreshed.
  for (colorButton *row : colors_) row->update();
}

}  // namespace tarvex::editors
