package vumo

// TextAlign is the horizontal alignment of text.
type TextAlign int

const (
	TextAlignLeading TextAlign = iota
	TextAlignCenter
	TextAlignTrailing
)

// TextWrap says how text that is too wide is handled.
type TextWrap int

const (
	TextWrapOff TextWrap = iota
	TextTruncate
	TextWrapBreak
	TextWrapWord
)

// TextTruncation says how text that does not fit is cut.
type TextTruncation int

const (
	TextTruncateOff TextTruncation = iota
	TextTruncateClip
	TextTruncateEllipsis
)

// TextStyle holds the font style of a text.
type TextStyle struct {
	Bold      bool
	Italic    bool
	Monospace bool
	Symbol    bool
	TabWidth  int
	Underline bool
}

// ScrollDirection says in which directions a view scrolls.
type ScrollDirection int

const (
	ScrollBoth ScrollDirection = iota
	ScrollHorizontalOnly
	ScrollVerticalOnly
	ScrollNone
)
