package driver

import (
	"bytes"
	"strings"
	"testing"
	"time"

	vumo "vumo.dev/vumo/v2"
	"vumo.dev/vumo/v2/canvas"
	"vumo.dev/vumo/v2/container"
	"vumo.dev/vumo/v2/widget"
)

func TestRunDescribesEachShownWindow(t *testing.T) {
	var out bytes.Buffer
	a := NewApp("", &out, false)
	w := a.NewWindow(`Notes "draft"`)
	w.Resize(vumo.NewSize(640.5, 480))
	w.SetFixedSize(true)
	w.SetContent(container.NewVBox(widget.NewLabel("a"), widget.NewButton("b", nil)))
	hidden := a.NewWindow("Hidden")
	hidden.SetContent(widget.NewLabel("never shown"))
	second := a.NewWindow("Second")
	second.SetFullScreen(true)
	second.Show()

	w.ShowAndRun()

	want := `vumo-stub: window "Notes \"draft\"" size=640.5x480 fixed=true fullscreen=false content=*vumo.Container objects=3
vumo-stub: window "Second" size=natural fixed=false fullscreen=true content=none
`
	if out.String() != want {
		t.Errorf("Run printed\n%s\nwant\n%s", out.String(), want)
	}
	if vumo.CurrentApp() != a {
		t.Error("the new app is not the current app")
	}
}

func TestHeldRunReturnsOnQuit(t *testing.T) {
	a := NewApp("id", nil, true)
	done := make(chan struct{})
	go func() {
		a.Run()
		close(done)
	}()
	select {
	case <-done:
		t.Fatal("a held run returned before Quit")
	case <-time.After(50 * time.Millisecond):
	}
	a.Quit()
	a.Quit()
	select {
	case <-done:
	case <-time.After(5 * time.Second):
		t.Fatal("a held run did not return after Quit")
	}
}

func TestCountObjectsFollowsEveryKindOfChild(t *testing.T) {
	label := func() vumo.CanvasObject { return widget.NewLabel("x") }
	cases := []struct {
		name string
		obj  vumo.CanvasObject
		want int
	}{
		{"nil", nil, 0},
		{"typed nil", (*widget.Label)(nil), 0},
		{"label", label(), 1},
		{"nested containers", container.NewVBox(label(), container.NewHBox(label(), label())), 5},
		{"split with a missing pane", &container.Split{Leading: label()}, 2},
		{"tabs", container.NewAppTabs(container.NewTabItem("a", label()), container.NewTabItem("b", nil)), 2},
		{"form items", &widget.Form{Items: []*widget.FormItem{widget.NewFormItem("a", label())}}, 2},
		{"accordion", widget.NewAccordion(widget.NewAccordionItem("a", label())), 2},
		{"card and scroll", widget.NewCard("t", "s", container.NewScroll(label())), 3},
		{"graphics", container.NewStack(canvas.NewRectangle(nil), &canvas.LinearGradient{}), 3},
		{"toolbar items are not objects", widget.NewToolbar(widget.NewToolbarSeparator()), 1},
	}
	for _, c := range cases {
		if got := CountObjects(c.obj); got != c.want {
			t.Errorf("%s: %d objects, want %d", c.name, got, c.want)
		}
	}
}

func TestSettingsTellListenersOfANewTheme(t *testing.T) {
	a := NewApp("", nil, false)
	ch := make(chan vumo.Settings, 1)
	a.Settings().AddChangeListener(ch)
	a.Settings().SetTheme(nil)
	select {
	case s := <-ch:
		if s.Theme() == nil {
			t.Error("a cleared theme should fall back to the default theme")
		}
	default:
		t.Error("no change reported")
	}
	if !strings.HasPrefix(a.UniqueID(), "missing") {
		t.Errorf("unique ID %q", a.UniqueID())
	}
}
