package widget

import (
	"fmt"
	"reflect"
	"testing"

	vumo "vumo.dev/vumo/v2"
)

func TestSliderSetValueClampsSnapsAndReports(t *testing.T) {
	s := NewSlider(0, 100)
	var reports []float64
	s.OnChanged = func(v float64) { reports = append(reports, v) }
	steps := []struct{ set, want float64 }{
		{150, 100},
		{-3, 0},
		{0.4, 0},
		{41.6, 42},
		{42.2, 42},
	}
	for _, step := range steps {
		s.SetValue(step.set)
		if s.Value != step.want {
			t.Errorf("SetValue(%v) left %v, want %v", step.set, s.Value, step.want)
		}
	}
	if !reflect.DeepEqual(reports, []float64{100, 0, 42}) {
		t.Errorf("reports %v, want only the moves 100, 0, 42", reports)
	}
}

func TestChoiceWidgetsReportOnlyChanges(t *testing.T) {
	var log []string
	record := func(s string) { log = append(log, s) }

	sel := NewSelect([]string{"a", "b"}, record)
	sel.SetSelected("b")
	sel.SetSelected("b")
	sel.SetSelectedIndex(5)
	sel.SetSelectedIndex(0)
	radio := NewRadioGroup([]string{"x", "y"}, record)
	radio.SetSelected("y")
	radio.SetSelected("y")
	radio.SetSelected("")
	check := NewCheck("", func(b bool) { record(fmt.Sprint(b)) })
	check.SetChecked(false)
	check.Tapped(nil)
	check.Disable()
	check.Tapped(nil)

	want := []string{"b", "a", "y", "", "true"}
	if !reflect.DeepEqual(log, want) {
		t.Errorf("reports %q, want %q", log, want)
	}
	if sel.SelectedIndex() != 0 || !check.Checked {
		t.Errorf("select index %d, check %t", sel.SelectedIndex(), check.Checked)
	}
}

func TestButtonTapRunsActionUnlessDisabled(t *testing.T) {
	taps := 0
	b := &Button{Text: "Go", OnTapped: func() { taps++ }}
	b.Tapped(nil)
	b.Disable()
	b.Tapped(nil)
	if taps != 1 {
		t.Errorf("%d taps ran, want 1", taps)
	}
}

func TestEntrySetTextAndTyping(t *testing.T) {
	var changes []string
	e := NewMultiLineEntry()
	e.OnChanged = func(s string) { changes = append(changes, s) }
	e.SetText("ab\ncd")
	e.SetText("ab\ncd")
	e.TypedRune('e')
	if !reflect.DeepEqual(changes, []string{"ab\ncd", "ab\ncde"}) {
		t.Errorf("changes %q", changes)
	}
	if e.CursorRow != 1 || e.CursorColumn != 3 {
		t.Errorf("cursor %d:%d, want 1:3", e.CursorRow, e.CursorColumn)
	}
}

func TestMarkdownBlocks(t *testing.T) {
	type seg struct {
		style RichTextStyle
		text  string
	}
	cases := []struct {
		markdown string
		want     []seg
	}{
		{"## Rich Text", []seg{{RichTextStyleSubHeading, "Rich Text"}}},
		{"# Title #\nfirst\nline\n\nsecond", []seg{
			{RichTextStyleHeading, "Title"},
			{RichTextStyleParagraph, "first line"},
			{RichTextStyleParagraph, "second"},
		}},
		{"```\ncode  here\n```\n- item\n> quote", []seg{
			{RichTextStyleCodeBlock, "code  here"},
			{RichTextStyleParagraph, "• item"},
			{RichTextStyleBlockquote, "quote"},
		}},
		{"#nospace", []seg{{RichTextStyleParagraph, "#nospace"}}},
		{"", nil},
	}
	for _, c := range cases {
		r := NewRichTextFromMarkdown(c.markdown)
		var got []seg
		for _, s := range r.Segments {
			ts, ok := s.(*TextSegment)
			if !ok {
				t.Fatalf("%q: segment %T", c.markdown, s)
			}
			got = append(got, seg{ts.Style, ts.Text})
		}
		if !reflect.DeepEqual(got, c.want) {
			t.Errorf("%q gave %v, want %v", c.markdown, got, c.want)
		}
	}
	r := NewRichTextFromMarkdown("a\n\n---\n\nb")
	if _, ok := r.Segments[1].(*SeparatorSegment); !ok || len(r.Segments) != 3 || r.String() != "ab" {
		t.Errorf("rule: %#v", r.Segments)
	}
}

func TestTextGridKeepsRowsAndTrailingBlanks(t *testing.T) {
	g := NewTextGridFromString("ABCD \nEFGH\n")
	if len(g.Rows) != 3 || g.RowText(0) != "ABCD " || g.RowText(2) != "" || g.RowText(3) != "" {
		t.Errorf("rows %d: %q %q", len(g.Rows), g.RowText(0), g.RowText(2))
	}
	if g.Text() != "ABCD \nEFGH\n" {
		t.Errorf("text %q", g.Text())
	}
}

func labelsOf(t *testing.T, objects []vumo.CanvasObject) []string {
	t.Helper()
	var texts []string
	for _, o := range objects {
		texts = append(texts, o.(*Label).Text)
	}
	return texts
}

func TestCollectionsMakeTheirItemsWhenResized(t *testing.T) {
	list := NewList(func() int { return 3 }, func() vumo.CanvasObject { return NewLabel("") },
		func(id ListItemID, o vumo.CanvasObject) { o.(*Label).SetText(fmt.Sprintf("Item %d", id+1)) })
	list.Resize(vumo.NewSize(100, 100))
	if got := labelsOf(t, list.shown); !reflect.DeepEqual(got, []string{"Item 1", "Item 2", "Item 3"}) {
		t.Errorf("list items %q", got)
	}

	table := NewTable(func() (int, int) { return 2, 2 }, func() vumo.CanvasObject { return NewLabel("") },
		func(id TableCellID, o vumo.CanvasObject) { o.(*Label).SetText(fmt.Sprintf("%d,%d", id.Row, id.Col)) })
	table.Resize(vumo.NewSize(100, 100))
	if got := labelsOf(t, table.shown); !reflect.DeepEqual(got, []string{"0,0", "0,1", "1,0", "1,1"}) {
		t.Errorf("table cells %q", got)
	}

	tree := NewTreeWithStrings(map[string][]string{"": {"A", "Z"}, "A": {"B", "C"}, "B": {"x"}})
	tree.Resize(vumo.NewSize(100, 100))
	if got := labelsOf(t, tree.shown); !reflect.DeepEqual(got, []string{"A", "Z"}) {
		t.Errorf("closed tree shows %q", got)
	}
	var opened []string
	tree.OnBranchOpened = func(uid TreeNodeID) { opened = append(opened, uid) }
	tree.OpenBranch("A")
	tree.OpenBranch("A")
	tree.Refresh()
	if got := labelsOf(t, tree.shown); !reflect.DeepEqual(got, []string{"A", "B", "C", "Z"}) {
		t.Errorf("tree with A open shows %q", got)
	}
	tree.OpenAllBranches()
	if !reflect.DeepEqual(opened, []string{"A", "B"}) {
		t.Errorf("opened %q", opened)
	}
}

func TestAccordionOpensOneUnlessMultiOpen(t *testing.T) {
	a := NewAccordion(NewAccordionItem("1", nil), NewAccordionItem("2", nil))
	a.Open(0)
	a.Open(1)
	a.OpenAll()
	if a.Items[0].Open || !a.Items[1].Open {
		t.Errorf("single: %t %t", a.Items[0].Open, a.Items[1].Open)
	}
	a.MultiOpen = true
	a.Open(0)
	if !a.Items[0].Open || !a.Items[1].Open {
		t.Errorf("multi: %t %t", a.Items[0].Open, a.Items[1].Open)
	}
}

func TestFormSubmitsOnlyWhenValid(t *testing.T) {
	submitted := 0
	name := NewEntry()
	name.Validator = func(s string) error {
		if s == "" {
			return fmt.Errorf("required")
		}
		return nil
	}
	f := &Form{Items: []*FormItem{NewFormItem("Name", name)}, OnSubmit: func() { submitted++ }}
	f.Submit()
	name.SetText("x")
	f.Submit()
	if submitted != 1 {
		t.Errorf("submitted %d times, want 1", submitted)
	}
}
