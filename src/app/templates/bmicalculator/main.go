package main

import (
	"fmt"
	"strconv"
	"strings"

	"@TOOLKIT@/app"
)

func main() {
	a := app.New()
	loadTheme(a)

	g := newGUI()
	w := g.makeWindow(a)

	g.setupActions()
	w.ShowAndRun()
}

// here you can add some button / callbacks code using widget IDs
func (g *gui) setupActions() {

}

// calculate shows the body mass index for the weight in kilograms and the
// height in centimetres.
func (g *gui) calculate() {
	weight := parseNumber(g.weight.Text)
	height := parseNumber(g.height.Text) / 100

	g.result.SetText(fmt.Sprintf("%%.6f", weight/(height*height)))
}

// parseNumber reads a decimal number; text that is not one counts as 0.
func parseNumber(text string) float64 {
	value, err := strconv.ParseFloat(strings.TrimSpace(text), 64)
	if err != nil {
		return 0
	}
	return value
}
