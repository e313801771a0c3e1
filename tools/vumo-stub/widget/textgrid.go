package widget

import (
	"image/color"
	"strings"

	vumo "vumo.dev/vumo/v2"
)

// TextGridStyle gives the colours of a cell or a row.
type TextGridStyle interface {
	TextColor() color.Color
	BackgroundColor() color.Color
}

// CustomTextGridStyle is a TextGridStyle with fixed colours.
type CustomTextGridStyle struct {
	FGColor, BGColor color.Color
}

func (c *CustomTextGridStyle) TextColor() color.Color       { return c.FGColor }
func (c *CustomTextGridStyle) BackgroundColor() color.Color { return c.BGColor }

// TextGridCell is one character of a text grid.
type TextGridCell struct {
	Rune  rune
	Style TextGridStyle
}

// TextGridRow is one line of a text grid.
type TextGridRow struct {
	Cells []TextGridCell
	Style TextGridStyle
}

// TextGrid shows text in a grid of fixed-width cells.
type TextGrid struct {
	BaseWidget

	Rows            []TextGridRow
	ShowLineNumbers bool
	ShowWhitespace  bool
	TabWidth        int
	Scroll          vumo.ScrollDirection
}

// NewTextGrid returns an empty text grid.
func NewTextGrid() *TextGrid { return &TextGrid{} }

// NewTextGridFromString returns a text grid holding the text, one row per
// line.
func NewTextGridFromString(content string) *TextGrid {
	g := NewTextGrid()
	g.SetText(content)
	return g
}

// SetText replaces the grid's content with the text, one row per line.
func (g *TextGrid) SetText(text string) {
	lines := strings.Split(text, "\n")
	rows := make([]TextGridRow, len(lines))
	for i, line := range lines {
		for _, r := range line {
			rows[i].Cells = append(rows[i].Cells, TextGridCell{Rune: r})
		}
	}
	g.Rows = rows
}

// Text is the grid's content with its rows separated by line breaks.
func (g *TextGrid) Text() string {
	lines := make([]string, len(g.Rows))
	for i, row := range g.Rows {
		runes := make([]rune, len(row.Cells))
		for j, c := range row.Cells {
			runes[j] = c.Rune
		}
		lines[i] = string(runes)
	}
	return strings.Join(lines, "\n")
}

// RowText is the text of one row, or empty for a row outside the grid.
func (g *TextGrid) RowText(row int) string {
	if row < 0 || row >= len(g.Rows) {
		return ""
	}
	runes := make([]rune, len(g.Rows[row].Cells))
	for i, c := range g.Rows[row].Cells {
		runes[i] = c.Rune
	}
	return string(runes)
}

func (g *TextGrid) MinSize() vumo.Size { return textMin(g.Text()) }

func (g *TextGrid) CreateRenderer() vumo.WidgetRenderer { return newRenderer(g.MinSize) }
