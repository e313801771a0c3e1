package widget

import (
	"fmt"
	"math"

	vumo "vumo.dev/vumo/v2"
)

// ProgressBar shows how far a task has come between Min and Max.
type ProgressBar struct {
	BaseWidget

	Min, Max, Value float64

	TextFormatter func() string
}

// NewProgressBar returns a progress bar from 0 to 1 at 0.
func NewProgressBar() *ProgressBar { return &ProgressBar{Max: 1} }

// SetValue changes the value.
func (p *ProgressBar) SetValue(v float64) { p.Value = v }

// Text is the bar's label: TextFormatter's text, or the percentage done.
func (p *ProgressBar) Text() string {
	if p.TextFormatter != nil {
		return p.TextFormatter()
	}
	if p.Max == p.Min {
		return "0%"
	}
	return fmt.Sprintf("%.0f%%", (p.Value-p.Min)/(p.Max-p.Min)*100)
}

func (p *ProgressBar) MinSize() vumo.Size { return textMin("100%") }

func (p *ProgressBar) CreateRenderer() vumo.WidgetRenderer { return newRenderer(p.MinSize) }

// ProgressBarInfinite shows that a task of unknown length is running.
type ProgressBarInfinite struct {
	BaseWidget

	running bool
}

// NewProgressBarInfinite returns a running indicator.
func NewProgressBarInfinite() *ProgressBarInfinite { return &ProgressBarInfinite{running: true} }

func (p *ProgressBarInfinite) Start()             { p.running = true }
func (p *ProgressBarInfinite) Stop()              { p.running = false }
func (p *ProgressBarInfinite) Running() bool      { return p.running }
func (p *ProgressBarInfinite) MinSize() vumo.Size { return textMin("100%") }

func (p *ProgressBarInfinite) CreateRenderer() vumo.WidgetRenderer {
	return newRenderer(p.MinSize)
}

// Orientation is the direction of a slider.
type Orientation int

const (
	Horizontal Orientation = iota
	Vertical
)

// Slider picks a number between Min and Max in steps of Step.
type Slider struct {
	BaseWidget

	Value       float64
	Min         float64
	Max         float64
	Step        float64
	Orientation Orientation

	OnChanged     func(float64)
	OnChangeEnded func(float64)
}

// NewSlider returns a horizontal slider from min to max with step 1, at min.
func NewSlider(min, max float64) *Slider {
	return &Slider{Value: min, Min: min, Max: max, Step: 1}
}

// SetValue keeps the value within Min and Max, snaps it to Step, and runs
// OnChanged when the value moves.
func (s *Slider) SetValue(v float64) {
	if s.Step > 0 {
		v = s.Min + math.Round((v-s.Min)/s.Step)*s.Step
	}
	v = math.Max(s.Min, math.Min(s.Max, v))
	if v == s.Value {
		return
	}
	s.Value = v
	if s.OnChanged != nil {
		s.OnChanged(v)
	}
}

func (s *Slider) MinSize() vumo.Size {
	if s.Orientation == Vertical {
		return vumo.NewSize(20, 100)
	}
	return vumo.NewSize(100, 20)
}

func (s *Slider) CreateRenderer() vumo.WidgetRenderer { return newRenderer(s.MinSize) }
