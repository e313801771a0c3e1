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

// here you can add some button / callbacks code using widget IDs
func (g *gui) setupActions() {

}
