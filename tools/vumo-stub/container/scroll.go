package container

import (
	vumo "vumo.dev/vumo/v2"
	"vumo.dev/vumo/v2/widget"
)

// Scroll is the scroll container; its type is widget.Scroll.
type Scroll = widget.Scroll

// ScrollDirection says in which directions a scroll container scrolls.
type ScrollDirection = vumo.ScrollDirection

// Scroll directions.
const (
	ScrollBoth           = vumo.ScrollBoth
	ScrollHorizontalOnly = vumo.ScrollHorizontalOnly
	ScrollVerticalOnly   = vumo.ScrollVerticalOnly
	ScrollNone           = vumo.ScrollNone
)

// NewScroll returns a scroll over the content, scrolling both ways.
func NewScroll(content vumo.CanvasObject) *Scroll { return widget.NewScroll(content) }

// NewHScroll returns a scroll over the content, scrolling sideways only.
func NewHScroll(content vumo.CanvasObject) *Scroll { return widget.NewHScroll(content) }

// NewVScroll returns a scroll over the content, scrolling up and down only.
func NewVScroll(content vumo.CanvasObject) *Scroll { return widget.NewVScroll(content) }
