package widget

import (
	"net/url"
	"strings"

	vumo "vumo.dev/vumo/v2"
	"vumo.dev/vumo/v2/theme"
)

// RichTextSegment is one piece of a rich text.
type RichTextSegment interface {
	Inline() bool
	Textual() string
}

// RichTextStyle is how a text segment is shown.
type RichTextStyle struct {
	Alignment vumo.TextAlign
	ColorName vumo.ThemeColorName
	Inline    bool
	SizeName  vumo.ThemeSizeName
	TextStyle vumo.TextStyle
}

// Styles of text segments.
var (
	RichTextStyleBlockquote = RichTextStyle{ColorName: theme.ColorNameForeground, SizeName: theme.SizeNameText, TextStyle: vumo.TextStyle{Italic: true}}
	RichTextStyleCodeBlock  = RichTextStyle{ColorName: theme.ColorNameForeground, SizeName: theme.SizeNameText, TextStyle: vumo.TextStyle{Monospace: true}}
	RichTextStyleCodeInline = RichTextStyle{ColorName: theme.ColorNameForeground, Inline: true, SizeName: theme.SizeNameText, TextStyle: vumo.TextStyle{Monospace: true}}
	RichTextStyleEmphasis   = RichTextStyle{ColorName: theme.ColorNameForeground, Inline: true, SizeName: theme.SizeNameText, TextStyle: vumo.TextStyle{Italic: true}}
	RichTextStyleHeading    = RichTextStyle{ColorName: theme.ColorNameForeground, SizeName: theme.SizeNameHeadingText, TextStyle: vumo.TextStyle{Bold: true}}
	RichTextStyleInline     = RichTextStyle{ColorName: theme.ColorNameForeground, Inline: true, SizeName: theme.SizeNameText}
	RichTextStyleParagraph  = RichTextStyle{ColorName: theme.ColorNameForeground, SizeName: theme.SizeNameText}
	RichTextStyleStrong     = RichTextStyle{ColorName: theme.ColorNameForeground, Inline: true, SizeName: theme.SizeNameText, TextStyle: vumo.TextStyle{Bold: true}}
	RichTextStyleSubHeading = RichTextStyle{ColorName: theme.ColorNameForeground, SizeName: theme.SizeNameSubHeadingText, TextStyle: vumo.TextStyle{Bold: true}}
)

// TextSegment is a run of text in one style.
type TextSegment struct {
	Style RichTextStyle
	Text  string
}

func (t *TextSegment) Inline() bool    { return t.Style.Inline }
func (t *TextSegment) Textual() string { return t.Text }

// HyperlinkSegment is a link inside a rich text.
type HyperlinkSegment struct {
	Alignment vumo.TextAlign
	Text      string
	URL       *url.URL
}

func (h *HyperlinkSegment) Inline() bool    { return true }
func (h *HyperlinkSegment) Textual() string { return h.Text }

// SeparatorSegment is a horizontal rule inside a rich text.
type SeparatorSegment struct{}

func (s *SeparatorSegment) Inline() bool    { return false }
func (s *SeparatorSegment) Textual() string { return "" }

// RichText is text made of styled segments.
type RichText struct {
	BaseWidget

	Segments   []RichTextSegment
	Wrapping   vumo.TextWrap
	Scroll     vumo.ScrollDirection
	Truncation vumo.TextTruncation
}

// NewRichText returns a rich text of the segments.
func NewRichText(segments ...RichTextSegment) *RichText {
	return &RichText{Segments: segments}
}

// NewRichTextWithText returns a rich text of one inline text segment.
func NewRichTextWithText(text string) *RichText {
	return NewRichText(&TextSegment{Style: RichTextStyleInline, Text: text})
}

// NewRichTextFromMarkdown returns a rich text parsed from Markdown.
func NewRichTextFromMarkdown(content string) *RichText {
	return NewRichText(parseMarkdown(content)...)
}

// ParseMarkdown replaces the segments with those parsed from Markdown.
func (r *RichText) ParseMarkdown(content string) {
	r.Segments = parseMarkdown(content)
}

// String is the plain text of the segments one after another.
func (r *RichText) String() string {
	var b strings.Builder
	for _, s := range r.Segments {
		b.WriteString(s.Textual())
	}
	return b.String()
}

func (r *RichText) MinSize() vumo.Size {
	var lines []string
	for _, s := range r.Segments {
		lines = append(lines, s.Textual())
	}
	return textMin(strings.Join(lines, "\n"))
}

func (r *RichText) CreateRenderer() vumo.WidgetRenderer { return newRenderer(r.MinSize) }

// parseMarkdown reads the block structure of Markdown: ATX headings,
// paragraphs (lines joined with a blank), fenced code blocks, block quotes,
// list items and thematic breaks. Inline markup is kept as typed.
func parseMarkdown(content string) []RichTextSegment {
	var segs []RichTextSegment
	var para []string
	flush := func() {
		if len(para) > 0 {
			segs = append(segs, &TextSegment{Style: RichTextStyleParagraph, Text: strings.Join(para, " ")})
			para = nil
		}
	}
	lines := strings.Split(strings.ReplaceAll(content, "\r\n", "\n"), "\n")
	for i := 0; i < len(lines); i++ {
		line := strings.TrimRight(lines[i], " \t")
		trimmed := strings.TrimSpace(line)
		switch {
		case trimmed == "":
			flush()
		case strings.HasPrefix(trimmed, "```"):
			flush()
			var code []string
			for i++; i < len(lines) && !strings.HasPrefix(strings.TrimSpace(lines[i]), "```"); i++ {
				code = append(code, lines[i])
			}
			segs = append(segs, &TextSegment{Style: RichTextStyleCodeBlock, Text: strings.Join(code, "\n")})
		case heading(trimmed) > 0:
			flush()
			level := heading(trimmed)
			style := RichTextStyleSubHeading
			if level == 1 {
				style = RichTextStyleHeading
			}
			text := strings.TrimSpace(strings.TrimRight(strings.TrimSpace(trimmed[level:]), "#"))
			segs = append(segs, &TextSegment{Style: style, Text: text})
		case isRule(trimmed):
			flush()
			segs = append(segs, &SeparatorSegment{})
		case strings.HasPrefix(trimmed, ">"):
			flush()
			segs = append(segs, &TextSegment{Style: RichTextStyleBlockquote, Text: strings.TrimSpace(trimmed[1:])})
		case strings.HasPrefix(trimmed, "- ") || strings.HasPrefix(trimmed, "* ") || strings.HasPrefix(trimmed, "+ "):
			flush()
			segs = append(segs, &TextSegment{Style: RichTextStyleParagraph, Text: "• " + strings.TrimSpace(trimmed[2:])})
		default:
			para = append(para, trimmed)
		}
	}
	flush()
	return segs
}

// heading gives the level of an ATX heading line, or 0.
func heading(line string) int {
	level := 0
	for level < len(line) && line[level] == '#' {
		level++
	}
	if level == 0 || level > 6 || (level < len(line) && line[level] != ' ') {
		return 0
	}
	return level
}

func isRule(line string) bool {
	compact := strings.ReplaceAll(line, " ", "")
	if len(compact) < 3 {
		return false
	}
	for _, c := range []string{"-", "*", "_"} {
		if strings.Trim(compact, c) == "" {
			return true
		}
	}
	return false
}
