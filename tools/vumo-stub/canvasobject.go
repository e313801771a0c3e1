package vumo

// CanvasObject is anything that can be placed in a window: widgets,
// containers and canvas primitives.
type CanvasObject interface {
	MinSize() Size
	Move(Position)
	Position() Position
	Resize(Size)
	Size() Size

	Hide()
	Visible() bool
	Show()

	Refresh()
}

// Widget is a CanvasObject with behaviour. A renderer lists the objects
// that would draw it.
type Widget interface {
	CanvasObject
	CreateRenderer() WidgetRenderer
}

// WidgetRenderer lays out and lists the objects that draw a widget.
type WidgetRenderer interface {
	Destroy()
	Layout(Size)
	MinSize() Size
	Objects() []CanvasObject
	Refresh()
}

// Layout arranges the objects of a container.
type Layout interface {
	Layout(objects []CanvasObject, containerSize Size)
	MinSize(objects []CanvasObject) Size
}

// Disableable is an object that can be disabled and enabled.
type Disableable interface {
	Enable()
	Disable()
	Disabled() bool
}

// PointEvent describes a pointer action at a position.
type PointEvent struct {
	AbsolutePosition Position
	Position         Position
}

// Tappable is an object that reacts to a tap.
type Tappable interface {
	Tapped(*PointEvent)
}

// Focusable is an object that can take keyboard focus.
type Focusable interface {
	FocusGained()
	FocusLost()
}

// StringValidator checks a text and returns an error when it is not valid.
type StringValidator func(string) error
