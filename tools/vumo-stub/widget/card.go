package widget

import (
	vumo "vumo.dev/vumo/v2"
	"vumo.dev/vumo/v2/canvas"
)

// Card groups a title, a subtitle, an optional image and a content object.
type Card struct {
	BaseWidget

	Title    string
	Subtitle string
	Image    *canvas.Image
	Content  vumo.CanvasObject
}

// NewCard returns a card with the title, subtitle and content.
func NewCard(title, subtitle string, content vumo.CanvasObject) *Card {
	return &Card{Title: title, Subtitle: subtitle, Content: content}
}

func (c *Card) SetTitle(text string)             { c.Title = text }
func (c *Card) SetSubTitle(text string)          { c.Subtitle = text }
func (c *Card) SetImage(img *canvas.Image)       { c.Image = img }
func (c *Card) SetContent(obj vumo.CanvasObject) { c.Content = obj }

func (c *Card) MinSize() vumo.Size {
	head := textMin(c.Title).Max(textMin(c.Subtitle))
	body := minOf(c.Content)
	return vumo.NewSize(maxSize(head, body).Width, head.Height*2+body.Height)
}

func (c *Card) CreateRenderer() vumo.WidgetRenderer {
	var img vumo.CanvasObject
	if c.Image != nil {
		img = c.Image
	}
	return newRenderer(c.MinSize, img, c.Content)
}

// Scroll shows part of a larger content object and scrolls over the rest.
type Scroll struct {
	BaseWidget

	Direction vumo.ScrollDirection
	Content   vumo.CanvasObject
	Offset    vumo.Position

	OnScrolled func(vumo.Position)
}

// NewScroll returns a scroll over the content, scrolling both ways.
func NewScroll(content vumo.CanvasObject) *Scroll {
	return &Scroll{Content: content}
}

// NewHScroll returns a scroll over the content, scrolling sideways only.
func NewHScroll(content vumo.CanvasObject) *Scroll {
	return &Scroll{Content: content, Direction: vumo.ScrollHorizontalOnly}
}

// NewVScroll returns a scroll over the content, scrolling up and down only.
func NewVScroll(content vumo.CanvasObject) *Scroll {
	return &Scroll{Content: content, Direction: vumo.ScrollVerticalOnly}
}

// ScrollToTop moves the view to the top of the content.
func (s *Scroll) ScrollToTop() { s.Offset.Y = 0 }

// ScrollToBottom moves the view to the bottom of the content.
func (s *Scroll) ScrollToBottom() {
	if s.Content != nil {
		s.Offset.Y = s.Content.MinSize().Height - s.Size().Height
		if s.Offset.Y < 0 {
			s.Offset.Y = 0
		}
	}
}

// Resize gives the content at least its minimum size.
func (s *Scroll) Resize(size vumo.Size) {
	s.BaseWidget.Resize(size)
	if s.Content != nil {
		s.Content.Resize(size.Max(s.Content.MinSize()))
	}
}

// MinSize is small in the scrolled directions and the content's size in the
// others.
func (s *Scroll) MinSize() vumo.Size {
	m := vumo.NewSize(32, 32)
	c := minOf(s.Content)
	switch s.Direction {
	case vumo.ScrollHorizontalOnly:
		m.Height = c.Height
	case vumo.ScrollVerticalOnly:
		m.Width = c.Width
	case vumo.ScrollNone:
		m = c
	}
	return m
}

func (s *Scroll) CreateRenderer() vumo.WidgetRenderer { return newRenderer(s.MinSize, s.Content) }
