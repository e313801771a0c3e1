// Package driver is the headless application behind the app and test
// packages: windows keep their settings and content, nothing is drawn, and
// running the app reports each shown window as one line of text.
package driver

import (
	"fmt"
	"io"
	"os"
	"os/signal"
	"sync"
	"syscall"

	vumo "vumo.dev/vumo/v2"
	"vumo.dev/vumo/v2/theme"
)

// HoldVariable is the environment variable that, when set to "1", makes Run
// block until the process receives SIGINT or SIGTERM or the app quits.
const HoldVariable = "VUMO_STUB_HOLD"

// App is a headless vumo.App.
type App struct {
	mu       sync.Mutex
	id       string
	icon     vumo.Resource
	out      io.Writer
	hold     bool
	windows  []*Window
	settings *settings
	quit     chan struct{}
	quitOnce sync.Once
}

// NewApp returns an app that reports shown windows to out (nothing when out
// is nil) and holds in Run when hold is set. The app becomes the current app.
func NewApp(id string, out io.Writer, hold bool) *App {
	a := &App{id: id, out: out, hold: hold, settings: &settings{}, quit: make(chan struct{})}
	vumo.SetCurrentApp(a)
	return a
}

// HoldRequested reports whether the environment asks Run to hold.
func HoldRequested() bool { return os.Getenv(HoldVariable) == "1" }

// NewWindow returns a new window with the title; it is not shown yet.
func (a *App) NewWindow(title string) vumo.Window {
	w := &Window{app: a, title: title, padded: true}
	a.mu.Lock()
	a.windows = append(a.windows, w)
	a.mu.Unlock()
	return w
}

// Run reports every shown window on one line each, then returns, or holds
// until a signal or Quit when the app was made to hold.
func (a *App) Run() {
	a.mu.Lock()
	windows := append([]*Window(nil), a.windows...)
	a.mu.Unlock()
	for _, w := range windows {
		if w.isShown() && a.out != nil {
			fmt.Fprintln(a.out, w.describe())
		}
	}
	if !a.hold {
		return
	}
	signals := make(chan os.Signal, 1)
	signal.Notify(signals, syscall.SIGINT, syscall.SIGTERM)
	defer signal.Stop(signals)
	select {
	case <-signals:
	case <-a.quit:
	}
}

// Quit ends a holding Run.
func (a *App) Quit() { a.quitOnce.Do(func() { close(a.quit) }) }

// Icon is the app's icon.
func (a *App) Icon() vumo.Resource { a.mu.Lock(); defer a.mu.Unlock(); return a.icon }

// SetIcon sets the app's icon.
func (a *App) SetIcon(r vumo.Resource) { a.mu.Lock(); a.icon = r; a.mu.Unlock() }

// Settings are the app's settings.
func (a *App) Settings() vumo.Settings { return a.settings }

// UniqueID is the ID the app was made with, or "missing-id".
func (a *App) UniqueID() string {
	if a.id == "" {
		return "missing-id"
	}
	return a.id
}

// Windows lists the windows made by the app, in order.
func (a *App) Windows() []vumo.Window {
	a.mu.Lock()
	defer a.mu.Unlock()
	list := make([]vumo.Window, len(a.windows))
	for i, w := range a.windows {
		list[i] = w
	}
	return list
}

type settings struct {
	mu        sync.Mutex
	theme     vumo.Theme
	listeners []chan vumo.Settings
}

func (s *settings) Theme() vumo.Theme {
	s.mu.Lock()
	defer s.mu.Unlock()
	if s.theme == nil {
		return theme.DefaultTheme()
	}
	return s.theme
}

func (s *settings) SetTheme(t vumo.Theme) {
	s.mu.Lock()
	s.theme = t
	listeners := append([]chan vumo.Settings(nil), s.listeners...)
	s.mu.Unlock()
	for _, l := range listeners {
		select {
		case l <- s:
		default:
		}
	}
}

func (s *settings) ThemeVariant() vumo.ThemeVariant { return theme.VariantLight }

func (s *settings) Scale() float32 { return 1 }

func (s *settings) AddChangeListener(l chan vumo.Settings) {
	s.mu.Lock()
	s.listeners = append(s.listeners, l)
	s.mu.Unlock()
}
