// Package binding is a stand-in for the toolkit's data binding package:
// values that tell their listeners when they change. Listeners run at once,
// on the caller's goroutine, when added and after every change.
package binding

import "sync"

// DataListener is told when a bound value changes.
type DataListener interface {
	DataChanged()
}

type listenerFunc struct{ f func() }

func (l *listenerFunc) DataChanged() { l.f() }

// NewDataListener returns a listener that calls f.
func NewDataListener(f func()) DataListener { return &listenerFunc{f: f} }

// DataItem is a bound value that listeners can follow.
type DataItem interface {
	AddListener(DataListener)
	RemoveListener(DataListener)
}

// item holds one value, optionally stored in an external variable.
type item[T comparable] struct {
	mu        sync.Mutex
	value     T
	external  *T
	listeners []DataListener
}

func (b *item[T]) AddListener(l DataListener) {
	b.mu.Lock()
	b.listeners = append(b.listeners, l)
	b.mu.Unlock()
	l.DataChanged()
}

func (b *item[T]) RemoveListener(l DataListener) {
	b.mu.Lock()
	defer b.mu.Unlock()
	for i, x := range b.listeners {
		if x == l {
			b.listeners = append(b.listeners[:i:i], b.listeners[i+1:]...)
			return
		}
	}
}

func (b *item[T]) Get() (T, error) {
	b.mu.Lock()
	defer b.mu.Unlock()
	if b.external != nil {
		return *b.external, nil
	}
	return b.value, nil
}

func (b *item[T]) Set(v T) error {
	b.mu.Lock()
	target := &b.value
	if b.external != nil {
		target = b.external
	}
	changed := *target != v
	*target = v
	listeners := append([]DataListener(nil), b.listeners...)
	b.mu.Unlock()
	if changed {
		for _, l := range listeners {
			l.DataChanged()
		}
	}
	return nil
}

// String is a bound text.
type String interface {
	DataItem
	Get() (string, error)
	Set(string) error
}

// Float is a bound 64-bit floating-point number.
type Float interface {
	DataItem
	Get() (float64, error)
	Set(float64) error
}

// Int is a bound integer.
type Int interface {
	DataItem
	Get() (int, error)
	Set(int) error
}

// Bool is a bound truth value.
type Bool interface {
	DataItem
	Get() (bool, error)
	Set(bool) error
}

// NewString returns a bound text, initially empty.
func NewString() String { return &item[string]{} }

// BindString binds the variable that v points to.
func BindString(v *string) String { return &item[string]{external: v} }

// NewFloat returns a bound number, initially 0.
func NewFloat() Float { return &item[float64]{} }

// BindFloat binds the variable that v points to.
func BindFloat(v *float64) Float { return &item[float64]{external: v} }

// NewInt returns a bound integer, initially 0.
func NewInt() Int { return &item[int]{} }

// BindInt binds the variable that v points to.
func BindInt(v *int) Int { return &item[int]{external: v} }

// NewBool returns a bound truth value, initially false.
func NewBool() Bool { return &item[bool]{} }

// BindBool binds the variable that v points to.
func BindBool(v *bool) Bool { return &item[bool]{external: v} }
