// Package theme is a stand-in for the toolkit's theme package: the default
// theme, the theme names, the stock icon accessors and the JSON theme reader.
package theme

import (
	"fmt"
	"image/color"

	vumo "vumo.dev/vumo/v2"
)

// Theme variants.
const (
	VariantDark  vumo.ThemeVariant = 0
	VariantLight vumo.ThemeVariant = 1
)

// Colour names.
const (
	ColorNameBackground        vumo.ThemeColorName = "background"
	ColorNameButton            vumo.ThemeColorName = "button"
	ColorNameDisabled          vumo.ThemeColorName = "disabled"
	ColorNameDisabledButton    vumo.ThemeColorName = "disabledButton"
	ColorNameError             vumo.ThemeColorName = "error"
	ColorNameFocus             vumo.ThemeColorName = "focus"
	ColorNameForeground        vumo.ThemeColorName = "foreground"
	ColorNameHeaderBackground  vumo.ThemeColorName = "headerBackground"
	ColorNameHover             vumo.ThemeColorName = "hover"
	ColorNameHyperlink         vumo.ThemeColorName = "hyperlink"
	ColorNameInputBackground   vumo.ThemeColorName = "inputBackground"
	ColorNameInputBorder       vumo.ThemeColorName = "inputBorder"
	ColorNameMenuBackground    vumo.ThemeColorName = "menuBackground"
	ColorNameOverlayBackground vumo.ThemeColorName = "overlayBackground"
	ColorNamePlaceHolder       vumo.ThemeColorName = "placeholder"
	ColorNamePressed           vumo.ThemeColorName = "pressed"
	ColorNamePrimary           vumo.ThemeColorName = "primary"
	ColorNameScrollBar         vumo.ThemeColorName = "scrollBar"
	ColorNameSelection         vumo.ThemeColorName = "selection"
	ColorNameSeparator         vumo.ThemeColorName = "separator"
	ColorNameShadow            vumo.ThemeColorName = "shadow"
	ColorNameSuccess           vumo.ThemeColorName = "success"
	ColorNameWarning           vumo.ThemeColorName = "warning"
)

// Size names.
const (
	SizeNameCaptionText        vumo.ThemeSizeName = "captionText"
	SizeNameHeadingText        vumo.ThemeSizeName = "headingText"
	SizeNameInlineIcon         vumo.ThemeSizeName = "iconInline"
	SizeNameInnerPadding       vumo.ThemeSizeName = "innerPadding"
	SizeNameInputBorder        vumo.ThemeSizeName = "inputBorder"
	SizeNameInputRadius        vumo.ThemeSizeName = "inputRadius"
	SizeNameLineSpacing        vumo.ThemeSizeName = "lineSpacing"
	SizeNamePadding            vumo.ThemeSizeName = "padding"
	SizeNameScrollBar          vumo.ThemeSizeName = "scrollBar"
	SizeNameSelectionRadius    vumo.ThemeSizeName = "selectionRadius"
	SizeNameSeparatorThickness vumo.ThemeSizeName = "separator"
	SizeNameSubHeadingText     vumo.ThemeSizeName = "subHeadingText"
	SizeNameText               vumo.ThemeSizeName = "text"
)

var defaultSizes = map[vumo.ThemeSizeName]float32{
	SizeNameCaptionText:        11,
	SizeNameHeadingText:        24,
	SizeNameInlineIcon:         20,
	SizeNameInnerPadding:       8,
	SizeNameInputBorder:        1,
	SizeNameInputRadius:        5,
	SizeNameLineSpacing:        4,
	SizeNamePadding:            4,
	SizeNameScrollBar:          16,
	SizeNameSelectionRadius:    3,
	SizeNameSeparatorThickness: 1,
	SizeNameSubHeadingText:     18,
	SizeNameText:               14,
}

func rgb(v uint32) color.NRGBA {
	return color.NRGBA{R: uint8(v >> 16), G: uint8(v >> 8), B: uint8(v), A: 0xff}
}

var lightColors = map[vumo.ThemeColorName]color.Color{
	ColorNameBackground:        rgb(0xffffff),
	ColorNameButton:            rgb(0xf5f5f5),
	ColorNameDisabled:          rgb(0xe3e3e3),
	ColorNameDisabledButton:    rgb(0xe5e5e5),
	ColorNameError:             rgb(0xf44336),
	ColorNameFocus:             color.NRGBA{R: 0x00, G: 0x6c, B: 0xff, A: 0x2a},
	ColorNameForeground:        rgb(0x56565a),
	ColorNameHeaderBackground:  rgb(0xf9f9f9),
	ColorNameHover:             color.NRGBA{A: 0x0f},
	ColorNameHyperlink:         rgb(0x006cff),
	ColorNameInputBackground:   rgb(0xf3f3f3),
	ColorNameInputBorder:       rgb(0xe3e3e3),
	ColorNameMenuBackground:    rgb(0xf5f5f5),
	ColorNameOverlayBackground: rgb(0xffffff),
	ColorNamePlaceHolder:       rgb(0x88888a),
	ColorNamePressed:           color.NRGBA{A: 0x19},
	ColorNamePrimary:           rgb(0x006cff),
	ColorNameScrollBar:         color.NRGBA{A: 0x99},
	ColorNameSelection:         color.NRGBA{R: 0x00, G: 0x6c, B: 0xff, A: 0x40},
	ColorNameSeparator:         rgb(0xe3e3e3),
	ColorNameShadow:            color.NRGBA{A: 0x33},
	ColorNameSuccess:           rgb(0x43a047),
	ColorNameWarning:           rgb(0xff9800),
}

var darkColors = map[vumo.ThemeColorName]color.Color{
	ColorNameBackground:        rgb(0x17171a),
	ColorNameButton:            rgb(0x282829),
	ColorNameDisabled:          rgb(0x39393a),
	ColorNameDisabledButton:    rgb(0x282829),
	ColorNameError:             rgb(0xf44336),
	ColorNameFocus:             color.NRGBA{R: 0x00, G: 0x6c, B: 0xff, A: 0x2a},
	ColorNameForeground:        rgb(0xf3f3f3),
	ColorNameHeaderBackground:  rgb(0x1b1b1b),
	ColorNameHover:             color.NRGBA{R: 0xff, G: 0xff, B: 0xff, A: 0x0f},
	ColorNameHyperlink:         rgb(0x006cff),
	ColorNameInputBackground:   rgb(0x20201f),
	ColorNameInputBorder:       rgb(0x39393a),
	ColorNameMenuBackground:    rgb(0x28292e),
	ColorNameOverlayBackground: rgb(0x18191d),
	ColorNamePlaceHolder:       rgb(0xb2b2b2),
	ColorNamePressed:           color.NRGBA{R: 0xff, G: 0xff, B: 0xff, A: 0x66},
	ColorNamePrimary:           rgb(0x006cff),
	ColorNameScrollBar:         color.NRGBA{A: 0x99},
	ColorNameSelection:         color.NRGBA{R: 0x00, G: 0x6c, B: 0xff, A: 0x40},
	ColorNameSeparator:         rgb(0x000000),
	ColorNameShadow:            color.NRGBA{A: 0x66},
	ColorNameSuccess:           rgb(0x43a047),
	ColorNameWarning:           rgb(0xff9800),
}

var iconResources = func() map[vumo.ThemeIconName]vumo.Resource {
	m := make(map[vumo.ThemeIconName]vumo.Resource, len(iconNames))
	for _, name := range iconNames {
		svg := fmt.Sprintf("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 24 24\"><title>%s</title><rect x=\"4\" y=\"4\" width=\"16\" height=\"16\"/></svg>\n", name)
		m[name] = vumo.NewStaticResource(string(name)+".svg", []byte(svg))
	}
	return m
}()

var regularFont = vumo.NewStaticResource("regular.ttf", nil)

type builtinTheme struct{}

// DefaultTheme returns the toolkit's built-in theme.
func DefaultTheme() vumo.Theme { return builtinTheme{} }

func (builtinTheme) Color(name vumo.ThemeColorName, variant vumo.ThemeVariant) color.Color {
	table := darkColors
	if variant == VariantLight {
		table = lightColors
	}
	if c, ok := table[name]; ok {
		return c
	}
	return color.Transparent
}

func (builtinTheme) Font(vumo.TextStyle) vumo.Resource { return regularFont }

func (builtinTheme) Icon(name vumo.ThemeIconName) vumo.Resource { return iconResources[name] }

func (builtinTheme) Size(name vumo.ThemeSizeName) float32 { return defaultSizes[name] }

// Current is the theme of the current application, or the default theme.
func Current() vumo.Theme {
	if a := vumo.CurrentApp(); a != nil && a.Settings() != nil && a.Settings().Theme() != nil {
		return a.Settings().Theme()
	}
	return DefaultTheme()
}

// Icon returns the current theme's icon of the given name.
func Icon(name vumo.ThemeIconName) vumo.Resource { return Current().Icon(name) }

// Size returns the current theme's size of the given name.
func Size(name vumo.ThemeSizeName) float32 { return Current().Size(name) }

// Color returns the current theme's colour of the given name for the current
// variant.
func Color(name vumo.ThemeColorName) color.Color {
	return Current().Color(name, currentVariant())
}

// Padding returns the current theme's padding.
func Padding() float32 { return Size(SizeNamePadding) }

// TextSize returns the current theme's text size.
func TextSize() float32 { return Size(SizeNameText) }

func currentVariant() vumo.ThemeVariant {
	if a := vumo.CurrentApp(); a != nil && a.Settings() != nil {
		return a.Settings().ThemeVariant()
	}
	return VariantLight
}
