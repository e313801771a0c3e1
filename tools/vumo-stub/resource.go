package vumo

import "os"

// Resource is a named piece of static content such as an icon.
type Resource interface {
	Name() string
	Content() []byte
}

// StaticResource is a Resource held in memory.
type StaticResource struct {
	StaticName    string
	StaticContent []byte
}

// NewStaticResource returns a resource with the name and content.
func NewStaticResource(name string, content []byte) *StaticResource {
	return &StaticResource{StaticName: name, StaticContent: content}
}

// Name is the resource's name.
func (r *StaticResource) Name() string { return r.StaticName }

// Content is the resource's bytes.
func (r *StaticResource) Content() []byte { return r.StaticContent }

// LoadResourceFromPath reads a file into a resource named after the path.
func LoadResourceFromPath(path string) (Resource, error) {
	data, err := os.ReadFile(path)
	if err != nil {
		return nil, err
	}
	return NewStaticResource(path, data), nil
}
