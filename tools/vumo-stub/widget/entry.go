package widget

import (
	"strings"
	"time"

	vumo "vumo.dev/vumo/v2"
	"vumo.dev/vumo/v2/data/binding"
)

// Entry is a text input, single-line or multi-line, optionally hiding what
// is typed.
type Entry struct {
	DisableableWidget

	Text         string
	TextStyle    vumo.TextStyle
	PlaceHolder  string
	OnChanged    func(string)
	Password     bool
	MultiLine    bool
	Wrapping     vumo.TextWrap
	Scroll       vumo.ScrollDirection
	Validator    vumo.StringValidator
	CursorRow    int
	CursorColumn int

	OnCursorChanged func()
	OnSubmitted     func(string)
}

// NewEntry returns a single-line entry.
func NewEntry() *Entry { return &Entry{Wrapping: vumo.TextWrapOff} }

// NewMultiLineEntry returns an entry over several lines that wraps words.
func NewMultiLineEntry() *Entry { return &Entry{MultiLine: true, Wrapping: vumo.TextWrapWord} }

// NewPasswordEntry returns a single-line entry that hides what is typed.
func NewPasswordEntry() *Entry { return &Entry{Password: true} }

// NewEntryWithData returns an entry that shows the bound text and writes
// what is typed back to it.
func NewEntryWithData(data binding.String) *Entry {
	e := NewEntry()
	e.Bind(data)
	return e
}

// Bind connects the entry's text with the bound text both ways.
func (e *Entry) Bind(data binding.String) {
	data.AddListener(binding.NewDataListener(func() {
		if text, err := data.Get(); err == nil && text != e.Text {
			e.SetText(text)
		}
	}))
	previous := e.OnChanged
	e.OnChanged = func(text string) {
		_ = data.Set(text)
		if previous != nil {
			previous(text)
		}
	}
}

// SetText replaces the text and runs OnChanged when it differs.
func (e *Entry) SetText(text string) {
	if text == e.Text {
		return
	}
	e.Text = text
	lines := strings.Split(text, "\n")
	e.CursorRow = len(lines) - 1
	e.CursorColumn = len([]rune(lines[len(lines)-1]))
	if e.OnChanged != nil {
		e.OnChanged(text)
	}
}

// SetPlaceHolder changes the text shown while the entry is empty.
func (e *Entry) SetPlaceHolder(text string) { e.PlaceHolder = text }

// TypedRune appends a typed character, as a user typing at the end would.
func (e *Entry) TypedRune(r rune) {
	if e.Disabled() {
		return
	}
	e.SetText(e.Text + string(r))
}

// Validate runs the validator on the text; nil without a validator.
func (e *Entry) Validate() error {
	if e.Validator == nil {
		return nil
	}
	return e.Validator(e.Text)
}

// SetValidationError is accepted for compatibility; headless entries keep no
// validation state.
func (e *Entry) SetValidationError(error) {}

func (e *Entry) MinSize() vumo.Size {
	s := textMin(e.PlaceHolder).Max(textMin(e.Text))
	if e.MultiLine {
		s = s.Max(textMin("\n\n"))
	}
	return s
}

func (e *Entry) CreateRenderer() vumo.WidgetRenderer { return newRenderer(e.MinSize) }

// DateEntry is an entry for a date.
type DateEntry struct {
	Entry

	Date      *time.Time
	OnChanged func(*time.Time)
}

// NewDateEntry returns a date entry without a date.
func NewDateEntry() *DateEntry { return &DateEntry{} }

// SetDate sets the date (nil clears it), shows it as text and runs OnChanged.
func (d *DateEntry) SetDate(t *time.Time) {
	d.Date = t
	if t == nil {
		d.Entry.SetText("")
	} else {
		d.Entry.SetText(t.Format("2006-01-02"))
	}
	if d.OnChanged != nil {
		d.OnChanged(t)
	}
}

func (d *DateEntry) MinSize() vumo.Size { return textMin("0000-00-00").Max(d.Entry.MinSize()) }

func (d *DateEntry) CreateRenderer() vumo.WidgetRenderer { return newRenderer(d.MinSize) }
