package vumo

import (
	"fmt"
	"os"
)

// LogError writes an error with the reason for it to standard error.
func LogError(reason string, err error) {
	if err == nil {
		fmt.Fprintf(os.Stderr, "vumo error: %s\n", reason)
		return
	}
	fmt.Fprintf(os.Stderr, "vumo error: %s: %v\n", reason, err)
}
