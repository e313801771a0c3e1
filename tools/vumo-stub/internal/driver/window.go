package driver

import (
	"fmt"
	"reflect"
	"strings"
	"sync"

	vumo "vumo.dev/vumo/v2"
	"vumo.dev/vumo/v2/theme"
)

// Window is a headless vumo.Window.
type Window struct {
	app *App

	mu             sync.Mutex
	title          string
	fullScreen     bool
	fixedSize      bool
	padded         bool
	icon           vumo.Resource
	size           vumo.Size
	resized        bool
	shown          bool
	content        vumo.CanvasObject
	onClosed       func()
	closeIntercept func()
}

func (w *Window) Title() string              { w.mu.Lock(); defer w.mu.Unlock(); return w.title }
func (w *Window) SetTitle(t string)          { w.mu.Lock(); w.title = t; w.mu.Unlock() }
func (w *Window) FullScreen() bool           { w.mu.Lock(); defer w.mu.Unlock(); return w.fullScreen }
func (w *Window) SetFullScreen(b bool)       { w.mu.Lock(); w.fullScreen = b; w.mu.Unlock() }
func (w *Window) FixedSize() bool            { w.mu.Lock(); defer w.mu.Unlock(); return w.fixedSize }
func (w *Window) SetFixedSize(b bool)        { w.mu.Lock(); w.fixedSize = b; w.mu.Unlock() }
func (w *Window) Padded() bool               { w.mu.Lock(); defer w.mu.Unlock(); return w.padded }
func (w *Window) SetPadded(b bool)           { w.mu.Lock(); w.padded = b; w.mu.Unlock() }
func (w *Window) Icon() vumo.Resource        { w.mu.Lock(); defer w.mu.Unlock(); return w.icon }
func (w *Window) SetIcon(r vumo.Resource)    { w.mu.Lock(); w.icon = r; w.mu.Unlock() }
func (w *Window) RequestFocus()              {}
func (w *Window) CenterOnScreen()            {}
func (w *Window) SetMaster()                 {}
func (w *Window) SetOnClosed(f func())       { w.mu.Lock(); w.onClosed = f; w.mu.Unlock() }
func (w *Window) SetCloseIntercept(f func()) { w.mu.Lock(); w.closeIntercept = f; w.mu.Unlock() }

// Resize records the requested size and lays the content out within it.
func (w *Window) Resize(s vumo.Size) {
	w.mu.Lock()
	w.size, w.resized = s, true
	content := w.content
	w.mu.Unlock()
	if content != nil {
		content.Resize(w.contentSize(s))
	}
}

// Show marks the window as shown; Run reports it.
func (w *Window) Show() { w.mu.Lock(); w.shown = true; w.mu.Unlock() }

// Hide marks the window as hidden.
func (w *Window) Hide() { w.mu.Lock(); w.shown = false; w.mu.Unlock() }

// Close hides the window and runs its closed callback.
func (w *Window) Close() {
	w.mu.Lock()
	w.shown = false
	onClosed := w.onClosed
	w.mu.Unlock()
	if onClosed != nil {
		onClosed()
	}
}

// ShowAndRun shows the window and runs the app.
func (w *Window) ShowAndRun() {
	w.Show()
	w.app.Run()
}

// Content is the window's content.
func (w *Window) Content() vumo.CanvasObject { w.mu.Lock(); defer w.mu.Unlock(); return w.content }

// SetContent sets the window's content and lays it out.
func (w *Window) SetContent(o vumo.CanvasObject) {
	w.mu.Lock()
	w.content = o
	size, resized := w.size, w.resized
	w.mu.Unlock()
	if o == nil {
		return
	}
	if !resized {
		size = o.MinSize().Add(w.padding())
	}
	o.Resize(w.contentSize(size))
}

func (w *Window) padding() vumo.Size {
	if !w.Padded() {
		return vumo.Size{}
	}
	p := theme.Padding() * 2
	return vumo.NewSize(p, p)
}

func (w *Window) contentSize(s vumo.Size) vumo.Size {
	return s.Subtract(w.padding()).Max(vumo.Size{})
}

func (w *Window) isShown() bool { w.mu.Lock(); defer w.mu.Unlock(); return w.shown }

// describe is the line that Run prints for a shown window.
func (w *Window) describe() string {
	w.mu.Lock()
	defer w.mu.Unlock()
	var b strings.Builder
	fmt.Fprintf(&b, "vumo-stub: window %q", w.title)
	if w.resized {
		fmt.Fprintf(&b, " size=%gx%g", w.size.Width, w.size.Height)
	} else {
		b.WriteString(" size=natural")
	}
	fmt.Fprintf(&b, " fixed=%t fullscreen=%t", w.fixedSize, w.fullScreen)
	if w.content == nil {
		b.WriteString(" content=none")
	} else {
		fmt.Fprintf(&b, " content=%s objects=%d", reflect.TypeOf(w.content), CountObjects(w.content))
	}
	return b.String()
}
