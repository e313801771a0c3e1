// Package vumo is a stand-in for the root package of the Vumo GUI toolkit.
//
// It declares the types, interfaces and functions that generated GUI code,
// new project files and app templates use, with the toolkit's names and
// signatures, so that such code compiles on a machine without the toolkit.
// Nothing is drawn: apps built against this module run headless, and showing
// a window prints a one-line description of it (see the module's README).
package vumo
