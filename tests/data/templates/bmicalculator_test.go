package main

import (
	"fmt"
	"testing"
)

func TestCalculate(t *testing.T) {
	g := newGUI()
	g.makeUI()
	g.setupActions()

	g.weight.SetText("75")
	g.height.SetText("162")
	g.calculate()
	if want := fmt.Sprintf("%.6f", 75/(1.62*1.62)); g.result.Text != want {
		t.Errorf("75 kg, 162 cm: %q, want %q", g.result.Text, want)
	}

	// Text that is not a number counts as 0.
	g.weight.SetText("heavy")
	g.calculate()
	if g.result.Text != "0.000000" {
		t.Errorf("unreadable weight: %q", g.result.Text)
	}
}
