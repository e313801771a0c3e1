// Command pack writes a Go module folder into a file-based module proxy, so
// that projects requiring the module resolve it offline with
// GOPROXY=file://<out> and no change to their go.mod.
//
//	go run pack.go -dir DIR -module PATH -version VERSION -out PROXYDIR [-alias NAME]
//
// It writes PROXYDIR/<escaped path>/@v/{list, VERSION.info, VERSION.mod,
// VERSION.zip}, and with -alias also NAME.info, so that a query for NAME
// (a branch name such as "develop") resolves to VERSION. Folders holding their own go.mod (nested modules) and names
// starting with "." are left out of the zip, as the go command leaves them
// out of a module.
package main

import (
	"archive/zip"
	"bytes"
	"encoding/json"
	"flag"
	"fmt"
	"io/fs"
	"os"
	"path"
	"path/filepath"
	"sort"
	"strings"
	"time"
)

func main() {
	dir := flag.String("dir", "", "module folder (holding go.mod)")
	module := flag.String("module", "", "module path")
	version := flag.String("version", "", "version to publish, e.g. v2.6.0")
	out := flag.String("out", "", "proxy folder")
	alias := flag.String("alias", "", "a query name that resolves to the version")
	flag.Parse()
	if *dir == "" || *module == "" || *version == "" || *out == "" {
		flag.Usage()
		os.Exit(2)
	}
	if err := pack(*dir, *module, *version, *alias, *out); err != nil {
		fmt.Fprintln(os.Stderr, "pack:", err)
		os.Exit(1)
	}
}

// escape writes upper-case letters as "!" and the lower-case letter, as
// module proxies name their folders.
func escape(p string) string {
	var b strings.Builder
	for _, r := range p {
		if 'A' <= r && r <= 'Z' {
			b.WriteByte('!')
			r += 'a' - 'A'
		}
		b.WriteRune(r)
	}
	return b.String()
}

func pack(dir, module, version, alias, out string) error {
	gomod, err := os.ReadFile(filepath.Join(dir, "go.mod"))
	if err != nil {
		return err
	}
	files, err := moduleFiles(dir)
	if err != nil {
		return err
	}
	stamp := time.Date(2024, 1, 1, 0, 0, 0, 0, time.UTC)
	var zipped bytes.Buffer
	zw := zip.NewWriter(&zipped)
	prefix := module + "@" + version + "/"
	for _, rel := range files {
		data, err := os.ReadFile(filepath.Join(dir, filepath.FromSlash(rel)))
		if err != nil {
			return err
		}
		w, err := zw.CreateHeader(&zip.FileHeader{Name: prefix + rel, Method: zip.Deflate, Modified: stamp})
		if err != nil {
			return err
		}
		if _, err := w.Write(data); err != nil {
			return err
		}
	}
	if err := zw.Close(); err != nil {
		return err
	}
	info, err := json.Marshal(struct{ Version, Time string }{version, stamp.Format(time.RFC3339)})
	if err != nil {
		return err
	}
	at := filepath.Join(out, filepath.FromSlash(escape(module)), "@v")
	if err := os.MkdirAll(at, 0o755); err != nil {
		return err
	}
	outputs := []struct {
		name string
		data []byte
	}{
		{"list", []byte(version + "\n")},
		{version + ".info", info},
		{version + ".mod", gomod},
		{version + ".zip", zipped.Bytes()},
	}
	if alias != "" {
		outputs = append(outputs, struct {
			name string
			data []byte
		}{alias + ".info", info})
	}
	for _, o := range outputs {
		if err := writeFile(filepath.Join(at, o.name), o.data); err != nil {
			return err
		}
	}
	return nil
}

// moduleFiles lists the module's files as slash-separated relative paths.
func moduleFiles(dir string) ([]string, error) {
	var files []string
	err := filepath.WalkDir(dir, func(p string, d fs.DirEntry, err error) error {
		if err != nil {
			return err
		}
		rel, err := filepath.Rel(dir, p)
		if err != nil {
			return err
		}
		rel = filepath.ToSlash(rel)
		if rel == "." {
			return nil
		}
		if strings.HasPrefix(path.Base(rel), ".") {
			if d.IsDir() {
				return filepath.SkipDir
			}
			return nil
		}
		if d.IsDir() {
			if _, err := os.Stat(filepath.Join(p, "go.mod")); err == nil {
				return filepath.SkipDir
			}
			return nil
		}
		if d.Type().IsRegular() {
			files = append(files, rel)
		}
		return nil
	})
	sort.Strings(files)
	return files, err
}

// writeFile replaces a file through a temporary file in the same folder, so
// a reader never sees a half-written file.
func writeFile(name string, data []byte) error {
	tmp, err := os.CreateTemp(filepath.Dir(name), ".pack-*")
	if err != nil {
		return err
	}
	if _, err := tmp.Write(data); err != nil {
		tmp.Close()
		os.Remove(tmp.Name())
		return err
	}
	if err := tmp.Close(); err != nil {
		os.Remove(tmp.Name())
		return err
	}
	if err := os.Chmod(tmp.Name(), 0o644); err != nil {
		os.Remove(tmp.Name())
		return err
	}
	return os.Rename(tmp.Name(), name)
}
