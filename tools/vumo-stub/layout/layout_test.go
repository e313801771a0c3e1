package layout

import (
	"testing"

	vumo "vumo.dev/vumo/v2"
	"vumo.dev/vumo/v2/canvas"
)

func box(w, h float32) *canvas.Rectangle {
	r := canvas.NewRectangle(nil)
	r.SetMinSize(vumo.NewSize(w, h))
	return r
}

type placed struct{ x, y, w, h float32 }

func where(o vumo.CanvasObject) placed {
	return placed{o.Position().X, o.Position().Y, o.Size().Width, o.Size().Height}
}

func TestLayoutsPlaceObjects(t *testing.T) {
	p := padding()
	a, b, c := box(10, 20), box(30, 5), box(8, 8)
	spacer := NewSpacer()
	hidden := box(50, 50)
	hidden.Hide()

	cases := []struct {
		name    string
		layout  vumo.Layout
		objects []vumo.CanvasObject
		size    vumo.Size
		min     vumo.Size
		want    []placed
	}{
		{"vbox skips hidden objects", NewVBoxLayout(), []vumo.CanvasObject{a, hidden, b},
			vumo.NewSize(40, 100), vumo.NewSize(30, 25+p),
			[]placed{{0, 0, 40, 20}, {0, 20 + p, 40, 5}}},
		{"hbox gives free space to the spacer", NewHBoxLayout(), []vumo.CanvasObject{a, spacer, b},
			vumo.NewSize(100, 20), vumo.NewSize(40+2*p, 20),
			[]placed{{0, 0, 10, 20}, {10 + p, 0, 60 - 2*p, 20}, {70, 0, 30, 20}}},
		{"grid by rows fills columns first", NewGridLayoutWithRows(2), []vumo.CanvasObject{a, b, c},
			vumo.NewSize(100+p, 40+p), vumo.NewSize(60+p, 40+p),
			[]placed{{0, 0, 50, 20}, {0, 20 + p, 50, 20}, {50 + p, 0, 50, 20}}},
		{"grid by columns fills rows first", NewGridLayout(2), []vumo.CanvasObject{a, b, c},
			vumo.NewSize(100+p, 40+p), vumo.NewSize(60+p, 40+p),
			[]placed{{0, 0, 50, 20}, {50 + p, 0, 50, 20}, {0, 20 + p, 50, 20}}},
		{"center keeps minimum sizes", NewCenterLayout(), []vumo.CanvasObject{a},
			vumo.NewSize(30, 40), vumo.NewSize(10, 20),
			[]placed{{10, 10, 10, 20}}},
		{"grid wrap starts a new row when full", NewGridWrapLayout(vumo.NewSize(40, 10)), []vumo.CanvasObject{a, b, c},
			vumo.NewSize(90, 100), vumo.NewSize(40, 10),
			[]placed{{0, 0, 40, 10}, {40 + p, 0, 40, 10}, {0, 10 + p, 40, 10}}},
		{"form pairs labels and fields", NewFormLayout(), []vumo.CanvasObject{a, b, c},
			vumo.NewSize(100, 60), vumo.NewSize(40+p, 28+p),
			[]placed{{0, 0, 10, 20}, {10 + p, 0, 90 - p, 20}, {0, 20 + p, 10, 8}}},
	}
	for _, tc := range cases {
		if got := tc.layout.MinSize(tc.objects); got != tc.min {
			t.Errorf("%s: MinSize %v, want %v", tc.name, got, tc.min)
		}
		tc.layout.Layout(tc.objects, tc.size)
		var shown []vumo.CanvasObject
		for _, o := range tc.objects {
			if o.Visible() {
				shown = append(shown, o)
			}
		}
		for i, o := range shown {
			if got := where(o); got != tc.want[i] {
				t.Errorf("%s: object %d at %v, want %v", tc.name, i, got, tc.want[i])
			}
		}
	}
}

func TestBorderPlacesEdgesAndMiddle(t *testing.T) {
	top, left, mid := box(10, 10), box(20, 5), box(5, 5)
	l := NewBorderLayout(top, nil, left, nil)
	objects := []vumo.CanvasObject{top, left, mid}
	if got, want := l.MinSize(objects), vumo.NewSize(25, 15); got != want {
		t.Errorf("MinSize %v, want %v", got, want)
	}
	l.Layout(objects, vumo.NewSize(100, 50))
	for i, want := range []placed{{0, 0, 100, 10}, {0, 10, 20, 40}, {20, 10, 80, 40}} {
		if got := where(objects[i]); got != want {
			t.Errorf("object %d at %v, want %v", i, got, want)
		}
	}
}
