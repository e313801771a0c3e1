// Catalogue entries of the progress bar, the slider, the spacer, the date
// entry and the separator.

#include <algorithm>
#include <cmath>

#include "gocompat/float_format.h"
#include "guibuilder/entries_basic.h"
#include "guibuilder/go_string.h"
#include "guibuilder/gocode_support.h"
#include "guibuilder/rows.h"
#include "guibuilder/widget_defaults.h"

namespace tarvex::guibuilder::basic {

using vumo::Object;
using vumo::ObjectMetadata;
using vumo::ObjectProperties;
using vumo::ObjectPtr;

// Rejects NaN and infinities, then snaps and clamps. E.g. with min 0, max 12 and step 5, 12 snaps
// to 10, while 13 snaps to 15 and clamps to 12, so max can be stored even off the step grid.
bool setSliderValue(vumo::Slider &slider, double value) {
  if (!std::isfinite(value)) return false;
  // A step of zero or less turns snapping off. The grid is counted from min, not from zero.
  if (slider.step > 0) value = slider.min + std::round((value - slider.min) / slider.step) * slider.step;
  value = std::max(slider.min, std::min(slider.max, value));
  // When the snapped and clamped value equals the stored one, nothing is written and the result is
  // false.
  if (value == slider.value) return false;
  slider.value = value;
  return true;
}

namespace {

// An entry whose code is a fixed constructor call and which has no rows.
WidgetInfo fixedEntry(std::string name, std::function<ObjectPtr()> create, std::string code) {
  // The code string is moved into the Gostring lambda and returned unchanged for every object of
  // this kind.
  return {
      .Name = std::move(name),
      .Create = std::move(create),
      .Edit = [](const ObjectPtr &, ObjectProperties &, RefreshRows, OnChanged) { return PropertyRows{}; },
      .Gostring = [code = std::move(code)](const Object &obj, const ObjectMetadata &meta,
                                           GoDefs &defs) { return widgetRef(meta, defs, obj, code); },
  };
}

}  // namespace

WidgetInfo spacerEntry() {
  WidgetInfo info = fixedEntry("Spacer", defaults::spacer, "layout.NewSpacer()");
  // The spacer's code calls into the layout package, so it lists that package. The date entry and
  // separator leave Packages unset.
  info.Packages = [](const Object &) { return std::vector<std::string>{"layout"}; };
  return info;
}

WidgetInfo dateEntryEntry() { return fixedEntry("DateEntry", defaults::dateEntry, "widget.NewDateEntry()"); }

WidgetInfo separatorEntry() { return fixedEntry("Separator", defaults::separator, "widget.NewSeparator()"); }

WidgetInfo progressBarEntry() {
  return {
      .Name = "Progress Bar",
      .Create = defaults::progressBar,
      .Edit =
          [](const ObjectPtr &obj, ObjectProperties &, RefreshRows, OnChanged onchanged) {
            auto p = vumo::objectCast<vumo::ProgressBar>(obj);
            PropertyRows rows;
            // The typed value is stored as given, without clamping to min and max.
            rows.push_back(numberRow(
                "Value", p->value, [p](double v) { p->value = v; }, onchanged));
            return rows;
          },
      .Gostring =
          [](const Object &obj, const ObjectMetadata &meta, GoDefs &defs) {
            const auto &p = static_cast<const vumo::ProgressBar &>(obj);
            // A new bar's range is left out, as the code always wrote it.
            std::string range;
            // When either bound differs from its default, both bounds are written ahead of Value.
            // Otherwise only Value appears.
            if (p.min != defaults::kProgressBarMin || p.max != defaults::kProgressBarMax) {
              range = "Min: " + gocompat::formatV(p.min) + ", Max: " + gocompat::formatV(p.max) + ", ";
            }
            return widgetRef(meta, defs, obj,
                             "&widget.ProgressBar{" + range + "Value: " + gocompat::formatF(p.value) + "}");
          },
  };
}

WidgetInfo sliderEntry() {
  return {
      .Name = "Slider",
      .Create = defaults::slider,
      .Edit =
          [](const ObjectPtr &obj, ObjectProperties &, RefreshRows, OnChanged onchanged) {
            auto s = vumo::objectCast<vumo::Slider>(obj);
            PropertyRows rows;
            rows.push_back(numberRow(
                "Value", s->value, [s](double v) { setSliderValue(*s, v); }, onchanged));
            rows.push_back(checkRow(
                "Vertical", s->orientation == vumo::Orientation::Vertical,
                [s](bool on) { s->orientation = on ? vumo::Orientation::Vertical : vumo::Orientation::Horizontal; },
                onchanged));
            return rows;
          },
      .Gostring =
          [](const Object &obj, const ObjectMetadata &meta, GoDefs &defs) {
            const auto &s = static_cast<const vumo::Slider &>(obj);
            // A new slider's step is left out, as the code always wrote it.
            const std::string step =
                s.step != defaults::kSliderStep ? ", Step:" + gocompat::formatV(s.step) : std::string();
            // Min, Max, Value and Orientation are always written. Step is written only when it
            // differs from the default.
            return widgetRef(meta, defs, obj,
                             "&widget.Slider{Min:" + gocompat::formatV(s.min) + ", Max:" + gocompat::formatV(s.max) +
                                 step + ", Value:" + gocompat::formatF(s.value) + ", Orientation: " +
                                 (s.orientation == vumo::Orientation::Vertical ? "widget.Vertical"
                                                                               : "widget.Horizontal") +
                                 "}");
          },
  };
}

}  // namespace tarvex::guibuilder::basic
