package widget

import vumo "vumo.dev/vumo/v2"

// Check is a box that can be ticked, with a text beside it.
type Check struct {
	DisableableWidget

	Text    string
	Checked bool
	Partial bool

	OnChanged func(bool)
}

// NewCheck returns an unticked check with the text and change action.
func NewCheck(label string, changed func(bool)) *Check {
	return &Check{Text: label, OnChanged: changed}
}

// SetChecked ticks or unticks the check; OnChanged runs when the state
// changes.
func (c *Check) SetChecked(checked bool) {
	if c.Checked == checked && !c.Partial {
		return
	}
	c.Checked, c.Partial = checked, false
	if c.OnChanged != nil {
		c.OnChanged(checked)
	}
}

// SetText changes the check's text.
func (c *Check) SetText(text string) { c.Text = text }

// Tapped toggles the check unless it is disabled.
func (c *Check) Tapped(*vumo.PointEvent) {
	if !c.Disabled() {
		c.SetChecked(!c.Checked)
	}
}

func (c *Check) MinSize() vumo.Size { return textMin("[] " + c.Text) }

func (c *Check) CreateRenderer() vumo.WidgetRenderer { return newRenderer(c.MinSize) }

// RadioGroup offers options of which at most one is selected.
type RadioGroup struct {
	DisableableWidget

	Horizontal bool
	Required   bool
	OnChanged  func(string)
	Options    []string
	Selected   string
}

// NewRadioGroup returns a radio group with the options, nothing selected.
func NewRadioGroup(options []string, changed func(string)) *RadioGroup {
	return &RadioGroup{Options: options, OnChanged: changed}
}

// Append adds an option.
func (r *RadioGroup) Append(option string) { r.Options = append(r.Options, option) }

// SetSelected selects the option (the empty text clears the selection);
// OnChanged runs when the selection changes.
func (r *RadioGroup) SetSelected(option string) {
	if r.Selected == option {
		return
	}
	r.Selected = option
	if r.OnChanged != nil {
		r.OnChanged(option)
	}
}

func (r *RadioGroup) MinSize() vumo.Size {
	var s vumo.Size
	for _, o := range r.Options {
		m := textMin("() " + o)
		if r.Horizontal {
			s.Width += m.Width
			s.Height = maxSize(s, m).Height
		} else {
			s.Height += m.Height
			s.Width = maxSize(s, m).Width
		}
	}
	return s
}

func (r *RadioGroup) CreateRenderer() vumo.WidgetRenderer { return newRenderer(r.MinSize) }

// Select is a drop-down list of options.
type Select struct {
	DisableableWidget

	Alignment   vumo.TextAlign
	Selected    string
	Options     []string
	PlaceHolder string
	OnChanged   func(string)
}

// NewSelect returns a select with the options, nothing selected.
func NewSelect(options []string, changed func(string)) *Select {
	return &Select{Options: options, OnChanged: changed, PlaceHolder: "(Select one)"}
}

// SetOptions replaces the options; the selection is kept.
func (s *Select) SetOptions(options []string) { s.Options = options }

// SetSelected selects the option; OnChanged runs when the selection changes.
func (s *Select) SetSelected(option string) {
	if s.Selected == option {
		return
	}
	s.Selected = option
	if s.OnChanged != nil {
		s.OnChanged(option)
	}
}

// SetSelectedIndex selects the option at the index; other indexes are
// ignored.
func (s *Select) SetSelectedIndex(index int) {
	if index >= 0 && index < len(s.Options) {
		s.SetSelected(s.Options[index])
	}
}

// SelectedIndex is the index of the selected option, or -1.
func (s *Select) SelectedIndex() int {
	for i, o := range s.Options {
		if o == s.Selected {
			return i
		}
	}
	return -1
}

// ClearSelected clears the selection without running OnChanged.
func (s *Select) ClearSelected() { s.Selected = "" }

func (s *Select) MinSize() vumo.Size {
	m := textMin(s.PlaceHolder)
	for _, o := range s.Options {
		m = m.Max(textMin(o + " v"))
	}
	return m
}

func (s *Select) CreateRenderer() vumo.WidgetRenderer { return newRenderer(s.MinSize) }
