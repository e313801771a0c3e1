package widget

import vumo "vumo.dev/vumo/v2"

// maxShownItems caps how many items a collection makes when it is shown.
const maxShownItems = 100

// ListItemID is the index of a list item.
type ListItemID = int

// List shows a long list of items made from a template on demand. Resizing
// or refreshing it makes and updates the items that would be shown.
type List struct {
	BaseWidget

	Length       func() int
	CreateItem   func() vumo.CanvasObject
	UpdateItem   func(id ListItemID, item vumo.CanvasObject)
	OnSelected   func(id ListItemID)
	OnUnselected func(id ListItemID)

	HideSeparators bool

	selected int
	shown    []vumo.CanvasObject
}

// NewList returns a list of length items, made by createItem and filled by
// updateItem.
func NewList(length func() int, createItem func() vumo.CanvasObject, updateItem func(ListItemID, vumo.CanvasObject)) *List {
	return &List{Length: length, CreateItem: createItem, UpdateItem: updateItem, selected: -1}
}

// Select selects the item and runs OnSelected.
func (l *List) Select(id ListItemID) {
	if l.Length == nil || id < 0 || id >= l.Length() || id == l.selected {
		return
	}
	if l.selected >= 0 && l.OnUnselected != nil {
		l.OnUnselected(l.selected)
	}
	l.selected = id
	if l.OnSelected != nil {
		l.OnSelected(id)
	}
}

// Unselect clears the selection of the item and runs OnUnselected.
func (l *List) Unselect(id ListItemID) {
	if id != l.selected || id < 0 {
		return
	}
	l.selected = -1
	if l.OnUnselected != nil {
		l.OnUnselected(id)
	}
}

// UnselectAll clears any selection.
func (l *List) UnselectAll() { l.Unselect(l.selected) }

// Refresh makes and updates the shown items again.
func (l *List) Refresh() { l.update() }

// Resize sets the size and makes the shown items.
func (l *List) Resize(s vumo.Size) {
	l.BaseWidget.Resize(s)
	l.update()
}

func (l *List) update() {
	l.shown = nil
	if l.Length == nil || l.CreateItem == nil {
		return
	}
	n := l.Length()
	for id := 0; id < n && id < maxShownItems; id++ {
		item := l.CreateItem()
		if l.UpdateItem != nil {
			l.UpdateItem(id, item)
		}
		l.shown = append(l.shown, item)
	}
}

func (l *List) MinSize() vumo.Size {
	if l.CreateItem == nil {
		return vumo.Size{}
	}
	return minOf(l.CreateItem())
}

func (l *List) CreateRenderer() vumo.WidgetRenderer { return newRenderer(l.MinSize, l.shown...) }

// TableCellID is the row and column of a table cell.
type TableCellID struct {
	Row int
	Col int
}

// Table shows cells in rows and columns made from a template on demand.
// Resizing or refreshing it makes and updates the cells that would be shown.
type Table struct {
	BaseWidget

	Length       func() (rows int, cols int)
	CreateCell   func() vumo.CanvasObject
	UpdateCell   func(id TableCellID, template vumo.CanvasObject)
	OnSelected   func(id TableCellID)
	OnUnselected func(id TableCellID)

	ShowHeaderRow     bool
	ShowHeaderColumn  bool
	StickyRowCount    int
	StickyColumnCount int
	HideSeparators    bool

	selected *TableCellID
	shown    []vumo.CanvasObject
}

// NewTable returns a table whose size, cells and cell contents come from the
// three functions.
func NewTable(length func() (rows int, cols int), create func() vumo.CanvasObject, update func(TableCellID, vumo.CanvasObject)) *Table {
	return &Table{Length: length, CreateCell: create, UpdateCell: update}
}

// Select selects the cell and runs OnSelected.
func (t *Table) Select(id TableCellID) {
	if t.selected != nil && *t.selected == id {
		return
	}
	if t.selected != nil && t.OnUnselected != nil {
		t.OnUnselected(*t.selected)
	}
	t.selected = &id
	if t.OnSelected != nil {
		t.OnSelected(id)
	}
}

// Unselect clears the selection of the cell and runs OnUnselected.
func (t *Table) Unselect(id TableCellID) {
	if t.selected == nil || *t.selected != id {
		return
	}
	t.selected = nil
	if t.OnUnselected != nil {
		t.OnUnselected(id)
	}
}

// UnselectAll clears any selection.
func (t *Table) UnselectAll() {
	if t.selected != nil {
		t.Unselect(*t.selected)
	}
}

// Refresh makes and updates the shown cells again.
func (t *Table) Refresh() { t.update() }

// Resize sets the size and makes the shown cells.
func (t *Table) Resize(s vumo.Size) {
	t.BaseWidget.Resize(s)
	t.update()
}

func (t *Table) update() {
	t.shown = nil
	if t.Length == nil || t.CreateCell == nil {
		return
	}
	rows, cols := t.Length()
	for r := 0; r < rows; r++ {
		for c := 0; c < cols; c++ {
			if len(t.shown) >= maxShownItems {
				return
			}
			cell := t.CreateCell()
			if t.UpdateCell != nil {
				t.UpdateCell(TableCellID{Row: r, Col: c}, cell)
			}
			t.shown = append(t.shown, cell)
		}
	}
}

func (t *Table) MinSize() vumo.Size {
	if t.CreateCell == nil {
		return vumo.Size{}
	}
	return minOf(t.CreateCell())
}

func (t *Table) CreateRenderer() vumo.WidgetRenderer { return newRenderer(t.MinSize, t.shown...) }

// TreeNodeID is the identifier of a tree node; the root is "".
type TreeNodeID = string

// Tree shows nodes in branches that open and close. Resizing or refreshing
// it makes and updates the nodes of the open branches.
type Tree struct {
	BaseWidget

	Root TreeNodeID

	HideSeparators bool

	ChildUIDs      func(uid TreeNodeID) (c []TreeNodeID)
	IsBranch       func(uid TreeNodeID) (ok bool)
	CreateNode     func(branch bool) (o vumo.CanvasObject)
	UpdateNode     func(uid TreeNodeID, branch bool, node vumo.CanvasObject)
	OnBranchOpened func(uid TreeNodeID)
	OnBranchClosed func(uid TreeNodeID)
	OnSelected     func(uid TreeNodeID)
	OnUnselected   func(uid TreeNodeID)

	open     map[TreeNodeID]bool
	selected *TreeNodeID
	shown    []vumo.CanvasObject
}

// NewTree returns a tree whose structure and nodes come from the functions.
func NewTree(childUIDs func(TreeNodeID) []TreeNodeID, isBranch func(TreeNodeID) bool, create func(bool) vumo.CanvasObject, update func(TreeNodeID, bool, vumo.CanvasObject)) *Tree {
	return &Tree{ChildUIDs: childUIDs, IsBranch: isBranch, CreateNode: create, UpdateNode: update, open: map[TreeNodeID]bool{}}
}

// NewTreeWithStrings returns a tree over a table from each node to its
// children; each node shows its own id as a label.
func NewTreeWithStrings(data map[string][]string) *Tree {
	return NewTree(
		func(uid TreeNodeID) []TreeNodeID { return data[uid] },
		func(uid TreeNodeID) bool { _, ok := data[uid]; return ok },
		func(bool) vumo.CanvasObject { return NewLabel("Template Object") },
		func(uid TreeNodeID, _ bool, node vumo.CanvasObject) {
			if l, ok := node.(*Label); ok {
				l.SetText(uid)
			}
		})
}

// OpenBranch opens the branch and runs OnBranchOpened.
func (t *Tree) OpenBranch(uid TreeNodeID) {
	if t.open == nil {
		t.open = map[TreeNodeID]bool{}
	}
	if t.open[uid] {
		return
	}
	t.open[uid] = true
	if t.OnBranchOpened != nil {
		t.OnBranchOpened(uid)
	}
}

// CloseBranch closes the branch and runs OnBranchClosed.
func (t *Tree) CloseBranch(uid TreeNodeID) {
	if !t.open[uid] {
		return
	}
	delete(t.open, uid)
	if t.OnBranchClosed != nil {
		t.OnBranchClosed(uid)
	}
}

// IsBranchOpen reports whether the branch is open.
func (t *Tree) IsBranchOpen(uid TreeNodeID) bool { return t.open[uid] }

// OpenAllBranches opens every branch below the root.
func (t *Tree) OpenAllBranches() {
	t.walk(t.Root, func(uid TreeNodeID, branch bool) {
		if branch {
			t.OpenBranch(uid)
		}
	}, true)
}

// Select selects the node and runs OnSelected.
func (t *Tree) Select(uid TreeNodeID) {
	if t.selected != nil && *t.selected == uid {
		return
	}
	if t.selected != nil && t.OnUnselected != nil {
		t.OnUnselected(*t.selected)
	}
	t.selected = &uid
	if t.OnSelected != nil {
		t.OnSelected(uid)
	}
}

// Unselect clears the selection of the node and runs OnUnselected.
func (t *Tree) Unselect(uid TreeNodeID) {
	if t.selected == nil || *t.selected != uid {
		return
	}
	t.selected = nil
	if t.OnUnselected != nil {
		t.OnUnselected(uid)
	}
}

// Refresh makes and updates the shown nodes again.
func (t *Tree) Refresh() { t.update() }

// Resize sets the size and makes the shown nodes.
func (t *Tree) Resize(s vumo.Size) {
	t.BaseWidget.Resize(s)
	t.update()
}

// walk visits the nodes below uid depth first; all of them when all is set,
// else only those inside open branches.
func (t *Tree) walk(uid TreeNodeID, visit func(TreeNodeID, bool), all bool) {
	if t.ChildUIDs == nil {
		return
	}
	seen := map[TreeNodeID]bool{uid: true}
	var rec func(TreeNodeID)
	rec = func(parent TreeNodeID) {
		for _, child := range t.ChildUIDs(parent) {
			if seen[child] {
				continue
			}
			seen[child] = true
			branch := t.IsBranch != nil && t.IsBranch(child)
			visit(child, branch)
			if branch && (all || t.open[child]) {
				rec(child)
			}
		}
	}
	rec(uid)
}

func (t *Tree) update() {
	t.shown = nil
	if t.CreateNode == nil {
		return
	}
	t.walk(t.Root, func(uid TreeNodeID, branch bool) {
		if len(t.shown) >= maxShownItems {
			return
		}
		node := t.CreateNode(branch)
		if t.UpdateNode != nil {
			t.UpdateNode(uid, branch, node)
		}
		t.shown = append(t.shown, node)
	}, false)
}

func (t *Tree) MinSize() vumo.Size {
	if t.CreateNode == nil {
		return vumo.Size{}
	}
	return minOf(t.CreateNode(false))
}

func (t *Tree) CreateRenderer() vumo.WidgetRenderer { return newRenderer(t.MinSize, t.shown...) }
