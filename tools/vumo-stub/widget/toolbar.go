package widget

import (
	vumo "vumo.dev/vumo/v2"
	"vumo.dev/vumo/v2/layout"
)

// ToolbarItem is one item of a toolbar.
type ToolbarItem interface {
	ToolbarObject() vumo.CanvasObject
}

// ToolbarAction is a toolbar button showing an icon.
type ToolbarAction struct {
	Icon        vumo.Resource
	OnActivated func()
}

// NewToolbarAction returns an action with the icon and callback.
func NewToolbarAction(icon vumo.Resource, onActivated func()) *ToolbarAction {
	return &ToolbarAction{Icon: icon, OnActivated: onActivated}
}

// ToolbarObject is a button that runs the action.
func (t *ToolbarAction) ToolbarObject() vumo.CanvasObject {
	return NewButtonWithIcon("", t.Icon, func() {
		if t.OnActivated != nil {
			t.OnActivated()
		}
	})
}

// SetIcon changes the action's icon.
func (t *ToolbarAction) SetIcon(icon vumo.Resource) { t.Icon = icon }

// ToolbarSeparator is a line between toolbar items.
type ToolbarSeparator struct{}

// NewToolbarSeparator returns a separator item.
func NewToolbarSeparator() *ToolbarSeparator { return &ToolbarSeparator{} }

// ToolbarObject is a separator.
func (t *ToolbarSeparator) ToolbarObject() vumo.CanvasObject { return NewSeparator() }

// ToolbarSpacer pushes the items after it to the far end.
type ToolbarSpacer struct{}

// NewToolbarSpacer returns a spacer item.
func NewToolbarSpacer() *ToolbarSpacer { return &ToolbarSpacer{} }

// ToolbarObject is a spacer.
func (t *ToolbarSpacer) ToolbarObject() vumo.CanvasObject { return layout.NewSpacer() }

// Toolbar is a row of actions.
type Toolbar struct {
	BaseWidget

	Items []ToolbarItem
}

// NewToolbar returns a toolbar with the items.
func NewToolbar(items ...ToolbarItem) *Toolbar { return &Toolbar{Items: items} }

// Append adds an item at the end.
func (t *Toolbar) Append(item ToolbarItem) { t.Items = append(t.Items, item) }

// Prepend adds an item at the start.
func (t *Toolbar) Prepend(item ToolbarItem) { t.Items = append([]ToolbarItem{item}, t.Items...) }

func (t *Toolbar) objects() []vumo.CanvasObject {
	list := make([]vumo.CanvasObject, 0, len(t.Items))
	for _, item := range t.Items {
		if o := item.ToolbarObject(); o != nil {
			list = append(list, o)
		}
	}
	return list
}

func (t *Toolbar) MinSize() vumo.Size { return layout.NewHBoxLayout().MinSize(t.objects()) }

func (t *Toolbar) CreateRenderer() vumo.WidgetRenderer {
	return newRenderer(t.MinSize, t.objects()...)
}
