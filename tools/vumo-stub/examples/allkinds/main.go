package main

import (
	"fmt"
	"strconv"

	vumo "vumo.dev/vumo/v2"
	"vumo.dev/vumo/v2/app"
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

	g := newGUI()
	w := g.makeWindow(a)

	g.setupActions(w)
	w.ShowAndRun()
}

func (g *gui) saveAll() {
	fmt.Println("saved")
}

// setupActions connects the widgets and reports what the stub did, so the
// headless run can be checked line by line.
func (g *gui) setupActions(w vumo.Window) {
	g.input.OnChanged = g.preview.ParseMarkdown
	g.input.SetText("# Notes\n\nfirst\nparagraph")
	fmt.Printf("preview: %q\n", g.preview.String())

	test.Tap(g.save)

	weight, _ := strconv.ParseFloat("75", 64)
	g.weight.SetText(fmt.Sprintf("%.1f", weight))
	g.title.SetText(fmt.Sprintf("weight %s", g.weight.Text))

	g.level.OnChanged = func(v float64) { fmt.Printf("level: %g\n", v) }
	g.level.SetValue(150)
	g.level.SetValue(41.6)

	g.from.SetSelected("EUR")
	g.choice.SetSelected("Option 2")
	g.agree.SetChecked(true)
	g.progress.SetValue(0.5)
	g.sections.Open(0)
	g.tabs.SelectIndex(1)
	g.panes.SetOffset(0.3)
	fmt.Printf("selected: %s %s %t %s\n", g.from.Selected, g.choice.Selected, g.agree.Checked, g.tabs.Selected().Text)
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
