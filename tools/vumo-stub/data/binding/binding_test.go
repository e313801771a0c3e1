package binding

import "testing"

func TestListenersHearAddAndChangesOnly(t *testing.T) {
	var v string
	s := BindString(&v)
	calls := 0
	l := NewDataListener(func() { calls++ })
	s.AddListener(l)
	_ = s.Set("a")
	_ = s.Set("a")
	if calls != 2 || v != "a" {
		t.Errorf("%d calls, variable %q; want 2 and a", calls, v)
	}
	s.RemoveListener(l)
	_ = s.Set("b")
	if got, _ := s.Get(); calls != 2 || got != "b" {
		t.Errorf("after removal: %d calls, value %q", calls, got)
	}
}
