// Package app is a stand-in for the toolkit's app package. The apps it makes
// run headless: a window's ShowAndRun prints one line describing the window
// to standard output and returns, unless the environment variable
// VUMO_STUB_HOLD is "1", in which case it waits for SIGINT or SIGTERM.
package app

import (
	"os"

	vumo "vumo.dev/vumo/v2"
	"vumo.dev/vumo/v2/internal/driver"
)

// New returns a new application.
func New() vumo.App {
	return NewWithID("")
}

// NewWithID returns a new application with the unique ID.
func NewWithID(id string) vumo.App {
	return driver.NewApp(id, os.Stdout, driver.HoldRequested())
}
