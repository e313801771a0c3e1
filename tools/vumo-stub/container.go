package vumo

// Container holds a list of objects arranged by a Layout.
type Container struct {
	Hidden  bool
	Layout  Layout
	Objects []CanvasObject

	size     Size
	position Position
}

// NewContainerWithLayout returns a container with the layout and objects.
func NewContainerWithLayout(layout Layout, objects ...CanvasObject) *Container {
	c := &Container{Layout: layout, Objects: objects}
	c.layout()
	return c
}

// NewContainerWithoutLayout returns a container whose objects keep their own
// positions and sizes.
func NewContainerWithoutLayout(objects ...CanvasObject) *Container {
	return &Container{Objects: objects}
}

// Add appends an object and lays the container out again.
func (c *Container) Add(o CanvasObject) {
	if o == nil {
		return
	}
	c.Objects = append(c.Objects, o)
	c.layout()
}

// Remove takes the first occurrence of o out of the container.
func (c *Container) Remove(o CanvasObject) {
	for i, obj := range c.Objects {
		if obj == o {
			c.Objects = append(c.Objects[:i:i], c.Objects[i+1:]...)
			c.layout()
			return
		}
	}
}

// RemoveAll empties the container.
func (c *Container) RemoveAll() {
	c.Objects = nil
	c.layout()
}

// MinSize is the layout's minimum size for the objects, or the largest
// object's minimum size without a layout.
func (c *Container) MinSize() Size {
	if c.Layout != nil {
		return c.Layout.MinSize(c.Objects)
	}
	var s Size
	for _, o := range c.Objects {
		s = s.Max(o.MinSize())
	}
	return s
}

// Move places the container at p.
func (c *Container) Move(p Position) { c.position = p }

// Position is where the container was placed.
func (c *Container) Position() Position { return c.position }

// Resize sets the size and lays the objects out within it.
func (c *Container) Resize(s Size) {
	c.size = s
	c.layout()
}

// Size is the container's current size.
func (c *Container) Size() Size { return c.size }

// Hide hides the container.
func (c *Container) Hide() { c.Hidden = true }

// Show shows the container.
func (c *Container) Show() { c.Hidden = false }

// Visible reports whether the container is shown.
func (c *Container) Visible() bool { return !c.Hidden }

// Refresh lays the objects out again.
func (c *Container) Refresh() { c.layout() }

func (c *Container) layout() {
	if c.Layout != nil {
		c.Layout.Layout(c.Objects, c.size)
	}
}
