package widget

import vumo "vumo.dev/vumo/v2"

// FormItem is one labelled row of a form.
type FormItem struct {
	Text     string
	Widget   vumo.CanvasObject
	HintText string
}

// NewFormItem returns a row with the label and widget.
func NewFormItem(text string, widget vumo.CanvasObject) *FormItem {
	return &FormItem{Text: text, Widget: widget}
}

// Form is a list of labelled rows with optional submit and cancel buttons,
// shown when OnSubmit and OnCancel are set.
type Form struct {
	BaseWidget

	Items      []*FormItem
	OnSubmit   func()
	OnCancel   func()
	SubmitText string
	CancelText string
}

// NewForm returns a form with the items.
func NewForm(items ...*FormItem) *Form { return &Form{Items: items} }

// Append adds a row with the label and widget.
func (f *Form) Append(text string, widget vumo.CanvasObject) {
	f.AppendItem(NewFormItem(text, widget))
}

// AppendItem adds a row.
func (f *Form) AppendItem(item *FormItem) { f.Items = append(f.Items, item) }

// Validate checks every row whose widget can validate itself and returns the
// first error.
func (f *Form) Validate() error {
	for _, it := range f.Items {
		if v, ok := it.Widget.(interface{ Validate() error }); ok {
			if err := v.Validate(); err != nil {
				return err
			}
		}
	}
	return nil
}

// Submit runs OnSubmit when every row is valid.
func (f *Form) Submit() {
	if f.OnSubmit != nil && f.Validate() == nil {
		f.OnSubmit()
	}
}

// Cancel runs OnCancel.
func (f *Form) Cancel() {
	if f.OnCancel != nil {
		f.OnCancel()
	}
}

func (f *Form) MinSize() vumo.Size {
	var labelW, fieldW, h float32
	for _, it := range f.Items {
		l, w := textMin(it.Text), minOf(it.Widget)
		labelW, fieldW = maxSize(vumo.NewSize(labelW, 0), l).Width, maxSize(vumo.NewSize(fieldW, 0), w).Width
		h += maxSize(l, w).Height
	}
	if f.OnSubmit != nil || f.OnCancel != nil {
		h += textMin("Submit").Height
	}
	return vumo.NewSize(labelW+fieldW, h)
}

func (f *Form) CreateRenderer() vumo.WidgetRenderer {
	var widgets []vumo.CanvasObject
	for _, it := range f.Items {
		widgets = append(widgets, it.Widget)
	}
	return newRenderer(f.MinSize, widgets...)
}
