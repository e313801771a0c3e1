package container

import (
	vumo "vumo.dev/vumo/v2"
	"vumo.dev/vumo/v2/widget"
)

// TabItem is one tab: a title, an optional icon and the content.
type TabItem struct {
	Text    string
	Icon    vumo.Resource
	Content vumo.CanvasObject
}

// NewTabItem returns a tab with the title and content.
func NewTabItem(text string, content vumo.CanvasObject) *TabItem {
	return &TabItem{Text: text, Content: content}
}

// NewTabItemWithIcon returns a tab with the title, icon and content.
func NewTabItemWithIcon(text string, icon vumo.Resource, content vumo.CanvasObject) *TabItem {
	return &TabItem{Text: text, Icon: icon, Content: content}
}

// TabLocation says on which edge the tab bar sits.
type TabLocation int

const (
	TabLocationTop TabLocation = iota
	TabLocationLeading
	TabLocationBottom
	TabLocationTrailing
)

// AppTabs shows one of several tabs at a time.
type AppTabs struct {
	widget.BaseWidget

	Items []*TabItem

	OnSelected   func(*TabItem)
	OnUnselected func(*TabItem)

	current  int
	location TabLocation
}

// NewAppTabs returns tabs with the items, the first selected.
func NewAppTabs(items ...*TabItem) *AppTabs {
	t := &AppTabs{Items: items}
	if len(items) == 0 {
		t.current = -1
	}
	return t
}

// Append adds a tab at the end; the first tab added is selected.
func (t *AppTabs) Append(item *TabItem) {
	t.Items = append(t.Items, item)
	if len(t.Items) == 1 {
		t.current = 0
	}
}

// Remove takes the tab out.
func (t *AppTabs) Remove(item *TabItem) {
	for i, it := range t.Items {
		if it == item {
			t.RemoveIndex(i)
			return
		}
	}
}

// RemoveIndex takes the tab at the index out; other indexes are ignored.
func (t *AppTabs) RemoveIndex(index int) {
	if index < 0 || index >= len(t.Items) {
		return
	}
	t.Items = append(t.Items[:index:index], t.Items[index+1:]...)
	if t.current >= len(t.Items) {
		t.current = len(t.Items) - 1
	}
}

// Select selects the tab.
func (t *AppTabs) Select(item *TabItem) {
	for i, it := range t.Items {
		if it == item {
			t.SelectIndex(i)
			return
		}
	}
}

// SelectIndex selects the tab at the index, running OnUnselected for the
// previous tab and OnSelected for the new one.
func (t *AppTabs) SelectIndex(index int) {
	if index < 0 || index >= len(t.Items) || index == t.current {
		return
	}
	if t.current >= 0 && t.current < len(t.Items) && t.OnUnselected != nil {
		t.OnUnselected(t.Items[t.current])
	}
	t.current = index
	if t.OnSelected != nil {
		t.OnSelected(t.Items[index])
	}
}

// SelectedIndex is the index of the selected tab, or -1 without tabs.
func (t *AppTabs) SelectedIndex() int { return t.current }

// Selected is the selected tab, or nil without tabs.
func (t *AppTabs) Selected() *TabItem {
	if t.current < 0 || t.current >= len(t.Items) {
		return nil
	}
	return t.Items[t.current]
}

// SetTabLocation moves the tab bar to the edge.
func (t *AppTabs) SetTabLocation(l TabLocation) { t.location = l }

// Resize sets the size and gives it to every tab's content.
func (t *AppTabs) Resize(s vumo.Size) {
	t.BaseWidget.Resize(s)
	for _, it := range t.Items {
		if it.Content != nil {
			it.Content.Resize(s)
		}
	}
}

func (t *AppTabs) MinSize() vumo.Size {
	var s vumo.Size
	for _, it := range t.Items {
		if it.Content != nil {
			s = s.Max(it.Content.MinSize())
		}
	}
	return s.Add(vumo.NewSize(0, 40))
}

func (t *AppTabs) CreateRenderer() vumo.WidgetRenderer {
	var contents []vumo.CanvasObject
	for _, it := range t.Items {
		if it.Content != nil {
			contents = append(contents, it.Content)
		}
	}
	return widget.NewSimpleRenderer(New(nil, contents...))
}
