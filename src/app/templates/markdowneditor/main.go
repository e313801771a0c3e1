package main

import "@TOOLKIT@/app"

func main() {
	a := app.New()
	loadTheme(a)

	g := newGUI()
	w := g.makeWindow(a)

	g.setupActions()
	w.ShowAndRun()
}

// setupActions makes the preview follow the typed Markdown.
func (g *gui) setupActions() {
	g.input.OnChanged = g.preview.ParseMarkdown
}
