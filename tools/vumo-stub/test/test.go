// Package test is a stand-in for the toolkit's test package: a quiet
// headless application for tests and tools, and helpers that act on widgets.
package test

import (
	vumo "vumo.dev/vumo/v2"
	"vumo.dev/vumo/v2/internal/driver"
)

// NewApp returns a headless application that prints nothing and never holds.
func NewApp() vumo.App {
	return driver.NewApp("", nil, false)
}

// NewWindow returns a window of the current test application (made when
// there is none) holding the content.
func NewWindow(content vumo.CanvasObject) vumo.Window {
	a := vumo.CurrentApp()
	if a == nil {
		a = NewApp()
	}
	w := a.NewWindow("")
	w.SetContent(content)
	return w
}

// Tap taps the object as a user would.
func Tap(t vumo.Tappable) {
	t.Tapped(&vumo.PointEvent{})
}

// Type types the text into the object one character at a time.
func Type(obj interface{ TypedRune(rune) }, text string) {
	for _, r := range text {
		obj.TypedRune(r)
	}
}
