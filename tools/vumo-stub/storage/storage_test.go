package storage

import "testing"

func TestURIs(t *testing.T) {
	if _, err := ParseURI("no-scheme"); err == nil {
		t.Error("an address without a scheme parsed")
	}
	u, err := ParseURI("FILE:///tmp/My%20Notes/a.gui.json")
	if err != nil {
		t.Fatal(err)
	}
	if u.Scheme() != "file" || u.Name() != "a.gui.json" || u.Extension() != ".json" || u.Path() != "/tmp/My Notes/a.gui.json" {
		t.Errorf("parsed %s %s %s %s", u.Scheme(), u.Name(), u.Extension(), u.Path())
	}
	parent, err := Parent(u)
	if err != nil || parent.String() != "file:///tmp/My Notes" {
		t.Errorf("parent %v %v", parent, err)
	}
	child, err := Child(NewFileURI("/tmp"), "x.txt")
	if err != nil || child.String() != "file:///tmp/x.txt" {
		t.Errorf("child %v %v", child, err)
	}
	if _, err := Parent(NewFileURI("/")); err == nil {
		t.Error("the root has a parent")
	}
}
