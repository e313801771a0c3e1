// Package widget is a stand-in for the toolkit's widget package: every widget
// that generated code, new projects and templates make, with the fields,
// constructors and methods they use. Widgets keep their state and run their
// callbacks when changed through their methods; nothing is drawn, and
// minimum sizes are rough estimates from the text they hold.
package widget

import (
	"strings"

	vumo "vumo.dev/vumo/v2"
	"vumo.dev/vumo/v2/theme"
)

// BaseWidget gives a widget its size, position and visibility. Custom
// widgets embed it and call ExtendBaseWidget.
type BaseWidget struct {
	Hidden bool

	size     vumo.Size
	position vumo.Position
	impl     vumo.Widget
}

// ExtendBaseWidget records the widget that embeds this BaseWidget.
func (w *BaseWidget) ExtendBaseWidget(wid vumo.Widget) {
	w.impl = wid
}

// MinSize is the minimum size of the extending widget's renderer.
func (w *BaseWidget) MinSize() vumo.Size {
	impl := w.impl
	if impl == nil {
		return vumo.Size{}
	}
	return impl.CreateRenderer().MinSize()
}

func (w *BaseWidget) Move(p vumo.Position) { w.position = p }

func (w *BaseWidget) Position() vumo.Position { return w.position }

func (w *BaseWidget) Resize(s vumo.Size) { w.size = s }

func (w *BaseWidget) Size() vumo.Size { return w.size }

func (w *BaseWidget) Hide() { w.Hidden = true }

func (w *BaseWidget) Show() { w.Hidden = false }

func (w *BaseWidget) Visible() bool { return !w.Hidden }

// Refresh redraws the widget; headless, it does nothing.
func (w *BaseWidget) Refresh() {}

// DisableableWidget is a BaseWidget that can be disabled.
type DisableableWidget struct {
	BaseWidget

	disabled bool
}

func (w *DisableableWidget) Enable() { w.disabled = false }

func (w *DisableableWidget) Disable() { w.disabled = true }

func (w *DisableableWidget) Disabled() bool { return w.disabled }

// renderer lists a widget's parts and takes its minimum size from it.
type renderer struct {
	min     func() vumo.Size
	objects []vumo.CanvasObject
}

func newRenderer(min func() vumo.Size, objects ...vumo.CanvasObject) vumo.WidgetRenderer {
	var list []vumo.CanvasObject
	for _, o := range objects {
		if o != nil {
			list = append(list, o)
		}
	}
	return &renderer{min: min, objects: list}
}

func (r *renderer) Destroy()                     {}
func (r *renderer) Layout(vumo.Size)             {}
func (r *renderer) MinSize() vumo.Size           { return r.min() }
func (r *renderer) Objects() []vumo.CanvasObject { return r.objects }
func (r *renderer) Refresh()                     {}

// NewSimpleRenderer returns a renderer that shows one object over the whole
// widget.
func NewSimpleRenderer(object vumo.CanvasObject) vumo.WidgetRenderer {
	return newRenderer(object.MinSize, object)
}

// textMin estimates the minimum size of a text: a fixed width per character
// of its longest line and a fixed height per line, plus inner padding.
func textMin(text string) vumo.Size {
	lines := strings.Split(text, "\n")
	longest := 0
	for _, l := range lines {
		if n := len([]rune(l)); n > longest {
			longest = n
		}
	}
	size := theme.TextSize()
	pad := theme.Size(theme.SizeNameInnerPadding) * 2
	lineH := size + theme.Size(theme.SizeNameLineSpacing)
	return vumo.NewSize(float32(longest)*size*0.6+pad, float32(len(lines))*lineH+pad)
}

func maxSize(sizes ...vumo.Size) vumo.Size {
	var s vumo.Size
	for _, v := range sizes {
		s = s.Max(v)
	}
	return s
}

func minOf(o vumo.CanvasObject) vumo.Size {
	if o == nil {
		return vumo.Size{}
	}
	return o.MinSize()
}
