package main

import (
	"encoding/json"
	"errors"
	"fmt"
	"io"
	"net/http"
	"net/url"
	"strconv"
	"strings"
	"time"

	"@TOOLKIT@"
	"@TOOLKIT@/app"
	"@TOOLKIT@/dialog"
)

// The currency-rate web service that the converter asks for the latest rates,
// and your key for it. Put the address of your rate service and your API key
// here.
const (
	currencyAPIAddress = "https://rates.example.com"
	currencyAPIKey     = ""
)

// The window that shows the converter's messages.
var window vumo.Window

func main() {
	a := app.New()
	loadTheme(a)

	g := newGUI()
	w := g.makeWindow(a)
	window = w

	g.setupActions()
	if currencyAPIKey == "" {
		dialog.ShowInformation("Missing API key",
			"This demo needs an API key of a currency-rate service.\n"+
				"Put your key into currencyAPIKey at the top of main.go.", w)
	}
	w.ShowAndRun()
}

// here you can add some button / callbacks code using widget IDs
func (g *gui) setupActions() {

}

// doConvert converts the amount from the "from" currency into the "to"
// currency at the latest rate. A failed request leaves the result as it was
// and says why.
func (g *gui) doConvert() {
	amount, err := strconv.ParseFloat(strings.TrimSpace(g.in.Text), 64)
	if err != nil {
		dialog.ShowError(fmt.Errorf("%%q is not an amount", g.in.Text), window)
		return
	}
	rate, err := latestRate(g.from.Selected, g.to.Selected)
	if err != nil {
		dialog.ShowError(err, window)
		return
	}
	g.out.SetText(fmt.Sprintf("%%.2f", amount*rate))
}

// latestRate asks the rate service how much one unit of base is worth in target.
func latestRate(base, target string) (float64, error) {
	if currencyAPIKey == "" {
		return 0, errors.New("missing API key: put your key into currencyAPIKey in main.go")
	}
	if base == "" || target == "" {
		return 0, errors.New("choose the currencies to convert between")
	}
	query := url.Values{}
	query.Set("base_currency", base)
	query.Set("currencies", target)
	req, err := http.NewRequest(http.MethodGet, currencyAPIAddress+"/v1/latest?"+query.Encode(), nil)
	if err != nil {
		return 0, err
	}
	req.Header.Set("apikey", currencyAPIKey)

	client := &http.Client{Timeout: 10 * time.Second}
	resp, err := client.Do(req)
	if err != nil {
		return 0, fmt.Errorf("the rate service can't be reached: %%w", err)
	}
	defer resp.Body.Close()
	if resp.StatusCode < 200 || resp.StatusCode > 299 {
		return 0, fmt.Errorf("the rate service refused the request: %%s", resp.Status)
	}

	var reply struct {
		Data map[string]json.RawMessage
	}
	if err := json.NewDecoder(io.LimitReader(resp.Body, 1<<20)).Decode(&reply); err != nil {
		return 0, fmt.Errorf("the rate service's reply can't be read: %%w", err)
	}
	raw, ok := reply.Data[target]
	if !ok {
		return 0, fmt.Errorf("the rate service gave no rate for %%s", target)
	}
	return readRate(raw)
}

// readRate reads a rate given as a number or as an object with a "value".
func readRate(raw json.RawMessage) (float64, error) {
	var rate float64
	if err := json.Unmarshal(raw, &rate); err == nil {
		return rate, nil
	}
	var entry struct {
		Value *float64
	}
	if err := json.Unmarshal(raw, &entry); err != nil || entry.Value == nil {
		return 0, errors.New("the rate service's reply holds no rate")
	}
	return *entry.Value, nil
}
