#pragma once

// The GUI editor's theme: colour and size overrides over the toolkit's
// default theme, in the form of app.theme.json, and the file itself.

#include <QByteArray>
#include <map>
#include <string>
#include <string_view>

#include "platform/address.h"
#include "platform/error.h"
#include "vumo/base_theme.h"

namespace tarvex::model {

using vumo::theme::Variant;

class EditableTheme final : public vumo::theme::Theme {
 public:
  using ColorTable = std::map<std::string, std::string, std::less<>>;  // name -> stored colour text
  using SizeTable = std::map<std::string, float, std::less<>>;         // name -> unscaled size

  // `variant` is the application's current variant.
  explicit EditableTheme(Variant variant, const vumo::theme::Theme &base = vumo::theme::baseTheme());

  // The colour of the theme's own variant, whatever `variant` asks for: the
  // override of that variant's table read in the stored form (a text that
  // does not read gives transparent black), else the base theme's colour.
  vumo::Nrgba color(std::string_view name, Variant variant) const override;
  // The override, else the base theme's size; times the multiplier.
  float size(std::string_view name) const override;

  // Stores the colour's written form in the Light table for the light
  // variant, else in Dark.
  void setColor(std::string_view name, Variant variant, vumo::Nrgba c);
  // Stores an unscaled size.
  void setSize(std::string_view name, float value);

  Variant variant() const { return variant_; }
  void setVariant(Variant v) { variant_ = v; }
  float multiplier() const { return multiplier_; }
  void setMultiplier(float m) { multiplier_ = m; }
  bool mobile() const { return mobile_; }
  void setMobile(bool m) { mobile_ = m; }

  const ColorTable &dark() const { return dark_; }
  const ColorTable &light() const { return light_; }
  const SizeTable &sizes() const { return sizes_; }
  const vumo::theme::Theme &base() const { return *base_; }

  // Counts the changes made through setColor and setSize.
  unsigned edits() const { return edits_; }

 private:
  friend platform::Error decodeTheme(const QByteArray &text, EditableTheme &theme);

  const vumo::theme::Theme *base_;
  Variant variant_;
  float multiplier_ = 1.0f;
  bool mobile_ = false;
  ColorTable dark_;
  ColorTable light_;
  SizeTable sizes_;
  unsigned edits_ = 0;
};

// The theme file's bytes: one compact line, "Colors-dark", "Colors-light"
// and "Sizes" in this order when not empty, names in byte order, sizes as
// 32-bit numbers, and a line feed.
QByteArray encodeTheme(const EditableTheme &theme);

// Adds the tables of a theme file's text to `theme`. Other members are
// ignored; a null member is an empty table; a colour that is not a text or a
// size that is not a 32-bit number fails the whole text.
platform::Error decodeTheme(const QByteArray &text, EditableTheme &theme);

// Reads a theme file into a new theme over the default theme.
platform::Result<EditableTheme> loadTheme(const platform::Address &file, Variant appVariant);

// Writes the theme file, replacing the old one atomically; refused
// ("refusing to write ...: outside of ...") when the file resolves outside
// its folder, as a link leading out of the project does.
platform::Error saveTheme(const platform::Address &file, const EditableTheme &theme);

// The project's theme file as the GUI editor keeps it: loaded when it exists
// (a failure is logged as "Failed to unmarshall theme JSON" and leaves a
// fresh theme), saved on every save of the design. A file that failed to load
// is not overwritten until the theme has been edited, so a file the studio
// can't read is not lost by a save that changed nothing in it.
class ThemeFile {
 public:
  static ThemeFile open(const platform::Address &file, Variant appVariant);

  EditableTheme &theme() { return theme_; }
  const EditableTheme &theme() const { return theme_; }
  const platform::Address &address() const { return file_; }
  bool loadFailed() const { return loadFailed_; }

  platform::Error save();

 private:
  ThemeFile(platform::Address file, EditableTheme theme, bool loadFailed)
      : file_(std::move(file)), theme_(std::move(theme)), loadFailed_(loadFailed) {}

  platform::Address file_;
  EditableTheme theme_;
  bool loadFailed_;
  unsigned editsAtLoad_ = 0;
};

}  // namespace tarvex::model
