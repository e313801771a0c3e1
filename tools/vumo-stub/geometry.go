package vumo

// Size is a width and a height in device-independent units.
type Size struct {
	Width  float32
	Height float32
}

// NewSize returns a Size of the given width and height.
func NewSize(w, h float32) Size {
	return Size{Width: w, Height: h}
}

// Add returns the sum of s and v.
func (s Size) Add(v Size) Size {
	return Size{Width: s.Width + v.Width, Height: s.Height + v.Height}
}

// Subtract returns s minus v.
func (s Size) Subtract(v Size) Size {
	return Size{Width: s.Width - v.Width, Height: s.Height - v.Height}
}

// Max returns the larger width and the larger height of s and v.
func (s Size) Max(v Size) Size {
	return Size{Width: max32(s.Width, v.Width), Height: max32(s.Height, v.Height)}
}

// Min returns the smaller width and the smaller height of s and v.
func (s Size) Min(v Size) Size {
	return Size{Width: min32(s.Width, v.Width), Height: min32(s.Height, v.Height)}
}

// IsZero reports whether both dimensions are zero.
func (s Size) IsZero() bool {
	return s.Width == 0 && s.Height == 0
}

// Position is a point relative to the top-left corner of a parent.
type Position struct {
	X float32
	Y float32
}

// NewPos returns a Position at x, y.
func NewPos(x, y float32) Position {
	return Position{X: x, Y: y}
}

// NewSquareSize returns a Size whose width and height are both side.
func NewSquareSize(side float32) Size {
	return Size{Width: side, Height: side}
}

// Add returns the position moved by v.
func (p Position) Add(v Position) Position {
	return Position{X: p.X + v.X, Y: p.Y + v.Y}
}

// Subtract returns the position moved back by v.
func (p Position) Subtract(v Position) Position {
	return Position{X: p.X - v.X, Y: p.Y - v.Y}
}

// IsZero reports whether the position is the origin.
func (p Position) IsZero() bool {
	return p.X == 0 && p.Y == 0
}

func max32(a, b float32) float32 {
	if a > b {
		return a
	}
	return b
}

func min32(a, b float32) float32 {
	if a < b {
		return a
	}
	return b
}
