package main

import "@TOOLKIT@/app"

func main() {
	a := app.New()
	loadTheme(a)
	w := a.NewWindow("%s")

	g := newGUI()
	w.SetContent(g.makeUI())

	g.setupActions()
	w.ShowAndRun()
}

// setupActions makes the preview follow the typed Markdown.
func (g *gui) setupActions() {
	g.input.OnChanged = g.preview.ParseMarkdown
}
