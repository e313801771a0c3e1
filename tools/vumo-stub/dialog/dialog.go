// Package dialog is a stand-in for the toolkit's dialog package. Headless,
// showing a dialog prints one line describing it to standard output; no user
// answers, so callbacks that wait for an answer are not called.
package dialog

import (
	"fmt"
	"os"

	vumo "vumo.dev/vumo/v2"
	"vumo.dev/vumo/v2/widget"
)

// Dialog is a pop-up over a window.
type Dialog interface {
	Show()
	Hide()
	SetDismissText(label string)
	SetOnClosed(closed func())
	Refresh()
	Resize(size vumo.Size)
	MinSize() vumo.Size
}

type headless struct {
	kind, title, message string
	content              vumo.CanvasObject
	size                 vumo.Size
	dismiss              string
	onClosed             func()
	shown                bool
}

func (d *headless) Show() {
	d.shown = true
	line := fmt.Sprintf("vumo-stub: %s dialog %q", d.kind, d.title)
	if d.message != "" {
		line += fmt.Sprintf(" %q", d.message)
	}
	fmt.Fprintln(os.Stdout, line)
}

// Hide closes the dialog and runs the closed callback.
func (d *headless) Hide() {
	if !d.shown {
		return
	}
	d.shown = false
	if d.onClosed != nil {
		d.onClosed()
	}
}

func (d *headless) SetDismissText(label string) { d.dismiss = label }
func (d *headless) SetOnClosed(closed func())   { d.onClosed = closed }
func (d *headless) Refresh()                    {}
func (d *headless) Resize(size vumo.Size)       { d.size = size }

func (d *headless) MinSize() vumo.Size {
	if d.content != nil {
		return d.content.MinSize()
	}
	return widget.NewLabel(d.message).MinSize()
}

// NewInformation returns a dialog with a title and a message.
func NewInformation(title, message string, parent vumo.Window) Dialog {
	return &headless{kind: "information", title: title, message: message}
}

// ShowInformation shows a dialog with a title and a message.
func ShowInformation(title, message string, parent vumo.Window) {
	NewInformation(title, message, parent).Show()
}

// NewError returns a dialog showing the error.
func NewError(err error, parent vumo.Window) Dialog {
	message := "<nil>"
	if err != nil {
		message = err.Error()
	}
	return &headless{kind: "error", title: "Error", message: message}
}

// ShowError shows a dialog with the error.
func ShowError(err error, parent vumo.Window) { NewError(err, parent).Show() }

// NewConfirm returns a dialog asking a yes or no question.
func NewConfirm(title, message string, callback func(bool), parent vumo.Window) Dialog {
	return &headless{kind: "confirm", title: title, message: message}
}

// ShowConfirm shows a dialog asking a yes or no question.
func ShowConfirm(title, message string, callback func(bool), parent vumo.Window) {
	NewConfirm(title, message, callback, parent).Show()
}

// NewCustom returns a dialog with the content and a dismiss button.
func NewCustom(title, dismiss string, content vumo.CanvasObject, parent vumo.Window) Dialog {
	return &headless{kind: "custom", title: title, content: content, dismiss: dismiss}
}

// ShowCustom shows a dialog with the content and a dismiss button.
func ShowCustom(title, dismiss string, content vumo.CanvasObject, parent vumo.Window) {
	NewCustom(title, dismiss, content, parent).Show()
}

// NewCustomWithoutButtons returns a dialog with the content and no buttons.
func NewCustomWithoutButtons(title string, content vumo.CanvasObject, parent vumo.Window) Dialog {
	return &headless{kind: "custom", title: title, content: content}
}

// NewCustomConfirm returns a dialog with the content and confirm and dismiss
// buttons.
func NewCustomConfirm(title, confirm, dismiss string, content vumo.CanvasObject, callback func(bool), parent vumo.Window) Dialog {
	return &headless{kind: "confirm", title: title, content: content, dismiss: dismiss}
}

// ShowCustomConfirm shows a dialog with the content and confirm and dismiss
// buttons.
func ShowCustomConfirm(title, confirm, dismiss string, content vumo.CanvasObject, callback func(bool), parent vumo.Window) {
	NewCustomConfirm(title, confirm, dismiss, content, callback, parent).Show()
}

// NewForm returns a dialog holding a form of the items.
func NewForm(title, confirm, dismiss string, items []*widget.FormItem, callback func(bool), parent vumo.Window) Dialog {
	return &headless{kind: "form", title: title, content: widget.NewForm(items...), dismiss: dismiss}
}

// ShowForm shows a dialog holding a form of the items.
func ShowForm(title, confirm, dismiss string, items []*widget.FormItem, callback func(bool), parent vumo.Window) {
	NewForm(title, confirm, dismiss, items, callback, parent).Show()
}
