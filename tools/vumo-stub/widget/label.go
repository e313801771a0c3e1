package widget

import (
	"net/url"

	vumo "vumo.dev/vumo/v2"
	"vumo.dev/vumo/v2/data/binding"
)

// Label shows a text.
type Label struct {
	BaseWidget

	Text       string
	Alignment  vumo.TextAlign
	Wrapping   vumo.TextWrap
	TextStyle  vumo.TextStyle
	Truncation vumo.TextTruncation
	Importance Importance
	SizeName   vumo.ThemeSizeName
	Selectable bool
}

// NewLabel returns a label with the text.
func NewLabel(text string) *Label { return &Label{Text: text} }

// NewLabelWithStyle returns a label with the text, alignment and style.
func NewLabelWithStyle(text string, alignment vumo.TextAlign, style vumo.TextStyle) *Label {
	return &Label{Text: text, Alignment: alignment, TextStyle: style}
}

// NewLabelWithData returns a label that shows the bound text and follows it.
func NewLabelWithData(data binding.String) *Label {
	l := &Label{}
	l.Bind(data)
	return l
}

// Bind makes the label show the bound text from now on.
func (l *Label) Bind(data binding.String) {
	data.AddListener(binding.NewDataListener(func() {
		if text, err := data.Get(); err == nil {
			l.SetText(text)
		}
	}))
}

// SetText changes the label's text.
func (l *Label) SetText(text string) { l.Text = text }

func (l *Label) MinSize() vumo.Size { return textMin(l.Text) }

func (l *Label) CreateRenderer() vumo.WidgetRenderer { return newRenderer(l.MinSize) }

// Hyperlink is a text that opens an address when tapped.
type Hyperlink struct {
	BaseWidget

	Text       string
	URL        *url.URL
	Alignment  vumo.TextAlign
	Wrapping   vumo.TextWrap
	TextStyle  vumo.TextStyle
	Truncation vumo.TextTruncation
	SizeName   vumo.ThemeSizeName

	OnTapped func()
}

// NewHyperlink returns a link with the text and address (may be nil).
func NewHyperlink(text string, u *url.URL) *Hyperlink {
	return &Hyperlink{Text: text, URL: u}
}

// SetText changes the link's text.
func (h *Hyperlink) SetText(text string) { h.Text = text }

// SetURL changes the link's address.
func (h *Hyperlink) SetURL(u *url.URL) { h.URL = u }

// SetURLFromString parses the text as the link's address.
func (h *Hyperlink) SetURLFromString(s string) error {
	u, err := url.Parse(s)
	if err != nil {
		return err
	}
	h.URL = u
	return nil
}

// Tapped runs OnTapped when set; headless, an address is not opened.
func (h *Hyperlink) Tapped(*vumo.PointEvent) {
	if h.OnTapped != nil {
		h.OnTapped()
	}
}

func (h *Hyperlink) MinSize() vumo.Size { return textMin(h.Text) }

func (h *Hyperlink) CreateRenderer() vumo.WidgetRenderer { return newRenderer(h.MinSize) }
