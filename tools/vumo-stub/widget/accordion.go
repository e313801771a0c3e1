package widget

import vumo "vumo.dev/vumo/v2"

// AccordionItem is one titled section of an accordion.
type AccordionItem struct {
	Title  string
	Detail vumo.CanvasObject
	Open   bool
}

// NewAccordionItem returns a closed section with the title and detail.
func NewAccordionItem(title string, detail vumo.CanvasObject) *AccordionItem {
	return &AccordionItem{Title: title, Detail: detail}
}

// Accordion is a list of sections that open to show their detail; unless
// MultiOpen is set, opening one closes the others.
type Accordion struct {
	BaseWidget

	Items     []*AccordionItem
	MultiOpen bool
}

// NewAccordion returns an accordion with the items.
func NewAccordion(items ...*AccordionItem) *Accordion { return &Accordion{Items: items} }

// Append adds an item at the end.
func (a *Accordion) Append(item *AccordionItem) { a.Items = append(a.Items, item) }

// Remove takes the item out.
func (a *Accordion) Remove(item *AccordionItem) {
	for i, it := range a.Items {
		if it == item {
			a.RemoveIndex(i)
			return
		}
	}
}

// RemoveIndex takes the item at the index out; other indexes are ignored.
func (a *Accordion) RemoveIndex(index int) {
	if index >= 0 && index < len(a.Items) {
		a.Items = append(a.Items[:index:index], a.Items[index+1:]...)
	}
}

// Open opens the item at the index, closing the others unless MultiOpen.
func (a *Accordion) Open(index int) {
	if index < 0 || index >= len(a.Items) {
		return
	}
	for i, it := range a.Items {
		if i == index {
			it.Open = true
		} else if !a.MultiOpen {
			it.Open = false
		}
	}
}

// Close closes the item at the index.
func (a *Accordion) Close(index int) {
	if index >= 0 && index < len(a.Items) {
		a.Items[index].Open = false
	}
}

// OpenAll opens every item when MultiOpen is set.
func (a *Accordion) OpenAll() {
	if !a.MultiOpen {
		return
	}
	for _, it := range a.Items {
		it.Open = true
	}
}

// CloseAll closes every item.
func (a *Accordion) CloseAll() {
	for _, it := range a.Items {
		it.Open = false
	}
}

func (a *Accordion) MinSize() vumo.Size {
	var s vumo.Size
	for _, it := range a.Items {
		h := textMin(it.Title)
		s.Width = maxSize(s, h).Width
		s.Height += h.Height
		if it.Open {
			d := minOf(it.Detail)
			s.Width = maxSize(s, d).Width
			s.Height += d.Height
		}
	}
	return s
}

func (a *Accordion) CreateRenderer() vumo.WidgetRenderer {
	var details []vumo.CanvasObject
	for _, it := range a.Items {
		details = append(details, it.Detail)
	}
	return newRenderer(a.MinSize, details...)
}
