package theme

import (
	"encoding/hex"
	"encoding/json"
	"errors"
	"fmt"
	"image/color"
	"io"
	"strings"

	vumo "vumo.dev/vumo/v2"
)

// jsonTheme overrides colours and sizes of the default theme.
type jsonTheme struct {
	colors map[vumo.ThemeVariant]map[vumo.ThemeColorName]color.Color
	sizes  map[vumo.ThemeSizeName]float32
}

type themeFile struct {
	Colors      map[string]string  `json:"Colors"`
	ColorsDark  map[string]string  `json:"Colors-dark"`
	ColorsLight map[string]string  `json:"Colors-light"`
	Sizes       map[string]float32 `json:"Sizes"`
}

// FromJSON reads a theme from its JSON text: an object whose "Colors",
// "Colors-dark" and "Colors-light" members map colour names to "#rrggbb" or
// "#rrggbbaa" texts and whose "Sizes" member maps size names to numbers.
// Other members are ignored; anything not overridden comes from the default
// theme.
func FromJSON(data string) (vumo.Theme, error) {
	return FromJSONReader(strings.NewReader(data))
}

// FromJSONReader reads a theme as FromJSON does, from a reader.
func FromJSONReader(r io.Reader) (vumo.Theme, error) {
	var f themeFile
	dec := json.NewDecoder(r)
	if err := dec.Decode(&f); err != nil {
		return nil, fmt.Errorf("theme JSON: %w", err)
	}
	t := &jsonTheme{
		colors: map[vumo.ThemeVariant]map[vumo.ThemeColorName]color.Color{
			VariantDark:  {},
			VariantLight: {},
		},
		sizes: map[vumo.ThemeSizeName]float32{},
	}
	add := func(texts map[string]string, variants ...vumo.ThemeVariant) error {
		for name, text := range texts {
			c, err := parseHexColor(text)
			if err != nil {
				return fmt.Errorf("theme colour %q: %w", name, err)
			}
			for _, v := range variants {
				t.colors[v][vumo.ThemeColorName(name)] = c
			}
		}
		return nil
	}
	if err := add(f.Colors, VariantDark, VariantLight); err != nil {
		return nil, err
	}
	if err := add(f.ColorsDark, VariantDark); err != nil {
		return nil, err
	}
	if err := add(f.ColorsLight, VariantLight); err != nil {
		return nil, err
	}
	for name, size := range f.Sizes {
		t.sizes[vumo.ThemeSizeName(name)] = size
	}
	return t, nil
}

func (t *jsonTheme) Color(name vumo.ThemeColorName, variant vumo.ThemeVariant) color.Color {
	if c, ok := t.colors[variant][name]; ok {
		return c
	}
	return DefaultTheme().Color(name, variant)
}

func (t *jsonTheme) Font(style vumo.TextStyle) vumo.Resource { return DefaultTheme().Font(style) }

func (t *jsonTheme) Icon(name vumo.ThemeIconName) vumo.Resource { return DefaultTheme().Icon(name) }

func (t *jsonTheme) Size(name vumo.ThemeSizeName) float32 {
	if s, ok := t.sizes[name]; ok {
		return s
	}
	return DefaultTheme().Size(name)
}

// parseHexColor reads "#rrggbb" or "#rrggbbaa" into a straight-alpha colour.
func parseHexColor(text string) (color.Color, error) {
	if !strings.HasPrefix(text, "#") || (len(text) != 7 && len(text) != 9) {
		return nil, errors.New("invalid color format: " + text)
	}
	b, err := hex.DecodeString(text[1:])
	if err != nil {
		return nil, err
	}
	c := color.NRGBA{R: b[0], G: b[1], B: b[2], A: 0xff}
	if len(b) == 4 {
		c.A = b[3]
	}
	return c, nil
}
