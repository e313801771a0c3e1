// Package layout is a stand-in for the toolkit's layout package: the layouts
// that containers use and the spacer. The layouts place objects with simple
// arithmetic on their minimum sizes and the theme's padding.
package layout

import (
	vumo "vumo.dev/vumo/v2"
	"vumo.dev/vumo/v2/theme"
)

func padding() float32 { return theme.Padding() }

func visible(objects []vumo.CanvasObject) []vumo.CanvasObject {
	var list []vumo.CanvasObject
	for _, o := range objects {
		if o != nil && o.Visible() {
			list = append(list, o)
		}
	}
	return list
}

func place(o vumo.CanvasObject, x, y, w, h float32) {
	o.Move(vumo.NewPos(x, y))
	o.Resize(vumo.NewSize(w, h))
}

// Spacer fills the free space of a box layout.
type Spacer struct {
	FixHorizontal bool
	FixVertical   bool

	size   vumo.Size
	pos    vumo.Position
	hidden bool
}

// SpacerObject is an object that a box layout expands into free space.
type SpacerObject interface {
	ExpandVertical() bool
	ExpandHorizontal() bool
}

// NewSpacer returns a spacer that expands both ways.
func NewSpacer() vumo.CanvasObject { return &Spacer{} }

func (s *Spacer) ExpandVertical() bool    { return !s.FixVertical }
func (s *Spacer) ExpandHorizontal() bool  { return !s.FixHorizontal }
func (s *Spacer) MinSize() vumo.Size      { return vumo.Size{} }
func (s *Spacer) Move(p vumo.Position)    { s.pos = p }
func (s *Spacer) Position() vumo.Position { return s.pos }
func (s *Spacer) Resize(size vumo.Size)   { s.size = size }
func (s *Spacer) Size() vumo.Size         { return s.size }
func (s *Spacer) Hide()                   { s.hidden = true }
func (s *Spacer) Show()                   { s.hidden = false }
func (s *Spacer) Visible() bool           { return !s.hidden }
func (s *Spacer) Refresh()                {}

type boxLayout struct{ horizontal bool }

// The two box kinds are types of their own, as the toolkit's are, so a
// layout's kind can be told from its type.
type vBoxLayout struct{ boxLayout }
type hBoxLayout struct{ boxLayout }

// NewVBoxLayout stacks objects from top to bottom.
func NewVBoxLayout() vumo.Layout { return vBoxLayout{} }

// NewHBoxLayout places objects from left to right.
func NewHBoxLayout() vumo.Layout { return hBoxLayout{boxLayout{horizontal: true}} }

func (b boxLayout) expands(o vumo.CanvasObject) bool {
	s, ok := o.(SpacerObject)
	if !ok {
		return false
	}
	if b.horizontal {
		return s.ExpandHorizontal()
	}
	return s.ExpandVertical()
}

func (b boxLayout) MinSize(objects []vumo.CanvasObject) vumo.Size {
	var s vumo.Size
	list := visible(objects)
	for i, o := range list {
		m := o.MinSize()
		gap := padding()
		if i == 0 {
			gap = 0
		}
		if b.horizontal {
			s.Width += m.Width + gap
			s.Height = max(s.Height, m.Height)
		} else {
			s.Height += m.Height + gap
			s.Width = max(s.Width, m.Width)
		}
	}
	return s
}

func (b boxLayout) Layout(objects []vumo.CanvasObject, size vumo.Size) {
	list := visible(objects)
	if len(list) == 0 {
		return
	}
	min := b.MinSize(list)
	spacers := 0
	for _, o := range list {
		if b.expands(o) {
			spacers++
		}
	}
	extra := size.Height - min.Height
	if b.horizontal {
		extra = size.Width - min.Width
	}
	share := float32(0)
	if spacers > 0 && extra > 0 {
		share = extra / float32(spacers)
	}
	var at float32
	for _, o := range list {
		m := o.MinSize()
		if b.horizontal {
			w := m.Width
			if b.expands(o) {
				w += share
			}
			place(o, at, 0, w, size.Height)
			at += w + padding()
		} else {
			h := m.Height
			if b.expands(o) {
				h += share
			}
			place(o, 0, at, size.Width, h)
			at += h + padding()
		}
	}
}

type stackLayout struct{}

// NewStackLayout places every object over the whole container.
func NewStackLayout() vumo.Layout { return stackLayout{} }

// NewMaxLayout is the stack layout.
func NewMaxLayout() vumo.Layout { return stackLayout{} }

func (stackLayout) MinSize(objects []vumo.CanvasObject) vumo.Size {
	var s vumo.Size
	for _, o := range visible(objects) {
		s = s.Max(o.MinSize())
	}
	return s
}

func (stackLayout) Layout(objects []vumo.CanvasObject, size vumo.Size) {
	for _, o := range visible(objects) {
		place(o, 0, 0, size.Width, size.Height)
	}
}

type centerLayout struct{}

// NewCenterLayout centres every object at its minimum size.
func NewCenterLayout() vumo.Layout { return centerLayout{} }

func (centerLayout) MinSize(objects []vumo.CanvasObject) vumo.Size {
	return stackLayout{}.MinSize(objects)
}

func (centerLayout) Layout(objects []vumo.CanvasObject, size vumo.Size) {
	for _, o := range visible(objects) {
		m := o.MinSize()
		place(o, (size.Width-m.Width)/2, (size.Height-m.Height)/2, m.Width, m.Height)
	}
}

type paddedLayout struct{}

// NewPaddedLayout places every object over the container inside a padding.
func NewPaddedLayout() vumo.Layout { return paddedLayout{} }

func (paddedLayout) MinSize(objects []vumo.CanvasObject) vumo.Size {
	p := padding() * 2
	return stackLayout{}.MinSize(objects).Add(vumo.NewSize(p, p))
}

func (paddedLayout) Layout(objects []vumo.CanvasObject, size vumo.Size) {
	p := padding()
	for _, o := range visible(objects) {
		place(o, p, p, size.Width-2*p, size.Height-2*p)
	}
}

func max(a, b float32) float32 {
	if a > b {
		return a
	}
	return b
}
