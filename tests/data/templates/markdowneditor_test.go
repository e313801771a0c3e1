package main

import "testing"

func TestPreviewFollowsTheInput(t *testing.T) {
	g := newGUI()
	g.makeUI()
	g.setupActions()

	if got := g.preview.String(); got != "Heading" {
		t.Errorf("preview at start: %q", got)
	}
	g.input.SetText("# Notes\n\nFirst line")
	if got := g.preview.String(); got != "NotesFirst line" {
		t.Errorf("preview after typing: %q", got)
	}
}
