package container

import (
	vumo "vumo.dev/vumo/v2"
	"vumo.dev/vumo/v2/widget"
)

// Split shows two objects side by side (Horizontal) or one above the other,
// divided at Offset, a fraction of the size.
type Split struct {
	widget.BaseWidget

	Offset     float64
	Horizontal bool
	Leading    vumo.CanvasObject
	Trailing   vumo.CanvasObject
}

// NewHSplit returns a split with leading on the left, divided in the middle.
func NewHSplit(leading, trailing vumo.CanvasObject) *Split {
	return &Split{Offset: 0.5, Horizontal: true, Leading: leading, Trailing: trailing}
}

// NewVSplit returns a split with leading on top, divided in the middle.
func NewVSplit(top, bottom vumo.CanvasObject) *Split {
	return &Split{Offset: 0.5, Leading: top, Trailing: bottom}
}

// SetOffset moves the divider; the offset is kept between 0 and 1.
func (s *Split) SetOffset(offset float64) {
	if offset < 0 {
		offset = 0
	} else if offset > 1 {
		offset = 1
	}
	s.Offset = offset
	s.Resize(s.Size())
}

// Resize sets the size and divides it between the two panes.
func (s *Split) Resize(size vumo.Size) {
	s.BaseWidget.Resize(size)
	lead, trail := size, size
	if s.Horizontal {
		lead.Width = size.Width * float32(s.Offset)
		trail.Width = size.Width - lead.Width
	} else {
		lead.Height = size.Height * float32(s.Offset)
		trail.Height = size.Height - lead.Height
	}
	if s.Leading != nil {
		s.Leading.Move(vumo.Position{})
		s.Leading.Resize(lead)
	}
	if s.Trailing != nil {
		if s.Horizontal {
			s.Trailing.Move(vumo.NewPos(lead.Width, 0))
		} else {
			s.Trailing.Move(vumo.NewPos(0, lead.Height))
		}
		s.Trailing.Resize(trail)
	}
}

func (s *Split) MinSize() vumo.Size {
	var l, t vumo.Size
	if s.Leading != nil {
		l = s.Leading.MinSize()
	}
	if s.Trailing != nil {
		t = s.Trailing.MinSize()
	}
	if s.Horizontal {
		return vumo.NewSize(l.Width+t.Width, l.Max(t).Height)
	}
	return vumo.NewSize(l.Max(t).Width, l.Height+t.Height)
}

func (s *Split) CreateRenderer() vumo.WidgetRenderer {
	return widget.NewSimpleRenderer(New(nil, nonNil(s.Leading, s.Trailing)...))
}

func nonNil(objects ...vumo.CanvasObject) []vumo.CanvasObject {
	var list []vumo.CanvasObject
	for _, o := range objects {
		if o != nil {
			list = append(list, o)
		}
	}
	return list
}
