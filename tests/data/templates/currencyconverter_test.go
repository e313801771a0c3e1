package main

import (
	"errors"
	"fmt"
	"net/http"
	"net/http/httptest"
	"testing"
)

// Serves the rate requests in the test process: nothing leaves the machine.
type handlerTransport func(w http.ResponseWriter, r *http.Request) error

func (h handlerTransport) RoundTrip(r *http.Request) (*http.Response, error) {
	rec := httptest.NewRecorder()
	if err := h(rec, r); err != nil {
		return nil, err
	}
	return rec.Result(), nil
}

func TestConvert(t *testing.T) {
	saved := http.DefaultTransport
	defer func() { http.DefaultTransport = saved }()

	var asked *http.Request
	reply := `{"data": {"EUR": {"code": "EUR", "value": 0.9}}}`
	status := http.StatusOK
	var failure error
	http.DefaultTransport = handlerTransport(func(w http.ResponseWriter, r *http.Request) error {
		asked = r
		if failure != nil {
			return failure
		}
		w.WriteHeader(status)
		fmt.Fprint(w, reply)
		return nil
	})

	g := newGUI()
	g.makeUI()
	g.setupActions()
	if g.from.Selected != "USD" || g.to.Selected != "EUR" {
		t.Fatalf("starts at %q -> %q", g.from.Selected, g.to.Selected)
	}

	g.in.SetText("2")
	g.doConvert()
	if g.out.Text != "1.80" {
		t.Errorf("2 USD at 0.9: %q", g.out.Text)
	}
	if asked == nil || asked.URL.Path != "/v1/latest" || asked.URL.Query().Get("base_currency") != "USD" ||
		asked.URL.Query().Get("currencies") != "EUR" || asked.Header.Get("apikey") != currencyAPIKey {
		t.Errorf("request: %v %v", asked.URL, asked.Header)
	}

	reply = `{"Data": {"GBP": 0.5}}`
	g.to.SetSelected("GBP")
	g.doConvert()
	if g.out.Text != "1.00" {
		t.Errorf("2 USD at 0.5: %q", g.out.Text)
	}

	// A refused or failed request, a reply without the rate, or an amount
	// that is not one leaves the result and the app running.
	for _, c := range []struct {
		name   string
		status int
		reply  string
		fail   error
		amount string
	}{
		{"refused", http.StatusUnauthorized, `{"message": "bad key"}`, nil, "2"},
		{"unreachable", http.StatusOK, "", errors.New("connection refused"), "2"},
		{"no rate", http.StatusOK, `{"data": {}}`, nil, "2"},
		{"not JSON", http.StatusOK, `<html>`, nil, "2"},
		{"no amount", http.StatusOK, reply, nil, "two"},
	} {
		status, reply, failure = c.status, c.reply, c.fail
		g.in.SetText(c.amount)
		g.doConvert()
		if g.out.Text != "1.00" {
			t.Errorf("%s: result changed to %q", c.name, g.out.Text)
		}
	}
}
