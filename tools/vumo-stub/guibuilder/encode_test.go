package gui

import (
	"bytes"
	"image/color"
	"strings"
	"testing"

	vumo "vumo.dev/vumo/v2"
	"vumo.dev/vumo/v2/canvas"
	"vumo.dev/vumo/v2/container"
	"vumo.dev/vumo/v2/layout"
	"vumo.dev/vumo/v2/theme"
	"vumo.dev/vumo/v2/widget"
)

func encodeText(t *testing.T, obj vumo.CanvasObject, meta ObjectMetadata) string {
	t.Helper()
	var b bytes.Buffer
	if err := EncodeObject(obj, meta, &b); err != nil {
		t.Fatal(err)
	}
	return b.String()
}

// Names, actions and container properties come from the metadata: actions
// only on widgets, keys sorted, and every reached object gets a table.
func TestMetadata(t *testing.T) {
	button := widget.NewButton("Go", nil)
	rect := canvas.NewRectangle(color.NRGBA{R: 1, G: 2, B: 3, A: 4})
	box := container.NewVBox(button, rect)
	meta := ObjectMetadata{
		box:    {"name": "box", "layout": "VBox"},
		button: {"name": "go", "OnTapped": "g.run", "On": "x", "Other": "y"},
		rect:   {"name": "r", "OnTapped": "ignored"},
	}
	got := encodeText(t, box, meta)
	want := `{
        "Type": "*vumo.Container",
        "Layout": "VBox",
        "Name": "box",
        "Objects": [
          {
            "Type": "*widget.Button",
            "Name": "go",
            "Actions": {
              "OnTapped": "g.run"
            },
            "Struct": {
              "Hidden": false,
              "Text": "Go",
              "Icon": null,
              "Importance": 0,
              "Alignment": 0,
              "IconPlacement": 0
            }
          },
          {
            "Type": "*canvas.Rectangle",
            "Name": "r",
            "Struct": {
              "Hidden": false,
              "FillColor": {
                "R": 1,
                "G": 2,
                "B": 3,
                "A": 4
              },
              "StrokeColor": null,
              "StrokeWidth": 0,
              "CornerRadius": 0
            }
          }
        ],
        "Properties": {
          "layout": "VBox",
          "name": "box"
        }
      }`
	if got != want {
		t.Fatalf("got\n%s\nwant\n%s", got, want)
	}

	empty := ObjectMetadata{}
	encodeText(t, box, empty)
	if len(empty) != 3 || len(empty[button]) != 0 {
		t.Fatalf("tables after encoding: %v", empty)
	}
}

func TestSpecialForms(t *testing.T) {
	tests := []struct {
		name string
		obj  vumo.CanvasObject
		want []string
	}{
		{"scroll written as the container kind", container.NewVScroll(widget.NewLabel("x")),
			[]string{`"Type": "*container.Scroll"`, `"Direction": 2`}},
		{"password entry written as an entry", widget.NewPasswordEntry(),
			[]string{`"Type": "*widget.Entry"`, `"Password": true`}},
		{"stock icon by registry name", widget.NewIcon(theme.ContentAddIcon()),
			[]string{`"Resource": "ContentAddIcon"`}},
		{"unknown resource", widget.NewIcon(vumo.NewStaticResource("x.png", nil)),
			[]string{`"Resource": "BrokenImageIcon"`}},
		{"grey colours", canvas.NewRectangle(color.Gray16{Y: 65535}), []string{`"FillColor": {`, `"Y": 65535`}},
		{"max layout is a stack", container.NewMax(), []string{`"Layout": "Stack"`, `"Objects": null`}},
		{"box kinds", container.NewHBox(layout.NewSpacer()),
			[]string{`"Layout": "HBox"`, `"Type": "*layout.Spacer"`, `"FixHorizontal": false`}},
		{"tab without icon has no Icon", container.NewAppTabs(container.NewTabItem("A", widget.NewLabel("a"))),
			[]string{`"Text": "A"`, `"SelectedIndex": 0`}},
		{"HTML characters escaped", widget.NewLabel("<a&b>"), []string{`"Text": "\u003ca\u0026b\u003e"`}},
	}
	for _, tt := range tests {
		t.Run(tt.name, func(t *testing.T) {
			got := encodeText(t, tt.obj, nil)
			for _, w := range tt.want {
				if !strings.Contains(got, w) {
					t.Errorf("missing %s in\n%s", w, got)
				}
			}
			if strings.Contains(tt.name, "without icon") && strings.Contains(got, `"Icon"`) {
				t.Errorf("tab icon written:\n%s", got)
			}
		})
	}
	if got := encodeText(t, nil, nil); got != "null" {
		t.Errorf("nil object: %q", got)
	}
}
