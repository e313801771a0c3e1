// Package storage is a stand-in for the toolkit's storage package: parsing
// and making resource addresses.
package storage

import (
	"errors"
	"mime"
	"net/url"
	"os"
	"path"
	"path/filepath"
	"strings"

	vumo "vumo.dev/vumo/v2"
)

type uri struct{ u *url.URL }

func (x *uri) String() string {
	if x.u.Scheme == "file" {
		return "file://" + x.u.Path
	}
	return x.u.String()
}

func (x *uri) Extension() string { return path.Ext(x.u.Path) }
func (x *uri) Name() string      { return path.Base(x.u.Path) }
func (x *uri) Scheme() string    { return x.u.Scheme }
func (x *uri) Authority() string { return x.u.Host }
func (x *uri) Path() string      { return x.u.Path }
func (x *uri) Query() string     { return x.u.RawQuery }
func (x *uri) Fragment() string  { return x.u.Fragment }

func (x *uri) MimeType() string {
	if t := mime.TypeByExtension(x.Extension()); t != "" {
		return strings.SplitN(t, ";", 2)[0]
	}
	return "application/octet-stream"
}

// ParseURI reads an address with a scheme, such as "file:///tmp/a.txt".
func ParseURI(s string) (vumo.URI, error) {
	u, err := url.Parse(s)
	if err != nil {
		return nil, err
	}
	if u.Scheme == "" {
		return nil, errors.New("uri is not properly formatted: missing scheme")
	}
	u.Scheme = strings.ToLower(u.Scheme)
	return &uri{u: u}, nil
}

// NewFileURI returns the file address of a path.
func NewFileURI(p string) vumo.URI {
	return &uri{u: &url.URL{Scheme: "file", Path: filepath.ToSlash(p)}}
}

// NewURI is ParseURI for addresses known to be valid; it panics otherwise.
func NewURI(s string) vumo.URI {
	u, err := ParseURI(s)
	if err != nil {
		panic(err)
	}
	return u
}

// Child returns the address of the named entry inside a folder address.
func Child(parent vumo.URI, name string) (vumo.URI, error) {
	u, err := url.Parse(parent.String())
	if err != nil {
		return nil, err
	}
	u.Path = path.Join(u.Path, name)
	return &uri{u: u}, nil
}

// Parent returns the address of the folder holding the address.
func Parent(u vumo.URI) (vumo.URI, error) {
	p, err := url.Parse(u.String())
	if err != nil {
		return nil, err
	}
	if p.Path == "" || p.Path == "/" {
		return nil, errors.New("uri has no parent")
	}
	p.Path = path.Dir(p.Path)
	return &uri{u: p}, nil
}

// Exists reports whether a file address names an existing file.
func Exists(u vumo.URI) (bool, error) {
	if u.Scheme() != "file" {
		return false, errors.New("only file addresses can be checked")
	}
	_, err := os.Stat(filepath.FromSlash(u.Path()))
	if errors.Is(err, os.ErrNotExist) {
		return false, nil
	}
	return err == nil, err
}
