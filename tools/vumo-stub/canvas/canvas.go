// Package canvas is a stand-in for the toolkit's canvas package: the plain
// graphics (rectangles, gradients, text, images, circles and lines). Each
// keeps its fields; nothing is drawn.
package canvas

import (
	"image"
	"image/color"

	vumo "vumo.dev/vumo/v2"
)

// baseObject holds what every graphic shares: size, position, minimum size
// and visibility.
type baseObject struct {
	Hidden bool

	size     vumo.Size
	position vumo.Position
	min      vumo.Size
}

func (o *baseObject) MinSize() vumo.Size      { return o.min }
func (o *baseObject) SetMinSize(s vumo.Size)  { o.min = s }
func (o *baseObject) Move(p vumo.Position)    { o.position = p }
func (o *baseObject) Position() vumo.Position { return o.position }
func (o *baseObject) Resize(s vumo.Size)      { o.size = s }
func (o *baseObject) Size() vumo.Size         { return o.size }
func (o *baseObject) Hide()                   { o.Hidden = true }
func (o *baseObject) Show()                   { o.Hidden = false }
func (o *baseObject) Visible() bool           { return !o.Hidden }
func (o *baseObject) Refresh()                {}

// Refresh redraws the object; headless, it does nothing.
func Refresh(vumo.CanvasObject) {}

// Rectangle is a filled rectangle with an optional outline.
type Rectangle struct {
	baseObject

	FillColor    color.Color
	StrokeColor  color.Color
	StrokeWidth  float32
	CornerRadius float32
}

// NewRectangle returns a rectangle filled with the colour.
func NewRectangle(fill color.Color) *Rectangle { return &Rectangle{FillColor: fill} }

// LinearGradient blends from a start colour to an end colour along an angle
// in degrees (0 is from top to bottom).
type LinearGradient struct {
	baseObject

	StartColor color.Color
	EndColor   color.Color
	Angle      float64
}

// NewLinearGradient returns a gradient at the angle.
func NewLinearGradient(start, end color.Color, angle float64) *LinearGradient {
	return &LinearGradient{StartColor: start, EndColor: end, Angle: angle}
}

// NewHorizontalGradient returns a gradient from left to right.
func NewHorizontalGradient(start, end color.Color) *LinearGradient {
	return NewLinearGradient(start, end, 270)
}

// NewVerticalGradient returns a gradient from top to bottom.
func NewVerticalGradient(start, end color.Color) *LinearGradient {
	return NewLinearGradient(start, end, 0)
}

// RadialGradient blends from a start colour at the centre to an end colour
// at the edge; the centre may be offset as a fraction of the size.
type RadialGradient struct {
	baseObject

	StartColor    color.Color
	EndColor      color.Color
	CenterOffsetX float64
	CenterOffsetY float64
}

// NewRadialGradient returns a radial gradient.
func NewRadialGradient(start, end color.Color) *RadialGradient {
	return &RadialGradient{StartColor: start, EndColor: end}
}

// Text is a single line of text.
type Text struct {
	baseObject

	Alignment vumo.TextAlign
	Color     color.Color
	Text      string
	TextSize  float32
	TextStyle vumo.TextStyle
}

// NewText returns a text in the colour.
func NewText(text string, c color.Color) *Text {
	t := &Text{Text: text, Color: c, TextSize: 14}
	t.min = vumo.NewSize(float32(len([]rune(text)))*8, 20)
	return t
}

// ImageFill says how an image fills its area.
type ImageFill int

const (
	ImageFillStretch ImageFill = iota
	ImageFillContain
	ImageFillOriginal
)

// Image shows a picture from a file, a resource or an in-memory image.
type Image struct {
	baseObject

	File     string
	Resource vumo.Resource
	Image    image.Image

	FillMode     ImageFill
	Translucency float64
}

// NewImageFromFile returns an image of the file.
func NewImageFromFile(file string) *Image { return &Image{File: file} }

// NewImageFromResource returns an image of the resource.
func NewImageFromResource(res vumo.Resource) *Image { return &Image{Resource: res} }

// NewImageFromImage returns an image of the in-memory picture.
func NewImageFromImage(img image.Image) *Image { return &Image{Image: img} }

// Circle is a filled circle within its size.
type Circle struct {
	baseObject

	Position1   vumo.Position
	Position2   vumo.Position
	FillColor   color.Color
	StrokeColor color.Color
	StrokeWidth float32
}

// NewCircle returns a circle filled with the colour.
func NewCircle(fill color.Color) *Circle { return &Circle{FillColor: fill} }

// Line is a straight line between two positions.
type Line struct {
	baseObject

	Position1   vumo.Position
	Position2   vumo.Position
	StrokeColor color.Color
	StrokeWidth float32
}

// NewLine returns a line in the colour.
func NewLine(c color.Color) *Line { return &Line{StrokeColor: c, StrokeWidth: 1} }
