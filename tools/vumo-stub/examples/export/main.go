package main

import (
	"fmt"
	"os"

	"vumo.dev/vumo/v2"
	"vumo.dev/vumo/v2/container"
	"vumo.dev/vumo/v2/test"
	"vumo.dev/vumo/v2/widget"
)

// Shaped like the assistant's export program: a quiet test app, then the
// window content from makeUI, written to a file.
func main() {
	test.NewApp()
	f, _ := os.Create(os.Args[1])

	obj := makeUI()
	fmt.Fprintf(f, "%T\n", obj)

	f.Close()
}

func makeUI() vumo.CanvasObject {
	w := test.NewWindow(container.NewVBox(widget.NewLabel("Hello Tarvex!")))
	w.ShowAndRun()
	return w.Content()
}
