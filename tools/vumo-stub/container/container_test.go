package container

import (
	"reflect"
	"testing"

	vumo "vumo.dev/vumo/v2"
	"vumo.dev/vumo/v2/widget"
)

func TestNewBorderHoldsEdgesThenMiddle(t *testing.T) {
	top, mid1, mid2 := widget.NewLabel("top"), widget.NewLabel("1"), widget.NewLabel("2")
	c := NewBorder(top, nil, nil, nil, mid1, mid2)
	if !reflect.DeepEqual(c.Objects, []vumo.CanvasObject{top, mid1, mid2}) {
		t.Errorf("objects %v", c.Objects)
	}
}

func TestAppTabsSelection(t *testing.T) {
	var log []string
	a, b, c := NewTabItem("a", nil), NewTabItem("b", nil), NewTabItem("c", nil)
	tabs := NewAppTabs(a, b, c)
	tabs.OnSelected = func(it *TabItem) { log = append(log, "+"+it.Text) }
	tabs.OnUnselected = func(it *TabItem) { log = append(log, "-"+it.Text) }
	tabs.SelectIndex(2)
	tabs.SelectIndex(2)
	tabs.SelectIndex(7)
	tabs.RemoveIndex(2)
	if !reflect.DeepEqual(log, []string{"-a", "+c"}) {
		t.Errorf("callbacks %q", log)
	}
	if tabs.Selected() != b || tabs.SelectedIndex() != 1 {
		t.Errorf("after removing the selected last tab: %v", tabs.Selected())
	}
	tabs.RemoveIndex(0)
	tabs.RemoveIndex(0)
	if tabs.Selected() != nil || tabs.SelectedIndex() != -1 {
		t.Errorf("empty tabs select %v", tabs.Selected())
	}
	if NewAppTabs().SelectedIndex() != -1 {
		t.Error("tabs without items have a selection")
	}
}

func TestSplitDividesItsSize(t *testing.T) {
	lead, trail := widget.NewLabel("l"), widget.NewLabel("t")
	s := NewHSplit(lead, trail)
	s.Resize(vumo.NewSize(200, 50))
	s.SetOffset(1.5)
	if s.Offset != 1 || lead.Size().Width != 200 || trail.Size().Width != 0 {
		t.Errorf("offset %v: %v / %v", s.Offset, lead.Size(), trail.Size())
	}
	s.Horizontal = false
	s.SetOffset(0.25)
	if lead.Size() != vumo.NewSize(200, 12.5) || trail.Position() != vumo.NewPos(0, 12.5) {
		t.Errorf("vertical: %v at %v", lead.Size(), trail.Position())
	}
	var _ *widget.Scroll = NewScroll(nil) // the scroll container is widget.Scroll
}
