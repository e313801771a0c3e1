package main

import (
	"os"

	"vumo.dev/vumo/v2"
	"vumo.dev/vumo/v2/test"
	"vumo.dev/vumo/v2/container"
	"vumo.dev/vumo/v2/widget"

	lathro "lathro.dev/lathro/gui"
)

// Shaped like the assistant's export program: a quiet test app, then the
// window content from makeUI written in the object format to test.json (here
// to the file named by the first argument).
func main() {
	test.NewApp()
	f, _ := os.Create(os.Args[1])

	lathro.EncodeObject(makeUI(), nil, f)

	f.Close()
}

func makeUI() vumo.CanvasObject {
	w := test.NewWindow(container.NewVBox(widget.NewLabel("Hello Tarvex!")))
	w.ShowAndRun()
	return w.Content()
}
