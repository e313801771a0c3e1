package vumo

import "image/color"

// ThemeVariant selects the light or the dark colours of a theme.
type ThemeVariant uint

// ThemeColorName names a colour of a theme, such as "background".
type ThemeColorName string

// ThemeSizeName names a size of a theme, such as "padding".
type ThemeSizeName string

// ThemeIconName names an icon of a theme, such as "cancel".
type ThemeIconName string

// Theme answers the colours, sizes, fonts and icons that widgets use.
type Theme interface {
	Color(ThemeColorName, ThemeVariant) color.Color
	Font(TextStyle) Resource
	Icon(ThemeIconName) Resource
	Size(ThemeSizeName) float32
}
