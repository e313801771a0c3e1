#pragma once

// The catalogue entries of the plain widgets, one function per kind; the
// presets have only a name and Create (entries_basic.cpp).

#include <string>
#include <vector>

#include "guibuilder/catalogue.h"

namespace tarvex::guibuilder::basic {

// The importance names in the order of the toolkit's importance numbers.
extern const std::vector<std::string> importances;

WidgetInfo buttonEntry();
WidgetInfo hyperlinkEntry();
WidgetInfo cardEntry();
WidgetInfo entryEntry();
WidgetInfo iconEntry();
WidgetInfo labelEntry();
WidgetInfo richTextEntry();
WidgetInfo checkEntry();
WidgetInfo radioGroupEntry();
WidgetInfo selectEntry();
WidgetInfo spacerEntry();
WidgetInfo dateEntryEntry();
WidgetInfo progressBarEntry();
WidgetInfo separatorEntry();
WidgetInfo sliderEntry();
WidgetInfo textGridEntry();

// The back-quoted literal of a text when it can stand in one unchanged, else
// the double-quoted Go literal.
std::string rawOrQuotedLiteral(const std::string &text);

// `"a", "b"`: each option escaped inside double quotes.
std::string optionList(const std::vector<std::string> &options);

// Keeps the value within the slider's range, snapped to its step; true when
// the value moved.
bool setSliderValue(vumo::Slider &slider, double value);

}  // namespace tarvex::guibuilder::basic
