package layout

import vumo "vumo.dev/vumo/v2"

type gridLayout struct {
	count  int
	byRows bool
}

// NewGridLayout arranges objects in the given number of columns.
func NewGridLayout(cols int) vumo.Layout { return NewGridLayoutWithColumns(cols) }

// NewGridLayoutWithColumns arranges objects in the given number of columns.
func NewGridLayoutWithColumns(cols int) vumo.Layout { return gridLayout{count: cols} }

// NewGridLayoutWithRows arranges objects in the given number of rows.
func NewGridLayoutWithRows(rows int) vumo.Layout { return gridLayout{count: rows, byRows: true} }

// cells gives the number of columns and rows for n objects.
func (g gridLayout) cells(n int) (cols, rows int) {
	count := g.count
	if count < 1 {
		count = 1
	}
	other := (n + count - 1) / count
	if g.byRows {
		return other, count
	}
	return count, other
}

func (g gridLayout) MinSize(objects []vumo.CanvasObject) vumo.Size {
	list := visible(objects)
	cols, rows := g.cells(len(list))
	cell := stackLayout{}.MinSize(list)
	p := padding()
	return vumo.NewSize(span(cols, cell.Width, p), span(rows, cell.Height, p))
}

func (g gridLayout) Layout(objects []vumo.CanvasObject, size vumo.Size) {
	list := visible(objects)
	cols, rows := g.cells(len(list))
	if cols == 0 || rows == 0 {
		return
	}
	p := padding()
	w := (size.Width - p*float32(cols-1)) / float32(cols)
	h := (size.Height - p*float32(rows-1)) / float32(rows)
	for i, o := range list {
		col, row := i%cols, i/cols
		if g.byRows {
			col, row = i/rows, i%rows
		}
		place(o, float32(col)*(w+p), float32(row)*(h+p), w, h)
	}
}

func span(n int, cell, p float32) float32 {
	if n <= 0 {
		return 0
	}
	return float32(n)*cell + float32(n-1)*p
}

type gridWrapLayout struct{ cell vumo.Size }

// NewGridWrapLayout places objects in cells of the given size, row after
// row, as many to a row as the width allows.
func NewGridWrapLayout(size vumo.Size) vumo.Layout { return &gridWrapLayout{cell: size} }

func (g *gridWrapLayout) MinSize(objects []vumo.CanvasObject) vumo.Size {
	if len(visible(objects)) == 0 {
		return vumo.Size{}
	}
	return g.cell
}

func (g *gridWrapLayout) Layout(objects []vumo.CanvasObject, size vumo.Size) {
	p := padding()
	var x, y float32
	for _, o := range visible(objects) {
		if x > 0 && x+g.cell.Width > size.Width {
			x, y = 0, y+g.cell.Height+p
		}
		place(o, x, y, g.cell.Width, g.cell.Height)
		x += g.cell.Width + p
	}
}

type borderLayout struct {
	top, bottom, left, right vumo.CanvasObject
}

// NewBorderLayout places the four objects at the edges and every other
// object of the container over the space between them.
func NewBorderLayout(top, bottom, left, right vumo.CanvasObject) vumo.Layout {
	return &borderLayout{top: top, bottom: bottom, left: left, right: right}
}

func (b *borderLayout) isEdge(o vumo.CanvasObject) bool {
	return o == b.top || o == b.bottom || o == b.left || o == b.right
}

func edgeSize(o vumo.CanvasObject) vumo.Size {
	if o == nil || !o.Visible() {
		return vumo.Size{}
	}
	return o.MinSize()
}

func (b *borderLayout) MinSize(objects []vumo.CanvasObject) vumo.Size {
	var middle []vumo.CanvasObject
	for _, o := range objects {
		if !b.isEdge(o) {
			middle = append(middle, o)
		}
	}
	m := stackLayout{}.MinSize(middle)
	t, bo, l, r := edgeSize(b.top), edgeSize(b.bottom), edgeSize(b.left), edgeSize(b.right)
	w := l.Width + m.Width + r.Width
	h := max(max(l.Height, r.Height), m.Height)
	return vumo.NewSize(max(w, max(t.Width, bo.Width)), t.Height+h+bo.Height)
}

func (b *borderLayout) Layout(objects []vumo.CanvasObject, size vumo.Size) {
	t, bo, l, r := edgeSize(b.top), edgeSize(b.bottom), edgeSize(b.left), edgeSize(b.right)
	midH := size.Height - t.Height - bo.Height
	if b.top != nil {
		place(b.top, 0, 0, size.Width, t.Height)
	}
	if b.bottom != nil {
		place(b.bottom, 0, size.Height-bo.Height, size.Width, bo.Height)
	}
	if b.left != nil {
		place(b.left, 0, t.Height, l.Width, midH)
	}
	if b.right != nil {
		place(b.right, size.Width-r.Width, t.Height, r.Width, midH)
	}
	for _, o := range visible(objects) {
		if !b.isEdge(o) {
			place(o, l.Width, t.Height, size.Width-l.Width-r.Width, midH)
		}
	}
}

type formLayout struct{}

// NewFormLayout arranges objects in pairs: a label column and a field column.
func NewFormLayout() vumo.Layout { return formLayout{} }

func (formLayout) columns(objects []vumo.CanvasObject) (labelW, fieldW float32, rowH []float32) {
	objects = visible(objects)
	for i := 0; i < len(objects); i += 2 {
		l := objects[i].MinSize()
		var f vumo.Size
		if i+1 < len(objects) {
			f = objects[i+1].MinSize()
		}
		labelW, fieldW = max(labelW, l.Width), max(fieldW, f.Width)
		rowH = append(rowH, max(l.Height, f.Height))
	}
	return labelW, fieldW, rowH
}

func (f formLayout) MinSize(objects []vumo.CanvasObject) vumo.Size {
	labelW, fieldW, rowH := f.columns(objects)
	p := padding()
	var h float32
	for i, r := range rowH {
		if i > 0 {
			h += p
		}
		h += r
	}
	return vumo.NewSize(labelW+p+fieldW, h)
}

func (f formLayout) Layout(objects []vumo.CanvasObject, size vumo.Size) {
	objects = visible(objects)
	labelW, _, rowH := f.columns(objects)
	p := padding()
	var y float32
	for i := 0; i < len(objects); i += 2 {
		h := rowH[i/2]
		place(objects[i], 0, y, labelW, h)
		if i+1 < len(objects) {
			place(objects[i+1], labelW+p, y, size.Width-labelW-p, h)
		}
		y += h + p
	}
}
