package main

import (
	_ "embed"

	"vumo.dev/vumo/v2"
	"vumo.dev/vumo/v2/theme"
)

//go:embed app.theme.json
var themeData string

func loadTheme(a vumo.App) {
	if themeData == "" {
		return
	}

	th, err := theme.FromJSON(themeData)
	if err != nil {
		vumo.LogError("Failed to parse app.theme.json", err)
		return
	}

	a.Settings().SetTheme(th)
}
