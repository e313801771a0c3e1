// Package gui is a stand-in for the GUI builder's public package: it writes a
// live object tree in the GUI definition object format, the value a GUI
// definition file stores under a screen's "Object".
package gui

import (
	"bytes"
	"encoding/json"
	"fmt"
	"image/color"
	"io"
	"net/url"
	"reflect"
	"sort"
	"strings"
	"unicode"

	vumo "vumo.dev/vumo/v2"
	"vumo.dev/vumo/v2/canvas"
	"vumo.dev/vumo/v2/container"
	"vumo.dev/vumo/v2/layout"
	"vumo.dev/vumo/v2/widget"
)

// ObjectMetadata holds the design-time properties of each object of a
// window: "name", "layout" and its settings, and action code under keys that
// begin with "On".
type ObjectMetadata = map[vumo.CanvasObject]map[string]string

// Indentation of the written value: as it stands under "Object" in a GUI
// definition file (three levels deep, two blanks per level).
const (
	indentPrefix = "      "
	indentStep   = "  "
)

// EncodeObject writes the tree under obj as indented JSON, without a final
// line break. meta may be nil; objects without a property table get an empty
// one when meta is not nil.
func EncodeObject(obj vumo.CanvasObject, meta ObjectMetadata, w io.Writer) error {
	e := encoder{meta: meta}
	compact, err := json.Marshal(e.encode(obj))
	if err != nil {
		return err
	}
	var out bytes.Buffer
	if err := json.Indent(&out, compact, indentPrefix, indentStep); err != nil {
		return err
	}
	_, err = w.Write(out.Bytes())
	return err
}

// member is one member of an ordered JSON object.
type member struct {
	key   string
	value interface{}
}

// object is a JSON object whose members are written in the order given.
type object []member

func (o object) MarshalJSON() ([]byte, error) {
	var b bytes.Buffer
	b.WriteByte('{')
	for i, m := range o {
		if i > 0 {
			b.WriteByte(',')
		}
		key, err := json.Marshal(m.key)
		if err != nil {
			return nil, err
		}
		b.Write(key)
		b.WriteByte(':')
		value, err := json.Marshal(m.value)
		if err != nil {
			return nil, err
		}
		b.Write(value)
	}
	b.WriteByte('}')
	return b.Bytes(), nil
}

// sorted gives the table's entries as an object in ascending key order.
func sorted(table map[string]string) object {
	keys := make([]string, 0, len(table))
	for k := range table {
		keys = append(keys, k)
	}
	sort.Strings(keys)
	o := make(object, 0, len(keys))
	for _, k := range keys {
		o = append(o, member{k, table[k]})
	}
	return o
}

func isAction(key string) bool { return len(key) > 2 && strings.HasPrefix(key, "On") }

type encoder struct {
	meta ObjectMetadata
}

// properties gives the object's table; a missing one is stored empty.
func (e *encoder) properties(obj vumo.CanvasObject) map[string]string {
	if e.meta == nil {
		return nil
	}
	props, ok := e.meta[obj]
	if !ok {
		props = map[string]string{}
		e.meta[obj] = props
	}
	return props
}

func (e *encoder) encode(obj vumo.CanvasObject) interface{} {
	if isNil(obj) {
		return nil
	}
	props := e.properties(obj)
	name := props["name"]
	actions := map[string]string{}
	for k, v := range props {
		if isAction(k) {
			actions[k] = v
		}
	}

	switch o := obj.(type) {
	case *container.Split:
		return composite(typeName(obj), name, object{
			{"Horizontal", o.Horizontal},
			{"Leading", e.encode(o.Leading)},
			{"Offset", o.Offset},
			{"Trailing", e.encode(o.Trailing)},
		})
	case *container.Scroll:
		return composite(typeName(obj), name, object{
			{"Content", e.encode(o.Content)},
			{"Direction", int(o.Direction)},
		})
	case *container.AppTabs:
		items := []interface{}{}
		for _, tab := range o.Items {
			item := object{{"Content", e.encode(tab.Content)}}
			if tab.Icon != nil {
				item = append(item, member{"Icon", iconName(tab.Icon)})
			}
			items = append(items, append(item, member{"Text", tab.Text}))
		}
		if o.Items == nil {
			items = nil
		}
		return composite(typeName(obj), name, object{{"Items", items}, {"SelectedIndex", o.SelectedIndex()}})
	case *widget.Accordion:
		items := []interface{}{}
		for _, item := range o.Items {
			items = append(items, object{{"Detail", e.encode(item.Detail)}, {"Title", item.Title}})
		}
		if o.Items == nil {
			items = nil
		}
		return composite(typeName(obj), name, object{{"Items", items}, {"MultiOpen", o.MultiOpen}})
	case *vumo.Container:
		return e.container(o, name)
	case *widget.Form:
		rec := object{{"Type", typeName(obj)}}
		if name != "" {
			rec = append(rec, member{"Name", name})
		}
		return append(rec, member{"Struct", formStruct(o)})
	}
	if _, isWidget := obj.(vumo.Widget); !isWidget {
		actions = nil // graphics and the spacer carry no actions
	}
	return record(obj, name, actions)
}

func (e *encoder) container(c *vumo.Container, name string) interface{} {
	rec := object{{"Type", typeName(c)}}
	if l := layoutName(c.Layout); l != "" {
		rec = append(rec, member{"Layout", l})
	}
	if name != "" {
		rec = append(rec, member{"Name", name})
	}
	var objects []interface{}
	for _, child := range c.Objects {
		objects = append(objects, e.encode(child))
	}
	rec = append(rec, member{"Objects", objects})
	if props := e.properties(c); len(props) > 0 {
		rec = append(rec, member{"Properties", sorted(props)})
	}
	return rec
}

func composite(typ, name string, fields object) object {
	rec := object{{"Type", typ}}
	if name != "" {
		rec = append(rec, member{"Name", name})
	}
	return append(rec, member{"Struct", fields})
}

// record is the record of a widget, graphic or spacer: "Actions" only when
// there are some.
func record(obj vumo.CanvasObject, name string, actions map[string]string) object {
	rec := object{{"Type", typeName(obj)}}
	if name != "" {
		rec = append(rec, member{"Name", name})
	}
	if len(actions) > 0 {
		rec = append(rec, member{"Actions", sorted(actions)})
	}
	return append(rec, member{"Struct", fields(obj)})
}

func formStruct(f *widget.Form) object {
	var items []interface{}
	for _, item := range f.Items {
		var w interface{}
		if !isNil(item.Widget) {
			w = record(item.Widget, "", nil)
		}
		items = append(items, object{{"HintText", item.HintText}, {"Text", item.Text}, {"Widget", w}})
	}
	return object{{"CancelText", f.CancelText}, {"Hidden", !f.Visible()}, {"Items", items}, {"SubmitText", f.SubmitText}}
}

// typeName is the record's "Type": the object's Go type, with the scroll
// container under its container name.
func typeName(obj vumo.CanvasObject) string {
	if _, ok := obj.(*container.Scroll); ok {
		return "*container.Scroll"
	}
	return fmt.Sprintf("%T", obj)
}

// layoutName is the layout's kind: its type name, first letter in upper
// case, without the ending "Layout".
func layoutName(l vumo.Layout) string {
	if l == nil {
		return ""
	}
	t := reflect.TypeOf(l)
	for t.Kind() == reflect.Ptr {
		t = t.Elem()
	}
	n := strings.TrimSuffix(t.Name(), "Layout")
	if n == "" {
		return ""
	}
	r := []rune(n)
	r[0] = unicode.ToUpper(r[0])
	return string(r)
}

// fields is the "Struct" of an object record: the kind's public fields in
// the order of its field list.
func fields(obj vumo.CanvasObject) object {
	hidden := member{"Hidden", !obj.Visible()}
	switch o := obj.(type) {
	case *widget.Button:
		return object{hidden, {"Text", o.Text}, {"Icon", icon(o.Icon)}, {"Importance", int(o.Importance)},
			{"Alignment", int(o.Alignment)}, {"IconPlacement", int(o.IconPlacement)}}
	case *widget.Hyperlink:
		return object{hidden, {"Text", o.Text}, {"URL", urlValue(o.URL)}, {"Alignment", int(o.Alignment)},
			{"Wrapping", int(o.Wrapping)}, {"TextStyle", textStyle(o.TextStyle)}, {"Truncation", int(o.Truncation)},
			{"SizeName", string(o.SizeName)}}
	case *widget.Card:
		var content interface{}
		if !isNil(o.Content) {
			content = fields(o.Content)
		}
		return object{hidden, {"Title", o.Title}, {"Subtitle", o.Subtitle}, {"Image", nil}, {"Content", content}}
	case *widget.Entry:
		return entryFields(o, hidden)
	case *widget.DateEntry:
		var date interface{}
		if o.Date != nil {
			date = *o.Date
		}
		return append(entryFields(&o.Entry, hidden), member{"Date", date})
	case *widget.Icon:
		return object{hidden, {"Resource", icon(o.Resource)}}
	case *widget.Label:
		return object{hidden, {"Text", o.Text}, {"Alignment", int(o.Alignment)}, {"Wrapping", int(o.Wrapping)},
			{"TextStyle", textStyle(o.TextStyle)}, {"Truncation", int(o.Truncation)}, {"Importance", int(o.Importance)},
			{"SizeName", string(o.SizeName)}, {"Selectable", o.Selectable}}
	case *widget.RichText:
		var segments []interface{}
		for _, s := range o.Segments {
			segments = append(segments, segment(s))
		}
		return object{hidden, {"Segments", segments}, {"Wrapping", int(o.Wrapping)}, {"Scroll", int(o.Scroll)},
			{"Truncation", int(o.Truncation)}}
	case *widget.Check:
		return object{hidden, {"Text", o.Text}, {"Checked", o.Checked}, {"Partial", o.Partial}}
	case *widget.RadioGroup:
		return object{hidden, {"Horizontal", o.Horizontal}, {"Required", o.Required}, {"Options", o.Options},
			{"Selected", o.Selected}}
	case *widget.Select:
		return object{hidden, {"Alignment", int(o.Alignment)}, {"Selected", o.Selected}, {"Options", o.Options},
			{"PlaceHolder", o.PlaceHolder}}
	case *widget.ProgressBar:
		return object{hidden, {"Min", o.Min}, {"Max", o.Max}, {"Value", o.Value}}
	case *widget.Separator:
		return object{hidden}
	case *widget.Slider:
		return object{hidden, {"Value", o.Value}, {"Min", o.Min}, {"Max", o.Max}, {"Step", o.Step},
			{"Orientation", int(o.Orientation)}}
	case *widget.TextGrid:
		var rows []interface{}
		for _, row := range o.Rows {
			var cells []interface{}
			for _, cell := range row.Cells {
				cells = append(cells, object{{"Rune", cell.Rune}, {"Style", gridStyle(cell.Style)}})
			}
			rows = append(rows, object{{"Cells", cells}, {"Style", gridStyle(row.Style)}})
		}
		return object{hidden, {"Rows", rows}, {"ShowLineNumbers", o.ShowLineNumbers},
			{"ShowWhitespace", o.ShowWhitespace}, {"TabWidth", o.TabWidth}, {"Scroll", int(o.Scroll)}}
	case *widget.Toolbar:
		var items []interface{}
		for _, item := range o.Items {
			switch it := item.(type) {
			case *widget.ToolbarAction:
				items = append(items, object{{"Icon", icon(it.Icon)}})
			case *widget.ToolbarSeparator:
				items = append(items, object{{"Type", "Separator"}})
			case *widget.ToolbarSpacer:
				items = append(items, object{{"Type", "Spacer"}})
			default:
				items = append(items, object{})
			}
		}
		return object{hidden, {"Items", items}}
	case *widget.List:
		return object{hidden, {"HideSeparators", o.HideSeparators}}
	case *widget.Table:
		return object{hidden, {"ShowHeaderRow", o.ShowHeaderRow}, {"ShowHeaderColumn", o.ShowHeaderColumn},
			{"StickyRowCount", o.StickyRowCount}, {"StickyColumnCount", o.StickyColumnCount},
			{"HideSeparators", o.HideSeparators}}
	case *widget.Tree:
		return object{hidden, {"Root", o.Root}, {"HideSeparators", o.HideSeparators}}
	case *layout.Spacer:
		return object{{"FixHorizontal", o.FixHorizontal}, {"FixVertical", o.FixVertical}}
	case *canvas.Rectangle:
		return object{hidden, {"FillColor", colorValue(o.FillColor)}, {"StrokeColor", colorValue(o.StrokeColor)},
			{"StrokeWidth", o.StrokeWidth}, {"CornerRadius", o.CornerRadius}}
	case *canvas.LinearGradient:
		return object{hidden, {"StartColor", colorValue(o.StartColor)}, {"EndColor", colorValue(o.EndColor)},
			{"Angle", o.Angle}}
	case *canvas.RadialGradient:
		return object{hidden, {"StartColor", colorValue(o.StartColor)}, {"EndColor", colorValue(o.EndColor)},
			{"CenterOffsetX", o.CenterOffsetX}, {"CenterOffsetY", o.CenterOffsetY}}
	}
	return publicFields(obj)
}

func entryFields(o *widget.Entry, hidden member) object {
	return object{hidden, {"Text", o.Text}, {"TextStyle", textStyle(o.TextStyle)}, {"PlaceHolder", o.PlaceHolder},
		{"Password", o.Password}, {"MultiLine", o.MultiLine}, {"Wrapping", int(o.Wrapping)}, {"Scroll", int(o.Scroll)},
		{"CursorRow", o.CursorRow}, {"CursorColumn", o.CursorColumn}}
}

func textStyle(s vumo.TextStyle) object {
	return object{{"Bold", s.Bold}, {"Italic", s.Italic}, {"Monospace", s.Monospace}, {"Symbol", s.Symbol},
		{"TabWidth", s.TabWidth}, {"Underline", s.Underline}}
}

// segment is a rich-text segment: a text segment with its style, any other
// kind as its own public fields.
func segment(s widget.RichTextSegment) interface{} {
	switch seg := s.(type) {
	case *widget.TextSegment:
		st := seg.Style
		return object{{"Style", object{{"Alignment", int(st.Alignment)}, {"ColorName", string(st.ColorName)},
			{"Inline", st.Inline}, {"SizeName", string(st.SizeName)}, {"TextStyle", textStyle(st.TextStyle)}}},
			{"Text", seg.Text}}
	case *widget.HyperlinkSegment:
		return object{{"Alignment", int(seg.Alignment)}, {"Text", seg.Text}, {"URL", urlValue(seg.URL)}}
	case *widget.SeparatorSegment:
		return object{}
	}
	return publicFields(s)
}

func gridStyle(s widget.TextGridStyle) interface{} {
	if isNil(s) {
		return nil
	}
	return object{{"TextColor", colorValue(s.TextColor())}, {"BackgroundColor", colorValue(s.BackgroundColor())}}
}

// colorValue is the colour's own components (its JSON form), or null.
func colorValue(c color.Color) interface{} {
	if isNil(c) {
		return nil
	}
	return c
}

func urlValue(u *url.URL) interface{} {
	if u == nil {
		return nil
	}
	var user interface{}
	if u.User != nil {
		user = object{}
	}
	return object{{"Scheme", u.Scheme}, {"Opaque", u.Opaque}, {"User", user}, {"Host", u.Host}, {"Path", u.Path},
		{"RawPath", u.RawPath}, {"OmitHost", false}, {"ForceQuery", u.ForceQuery}, {"RawQuery", u.RawQuery},
		{"Fragment", u.Fragment}, {"RawFragment", u.RawFragment}}
}

func icon(r vumo.Resource) interface{} {
	if isNil(r) {
		return nil
	}
	return iconName(r)
}

// publicFields writes the exported fields of a kind this writer doesn't
// know, in declaration order, leaving out those JSON can't hold.
func publicFields(v interface{}) object {
	o := object{}
	rv := reflect.ValueOf(v)
	for rv.Kind() == reflect.Ptr || rv.Kind() == reflect.Interface {
		if rv.IsNil() {
			return o
		}
		rv = rv.Elem()
	}
	if rv.Kind() != reflect.Struct {
		return o
	}
	t := rv.Type()
	for i := 0; i < t.NumField(); i++ {
		f := t.Field(i)
		if !f.IsExported() || f.Anonymous {
			continue
		}
		switch f.Type.Kind() {
		case reflect.Func, reflect.Chan, reflect.Interface, reflect.Ptr, reflect.UnsafePointer, reflect.Map:
			continue
		}
		o = append(o, member{f.Name, rv.Field(i).Interface()})
	}
	return o
}

func isNil(v interface{}) bool {
	if v == nil {
		return true
	}
	rv := reflect.ValueOf(v)
	switch rv.Kind() {
	case reflect.Ptr, reflect.Interface, reflect.Map, reflect.Slice, reflect.Func:
		return rv.IsNil()
	}
	return false
}
