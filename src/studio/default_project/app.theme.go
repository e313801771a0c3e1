package main

import (
	_ "embed"

	"@TOOLKIT@"
	"@TOOLKIT@/theme"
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
