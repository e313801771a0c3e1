// Catalogue entries of the three plain graphics. Their Go code comes from the
// reflection printout (fallbackPrint).

#include "guibuilder/catalogue_entries.h"

namespace tarvex::guibuilder {

namespace {

std::vector<std::string> graphicsPackages(const vumo::Object &) { return {"canvas", "image/color"}; }

}  // namespace

void addGraphicsEntries(CatalogueTable &graphics) {
  graphics.add("*canvas.LinearGradient", WidgetInfo{
                                             .Name = "LinearGradient",
                                             .Create =
                                                 [] {
                                                   auto g = vumo::make<vumo::LinearGradient>();
                                                   g->startColor = vumo::Color::white();
                                                   return vumo::ObjectPtr(g);
                                                 },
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
                                             .Packages = graphicsPackages,
                                         });
  graphics.add("*canvas.Rectangle", WidgetInfo{
                                        .Name = "Rectangle",
                                        .Create =
                                            [] {
                                              auto r = vumo::make<vumo::Rectangle>();
                                              r->fillColor = vumo::Color::black();
                                              r->strokeColor = vumo::Color::black();
                                              return vumo::ObjectPtr(r);
                                            },
                                        .Packages = graphicsPackages,
                                    });
}

}  // namespace tarvex::guibuilder
