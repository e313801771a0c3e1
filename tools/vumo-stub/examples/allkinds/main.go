package main

// The window code (all_kinds.gui.go, layouts.gui.go) and the theme loader
// (app.theme.go) are copied in by the build: the code generated for the GUI
// fixtures every widget kind and every layout, and the default project's
// theme loader.

import (
	"fmt"
	"strconv"

	vumo "vumo.dev/vumo/v2"
	"vumo.dev/vumo/v2/app"
	"vumo.dev/vumo/v2/container"
	"vumo.dev/vumo/v2/data/binding"
	"vumo.dev/vumo/v2/dialog"
	"vumo.dev/vumo/v2/storage"
	"vumo.dev/vumo/v2/test"
	"vumo.dev/vumo/v2/theme"
	"vumo.dev/vumo/v2/widget"
)

func main() {
	a := app.NewWithID("app.example.allkinds")
	loadTheme(a)

	kinds := newAll_kindsGUI()
	layouts := newLayoutsGUI()
	w := a.NewWindow("All Kinds")
	w.Resize(vumo.NewSize(640, 480))
	w.SetFixedSize(true)
	w.SetFullScreen(true)
	w.SetContent(container.NewVBox(kinds.makeUI(), layouts.makeUI()))

	kinds.setupActions(w)
	w.ShowAndRun()
}

func (g *all_kindsGui) saveAll() {
	fmt.Println("saved")
}

// setupActions connects the widgets and reports what the stub did, so the
// headless run can be checked line by line.
func (g *all_kindsGui) setupActions(w vumo.Window) {
	g.entry.OnChanged = g.rich.ParseMarkdown
	g.entry.SetText("# Notes\n\nfirst\nparagraph")
	fmt.Printf("preview: %q\n", g.rich.String())

	g.button.OnTapped = g.saveAll
	test.Tap(g.button)

	weight, _ := strconv.ParseFloat("75", 64)
	g.label.SetText(fmt.Sprintf("weight %.1f", weight))
	fmt.Printf("label: %s\n", g.label.Text)

	g.slider.OnChanged = func(v float64) { fmt.Printf("level: %g\n", v) }
	g.slider.SetValue(150)
	g.slider.SetValue(41.6)

	from := widget.NewSelect([]string{"USD", "EUR", "GBP"}, func(string) {})
	from.SetSelected("EUR")
	g.radio.SetSelected("B")
	g.check.SetChecked(true)
	g.progress.SetValue(0.5)
	g.accordion.Open(0)
	g.tabs.SelectIndex(1)
	g.split.SetOffset(0.3)
	fmt.Printf("selected: %s %s %t %s\n", from.Selected, g.radio.Selected, g.check.Checked, g.tabs.Selected().Text)
	fmt.Printf("grid: %q\n", g.grid.Text())

	name := binding.NewString()
	label := widget.NewLabelWithData(name)
	_ = name.Set("bound")
	fmt.Printf("binding: %s\n", label.Text)

	u, err := storage.ParseURI("file:///tmp/notes.png")
	if err != nil {
		vumo.LogError("Failed to parse URI", err)
		return
	}
	fmt.Printf("uri: %s %s %s\n", u.Scheme(), u.Name(), u.MimeType())

	primary := a().Settings().Theme().Color(theme.ColorNamePrimary, theme.VariantDark)
	fmt.Printf("primary: %v\n", primary)
	fmt.Printf("icon: %s\n", theme.CancelIcon().Name())

	dialog.ShowInformation("Missing API key", "Set currencyAPIKey in main.go.", w)
}

func a() vumo.App { return vumo.CurrentApp() }
