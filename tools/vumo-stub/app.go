package vumo

import "sync"

// App is a running application: it makes windows and runs until they close.
type App interface {
	NewWindow(title string) Window
	Run()
	Quit()

	Icon() Resource
	SetIcon(Resource)
	Settings() Settings
	UniqueID() string
}

// Window is a top-level window of an App.
type Window interface {
	Title() string
	SetTitle(string)

	FullScreen() bool
	SetFullScreen(bool)
	FixedSize() bool
	SetFixedSize(bool)
	Padded() bool
	SetPadded(bool)
	Icon() Resource
	SetIcon(Resource)

	Resize(Size)
	RequestFocus()
	CenterOnScreen()
	SetMaster()
	SetOnClosed(func())
	SetCloseIntercept(func())

	Show()
	Hide()
	Close()
	ShowAndRun()

	Content() CanvasObject
	SetContent(CanvasObject)
}

// Settings holds the application's user settings.
type Settings interface {
	Theme() Theme
	SetTheme(Theme)
	ThemeVariant() ThemeVariant
	Scale() float32
	AddChangeListener(chan Settings)
}

var (
	currentMu  sync.Mutex
	currentApp App
)

// CurrentApp is the application made last, or nil before one exists.
func CurrentApp() App {
	currentMu.Lock()
	defer currentMu.Unlock()
	return currentApp
}

// SetCurrentApp records the running application. App constructors call it.
func SetCurrentApp(a App) {
	currentMu.Lock()
	defer currentMu.Unlock()
	currentApp = a
}
