package driver

import (
	"reflect"

	vumo "vumo.dev/vumo/v2"
)

var canvasObjectType = reflect.TypeOf((*vumo.CanvasObject)(nil)).Elem()

// CountObjects counts o and every object below it: the objects held in the
// exported fields of o, directly, in lists, or in item records such as tabs
// and form items.
func CountObjects(o vumo.CanvasObject) int {
	if o == nil || reflect.ValueOf(o).Kind() == reflect.Pointer && reflect.ValueOf(o).IsNil() {
		return 0
	}
	n := 1
	for _, c := range children(reflect.ValueOf(o), true) {
		n += CountObjects(c)
	}
	return n
}

// children lists the objects in the exported, non-embedded fields of the
// record that v points to; item records (pointers to records that are not
// objects themselves) are searched one level deep when deep is set.
func children(v reflect.Value, deep bool) []vumo.CanvasObject {
	if v.Kind() != reflect.Pointer || v.IsNil() || v.Elem().Kind() != reflect.Struct {
		return nil
	}
	s := v.Elem()
	var list []vumo.CanvasObject
	var visit func(f reflect.Value)
	visit = func(f reflect.Value) {
		switch {
		case f.Kind() == reflect.Interface || f.Kind() == reflect.Pointer:
			if f.IsNil() {
				return
			}
			if f.Type().Implements(canvasObjectType) {
				if o, ok := f.Interface().(vumo.CanvasObject); ok {
					list = append(list, o)
				}
			} else if deep && f.Kind() == reflect.Pointer {
				list = append(list, children(f, false)...)
			}
		case f.Kind() == reflect.Slice:
			for i := 0; i < f.Len(); i++ {
				visit(f.Index(i))
			}
		}
	}
	for i := 0; i < s.NumField(); i++ {
		field := s.Type().Field(i)
		if !field.IsExported() || field.Anonymous {
			continue
		}
		visit(s.Field(i))
	}
	return list
}
