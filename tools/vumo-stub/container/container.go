// Package container is a stand-in for the toolkit's container package: the
// constructors of laid-out containers and the tab, scroll and split
// containers.
package container

import (
	vumo "vumo.dev/vumo/v2"
	"vumo.dev/vumo/v2/layout"
)

// New returns a container with the layout and objects.
func New(l vumo.Layout, objects ...vumo.CanvasObject) *vumo.Container {
	return vumo.NewContainerWithLayout(l, objects...)
}

// NewWithoutLayout returns a container whose objects keep their own
// positions and sizes.
func NewWithoutLayout(objects ...vumo.CanvasObject) *vumo.Container {
	return vumo.NewContainerWithoutLayout(objects...)
}

// NewVBox stacks the objects from top to bottom.
func NewVBox(objects ...vumo.CanvasObject) *vumo.Container {
	return New(layout.NewVBoxLayout(), objects...)
}

// NewHBox places the objects from left to right.
func NewHBox(objects ...vumo.CanvasObject) *vumo.Container {
	return New(layout.NewHBoxLayout(), objects...)
}

// NewCenter centres the objects.
func NewCenter(objects ...vumo.CanvasObject) *vumo.Container {
	return New(layout.NewCenterLayout(), objects...)
}

// NewStack places every object over the whole container.
func NewStack(objects ...vumo.CanvasObject) *vumo.Container {
	return New(layout.NewStackLayout(), objects...)
}

// NewMax is NewStack.
func NewMax(objects ...vumo.CanvasObject) *vumo.Container {
	return New(layout.NewMaxLayout(), objects...)
}

// NewPadded places every object over the container inside a padding.
func NewPadded(objects ...vumo.CanvasObject) *vumo.Container {
	return New(layout.NewPaddedLayout(), objects...)
}

// NewBorder places top, bottom, left and right (each may be nil) at the
// edges and the other objects in the middle.
func NewBorder(top, bottom, left, right vumo.CanvasObject, objects ...vumo.CanvasObject) *vumo.Container {
	all := make([]vumo.CanvasObject, 0, len(objects)+4)
	for _, edge := range []vumo.CanvasObject{top, bottom, left, right} {
		if edge != nil {
			all = append(all, edge)
		}
	}
	all = append(all, objects...)
	return New(layout.NewBorderLayout(top, bottom, left, right), all...)
}

// NewGridWithColumns arranges the objects in the given number of columns.
func NewGridWithColumns(cols int, objects ...vumo.CanvasObject) *vumo.Container {
	return New(layout.NewGridLayoutWithColumns(cols), objects...)
}

// NewGridWithRows arranges the objects in the given number of rows.
func NewGridWithRows(rows int, objects ...vumo.CanvasObject) *vumo.Container {
	return New(layout.NewGridLayoutWithRows(rows), objects...)
}

// NewGridWrap places the objects in cells of the given size.
func NewGridWrap(size vumo.Size, objects ...vumo.CanvasObject) *vumo.Container {
	return New(layout.NewGridWrapLayout(size), objects...)
}
