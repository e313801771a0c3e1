package widget

import (
	vumo "vumo.dev/vumo/v2"
	"vumo.dev/vumo/v2/theme"
)

// Importance is how prominently a widget is shown.
type Importance int

const (
	MediumImportance Importance = iota
	HighImportance
	LowImportance
	DangerImportance
	WarningImportance
	SuccessImportance
)

// ButtonAlign is the alignment of a button's content.
type ButtonAlign int

const (
	ButtonAlignCenter ButtonAlign = iota
	ButtonAlignLeading
	ButtonAlignTrailing
)

// ButtonIconPlacement says on which side of the text a button's icon sits.
type ButtonIconPlacement int

const (
	ButtonIconLeadingText ButtonIconPlacement = iota
	ButtonIconTrailingText
)

// Button is a tappable button with a text and an optional icon.
type Button struct {
	DisableableWidget

	Text          string
	Icon          vumo.Resource
	Importance    Importance
	Alignment     ButtonAlign
	IconPlacement ButtonIconPlacement

	OnTapped func()
}

// NewButton returns a button with the text and tap action.
func NewButton(label string, tapped func()) *Button {
	return &Button{Text: label, OnTapped: tapped}
}

// NewButtonWithIcon returns a button with the text, icon and tap action.
func NewButtonWithIcon(label string, icon vumo.Resource, tapped func()) *Button {
	return &Button{Text: label, Icon: icon, OnTapped: tapped}
}

// SetText changes the button's text.
func (b *Button) SetText(text string) { b.Text = text }

// SetIcon changes the button's icon.
func (b *Button) SetIcon(icon vumo.Resource) { b.Icon = icon }

// Tapped runs the tap action unless the button is disabled.
func (b *Button) Tapped(*vumo.PointEvent) {
	if !b.Disabled() && b.OnTapped != nil {
		b.OnTapped()
	}
}

func (b *Button) MinSize() vumo.Size {
	s := textMin(b.Text)
	if b.Icon != nil {
		s.Width += theme.Size(theme.SizeNameInlineIcon)
	}
	return s
}

func (b *Button) CreateRenderer() vumo.WidgetRenderer { return newRenderer(b.MinSize) }

// Icon shows a picture resource.
type Icon struct {
	BaseWidget

	Resource vumo.Resource
}

// NewIcon returns an icon widget showing the resource (nothing when nil).
func NewIcon(res vumo.Resource) *Icon { return &Icon{Resource: res} }

// SetResource changes the picture.
func (i *Icon) SetResource(res vumo.Resource) { i.Resource = res }

func (i *Icon) MinSize() vumo.Size {
	s := theme.Size(theme.SizeNameInlineIcon)
	return vumo.NewSize(s, s)
}

func (i *Icon) CreateRenderer() vumo.WidgetRenderer { return newRenderer(i.MinSize) }

// Separator is a thin line between other widgets.
type Separator struct {
	BaseWidget
}

// NewSeparator returns a separator.
func NewSeparator() *Separator { return &Separator{} }

func (s *Separator) MinSize() vumo.Size {
	t := theme.Size(theme.SizeNameSeparatorThickness)
	return vumo.NewSize(t, t)
}

func (s *Separator) CreateRenderer() vumo.WidgetRenderer { return newRenderer(s.MinSize) }
