// Catalogue entries of the three plain graphics. Their Go code comes from the
// reflection printout (fallbackPrint).

#include <algorithm>

#include "guibuilder/catalogue_entries.h"
#include "guibuilder/property_controls.h"

namespace tarvex::guibuilder {

namespace {

using vumo::ObjectProperties;
using vumo::ObjectPtr;

// go_export imports "image/color" by its plain path without the toolkit prefix. It drops both
// packages when the generated body never writes "canvas." or "color.".
std::vector<std::string> graphicsPackages(const vumo::Object &) { return {"canvas", "image/color"}; }

// Each colour pick is written to the object first and only then reported through onchanged. This
// ordering lets the listener see the new value.
PropertyRow colorRow(const QString &label, const vumo::Color &color, std::function<void(vumo::Color)> apply,
                     OnChanged onchanged) {
  return {label, newColorButton(color, [apply = std::move(apply), onchanged](vumo::Color c) {
            apply(c);
            if (onchanged) onchanged();
          })};
}

// The slider button offers values from min to max, and each chosen value goes through apply before
// onchanged.
PropertyRow numericRow(const QString &label, double value, double min, double max, std::function<void(double)> apply,
                       OnChanged onchanged) {
  return {label, newSliderButton(value, min, max, [apply = std::move(apply), onchanged](double v) {
            apply(v);
            if (onchanged) onchanged();
          })};
}

// Edits the gradient object in place; the properties and refresh are unused.
PropertyRows linearGradientRows(const ObjectPtr &obj, ObjectProperties &, RefreshRows, OnChanged onchanged) {
  auto g = vumo::objectCast<vumo::LinearGradient>(obj);
  PropertyRows rows;
  rows.push_back(colorRow(
      "Start", g->startColor, [g](vumo::Color c) { g->startColor = c; }, onchanged));
  rows.push_back(colorRow(
      "End", g->endColor, [g](vumo::Color c) { g->endColor = c; }, onchanged));
  // The angle uses a ValueSlider rather than numericRow. Each moved value is written straight to
  // angle as a double, with no conversion.
  auto angle = std::make_unique<ValueSlider>(0, 360, 90);
  angle->setCurrentValue(g->angle);
  angle->onMoved([g, onchanged](double v) {
    g->angle = v;
    if (onchanged) onchanged();
  });
  rows.push_back({"Angle", std::move(angle)});
  return rows;
}

// Only the two colours are editable for a radial gradient.
PropertyRows radialGradientRows(const ObjectPtr &obj, ObjectProperties &, RefreshRows, OnChanged onchanged) {
  auto g = vumo::objectCast<vumo::RadialGradient>(obj);
  PropertyRows rows;
  rows.push_back(colorRow(
      "Start", g->startColor, [g](vumo::Color c) { g->startColor = c; }, onchanged));
  rows.push_back(colorRow(
      "End", g->endColor, [g](vumo::Color c) { g->endColor = c; }, onchanged));
  return rows;
}

// The 32-bit fields take the nearest float, kept within the float range.
float toFieldFloat(double v) {
  // kMax is the largest finite float. Clamping keeps the double-to-float conversion in range. For
  // example, 1e39 becomes about 3.4e38, and -1e39 becomes about -3.4e38. A NaN passes through
  // std::min(kMax, NaN) as kMax, so it also ends up as the largest float.
  constexpr double kMax = 3.4028234663852886e38;
  return static_cast<float>(std::max(-kMax, std::min(kMax, v)));
}

// Corner and Stroke sliders run from 0 to 32. Their doubles reach the float fields only through
// toFieldFloat.
PropertyRows rectangleRows(const ObjectPtr &obj, ObjectProperties &, RefreshRows, OnChanged onchanged) {
  auto r = vumo::objectCast<vumo::Rectangle>(obj);
  PropertyRows rows;
  rows.push_back(colorRow(
      "Fill", r->fillColor, [r](vumo::Color c) { r->fillColor = c; }, onchanged));
  rows.push_back(numericRow(
      "Corner", r->cornerRadius, 0, 32, [r](double v) { r->cornerRadius = toFieldFloat(v); }, onchanged));
  rows.push_back(numericRow(
      "Stroke", r->strokeWidth, 0, 32, [r](double v) { r->strokeWidth = toFieldFloat(v); }, onchanged));
  rows.push_back(colorRow(
      "Color", r->strokeColor, [r](vumo::Color c) { r->strokeColor = c; }, onchanged));
  return rows;
}

}  // namespace

// None of the three entries sets Gostring or Children; only Create, Edit and Packages are given.
void addGraphicsEntries(CatalogueTable &graphics) {
  graphics.add("*canvas.LinearGradient", WidgetInfo{
                                             .Name = "LinearGradient",
                                             .Create =
                                                 [] {
                                                   // Only the start colour is set here; the end colour
                                                   // keeps whatever make gives it.
                                                   auto g = vumo::make<vumo::LinearGradient>();
                                                   g->startColor = vumo::Color::white();
                                                   return vumo::ObjectPtr(g);
                                                 },
                                             .Edit = linearGradientRows,
                                             .Packages = graphicsPackages,
                                         });
  graphics.add("*canvas.RadialGradient", WidgetInfo{
                                             .Name = "RadialGradient",
                                             .Create =
                                                 [] {
                                                   auto g = vumo::make<vumo::RadialGradient>();
                                                   g->startColor = vumo::Color::white();
                                                   return vumo::ObjectPtr(g);
                                                 },
                                             .Edit = radialGradientRows,
                                             .Packages = graphicsPackages,
                                         });
  graphics.add("*canvas.Rectangle", WidgetInfo{
                                        .Name = "Rectangle",
                                        .Create =
                                            [] {
                                              // Fill and stroke both start black; the corner
                                              // radius and stroke width keep make's values.
                                              auto r = vumo::make<vumo::Rectangle>();
                                              r->fillColor = vumo::Color::black();
                                              r->strokeColor = vumo::Color::black();
                                              return vumo::ObjectPtr(r);
                                            },
                                        .Edit = rectangleRows,
                                        .Packages = graphicsPackages,
                                    });
}

}  // namespace tarvex::guibuilder
