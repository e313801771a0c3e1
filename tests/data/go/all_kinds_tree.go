package main

// The tree of allKindsTree (tests/guibuilder/sample_trees.cpp) built with the
// toolkit's types, with the same names, actions and container properties.

import (
	"image/color"
	"net/url"
	"time"

	"vumo.dev/vumo/v2"
	"vumo.dev/vumo/v2/canvas"
	"vumo.dev/vumo/v2/container"
	"vumo.dev/vumo/v2/layout"
	"vumo.dev/vumo/v2/theme"
	"vumo.dev/vumo/v2/widget"

	gui "lathro.dev/lathro/gui"
)

type allKindsDesign struct {
	meta gui.ObjectMetadata
}

func newAllKindsDesign() *allKindsDesign { return &allKindsDesign{meta: gui.ObjectMetadata{}} }

func (d *allKindsDesign) metadata() gui.ObjectMetadata { return d.meta }

// named stores the object's name and, with an action, its "OnTapped" code.
func (d *allKindsDesign) named(obj vumo.CanvasObject, name string, withAction bool) {
	props := map[string]string{"name": name}
	if withAction {
		props["OnTapped"] = "a." + name + "Tapped()"
	}
	d.meta[obj] = props
}

func textStyle() vumo.TextStyle { return vumo.TextStyle{Bold: true, Monospace: true, TabWidth: 4} }

func mustParse(s string) *url.URL {
	u, err := url.Parse(s)
	if err != nil {
		panic(err)
	}
	return u
}

func (d *allKindsDesign) makeUI() vumo.CanvasObject {
	var objects []vumo.CanvasObject
	add := func(obj vumo.CanvasObject, name string, withAction bool) {
		d.named(obj, name, withAction)
		objects = append(objects, obj)
	}

	add(&widget.Button{Text: "Save <now> & \"go\"", Icon: theme.DocumentSaveIcon(), Importance: 1, Alignment: 1,
		IconPlacement: 1}, "button", true)
	add(&widget.Hyperlink{Text: "Docs", URL: mustParse("https://user@example.com/a%20b?q=1#top"), Alignment: 1,
		Wrapping: 3, TextStyle: textStyle(), Truncation: 2, SizeName: "subHeadingText"}, "link", true)
	add(&widget.Card{Title: "Title", Subtitle: "Sub", Content: widget.NewLabel("inside")}, "card", true)
	add(&widget.Entry{Text: "line 1\nline 2", TextStyle: textStyle(), PlaceHolder: "type", MultiLine: true,
		Wrapping: 2, Scroll: 2, CursorRow: 1, CursorColumn: 3}, "entry", true)
	date := widget.NewDateEntry()
	date.Password = true
	when := time.Date(2024, 2, 29, 13, 45, 7, 500000000, time.FixedZone("", 2*3600))
	date.Date = &when
	add(date, "date", true)
	add(widget.NewIcon(theme.HomeIcon()), "icon", false)
	add(&widget.Label{Text: "Hello\u2028world", Alignment: 2, Wrapping: 1, TextStyle: textStyle(), Truncation: 1,
		Importance: 3, SizeName: "headingText", Selectable: true}, "label", true)
	add(&widget.RichText{Segments: []widget.RichTextSegment{
		&widget.TextSegment{Text: "Heading", Style: widget.RichTextStyle{Alignment: 1, ColorName: "primary",
			Inline: true, SizeName: "text", TextStyle: vumo.TextStyle{Italic: true}}},
		&widget.HyperlinkSegment{Text: "here", URL: mustParse("https://example.com/")},
	}, Wrapping: 3, Scroll: 3, Truncation: 2}, "rich", false)
	add(&widget.Check{Text: "Agree", Checked: true, Partial: true}, "check", true)
	add(&widget.RadioGroup{Horizontal: true, Required: true, Options: []string{"A", "B"}, Selected: "B"}, "radio", true)
	add(&widget.Select{Alignment: 1, PlaceHolder: "(Select one)"}, "select", true)
	add(&widget.ProgressBar{Min: 0, Max: 1, Value: 0.1}, "progress", false)
	add(widget.NewSeparator(), "sep", false)
	add(&widget.Slider{Value: 90, Min: -1.5, Max: 1e21, Step: 1e-7, Orientation: 1}, "slider", true)
	add(&widget.TextGrid{Rows: []widget.TextGridRow{{
		Cells: []widget.TextGridCell{{Rune: 'A'},
			{Rune: '\u00e9', Style: &widget.CustomTextGridStyle{FGColor: color.NRGBA{R: 255, A: 255}}}},
		Style: &widget.CustomTextGridStyle{BGColor: color.Gray16{Y: 0x8000}},
	}}, ShowLineNumbers: true, ShowWhitespace: true, TabWidth: 8, Scroll: 1}, "grid", false)
	add(widget.NewToolbar(widget.NewToolbarAction(theme.HomeIcon(), nil), widget.NewToolbarSeparator(),
		widget.NewToolbarSpacer(), widget.NewToolbarAction(nil, nil)), "toolbar", false)
	add(widget.NewList(nil, nil, nil), "list", true)
	add(&widget.Table{ShowHeaderRow: true, StickyRowCount: 2, StickyColumnCount: 1}, "table", true)
	add(&widget.Tree{Root: "root", HideSeparators: true}, "tree", true)
	add(&layout.Spacer{FixVertical: true}, "spacer", true)
	add(&canvas.Rectangle{FillColor: color.Gray16{Y: 0xffff}, StrokeColor: color.NRGBA{R: 10, G: 20, B: 30, A: 128},
		StrokeWidth: 1.1, CornerRadius: 4}, "rect", true)
	add(&canvas.LinearGradient{StartColor: color.Gray16{Y: 0}, Angle: 90}, "linear", false)
	add(&canvas.RadialGradient{EndColor: color.NRGBA{R: 1, G: 2, B: 3, A: 4}, CenterOffsetX: 0.25,
		CenterOffsetY: -0.5}, "radial", false)

	formEntry := &widget.Entry{PlaceHolder: "name"}
	d.named(formEntry, "formEntry", true)
	add(&widget.Form{Items: []*widget.FormItem{{Text: "Name", HintText: "Your name", Widget: formEntry}},
		SubmitText: "OK", CancelText: "Cancel"}, "form", true)

	detail := widget.NewLabel("more")
	d.named(detail, "detail", true)
	item := widget.NewAccordionItem("First", detail)
	item.Open = true
	accordion := widget.NewAccordion(item)
	accordion.MultiOpen = true
	add(accordion, "accordion", false)

	tabs := container.NewAppTabs(container.NewTabItemWithIcon("One", theme.HomeIcon(), widget.NewLabel("tab one")),
		container.NewTabItem("Two", widget.NewSeparator()))
	tabs.SelectIndex(1)
	add(tabs, "tabs", false)

	add(container.NewVScroll(&widget.Check{}), "scroll", false)

	grid := container.NewGridWithRows(3, &widget.Button{})
	d.meta[grid] = map[string]string{"layout": "Grid", "count": "3", "grid_type": "Rows"}
	split := container.NewHSplit(widget.NewList(nil, nil, nil), grid)
	split.Offset = 0.3
	add(split, "split", false)

	max := container.NewMax()
	d.meta[max] = map[string]string{"layout": "Max"}
	objects = append(objects, max)

	root := container.NewVBox(objects...)
	d.meta[root] = map[string]string{"layout": "VBox", "dir": "vertical", "name": "root"}
	return root
}
