package vumo

// URI is the address of a resource, such as a file.
type URI interface {
	String() string
	Extension() string
	Name() string
	MimeType() string
	Scheme() string
	Authority() string
	Path() string
	Query() string
	Fragment() string
}

// ListableURI is a URI of a folder whose entries can be listed.
type ListableURI interface {
	URI
	List() ([]URI, error)
}
