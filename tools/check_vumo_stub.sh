#!/usr/bin/env bash
# Checks the stand-in toolkit module offline: vet, build and unit tests of the
# module, that it needs nothing outside the standard library, and the example
# programs built against it through a replace directive and run headless; and
# a new project as the studio creates it (NEWPROJECT writes it), its go.mod
# unchanged, built through the file module proxy and run.
#   check_vumo_stub.sh STUB_DIR WORK_DIR PROXY_DIR VERSION NEWPROJECT
set -euo pipefail
stub=$(cd "$1" && pwd)
work=$2
proxy=$(cd "$3" && pwd)
version=$4
newproject=$5
go=${GO:-go}
export GOPROXY=off GOFLAGS=-mod=mod GOSUMDB=off GOTOOLCHAIN=local
: "${GOCACHE:=$work/cache}" "${GOPATH:=$work/path}"
export GOCACHE GOPATH
mkdir -p "$work" "$GOCACHE" "$GOPATH"
bin=$work/bin
rm -rf "$bin"
mkdir -p "$bin"

fail() { echo "FAIL: $*" >&2; exit 1; }

cd "$stub"
module=$("$go" list -m)
echo "module $module"
# (The examples mirror generated files, whose import order follows the module path.)
unformatted=$(find . -name "*.go" -not -path "./examples/*" -print0 | xargs -0 gofmt -l)
[[ -z $unformatted ]] || fail "not gofmt-formatted: $unformatted"
"$go" vet ./...
"$go" build ./...
"$go" test -count=1 ./...

# Only the standard library and the module's own packages.
outside=$("$go" list -deps -f '{{if not .Standard}}{{.ImportPath}}{{end}}' ./... | grep -v "^$module\(/\|$\)" || true)
[[ -z $outside ]] || fail "packages outside the standard library: $outside"
grep -q '^require' go.mod && fail "go.mod must not require other modules"

# The stand-in GUI builder package, its own module beside the toolkit's,
# checked through the examples module, which replaces both.
gui=$(sed -n 's/^module //p' "$stub/guibuilder/go.mod")
cd "$stub/examples"
"$go" vet ./... "$gui"
"$go" test -count=1 "$gui"
outside=$("$go" list -deps -f '{{if not .Standard}}{{.ImportPath}}{{end}}' "$gui" | grep -v "^\($module\|$gui\)\(/\|$\)" || true)
[[ -z $outside ]] || fail "the GUI builder needs packages outside the standard library and the toolkit: $outside"
"$go" build -o "$bin/" ./...

# The example exercising every widget kind prints exactly the expected lines.
"$bin/allkinds" > "$work/allkinds.out"
diff -u "$stub/examples/allkinds/expected.txt" "$work/allkinds.out" || fail "allkinds output differs"

# The export-shaped program uses the quiet test app: nothing on stdout; the
# file holds the window content in the object format.
out=$("$bin/export" "$work/export.out")
[[ -z $out ]] || fail "export printed: $out"
grep -q '^        "Type": "\*vumo.Container",$' "$work/export.out" || fail "export wrote: $(cat "$work/export.out")"
grep -q '"Text": "Hello Tarvex!",$' "$work/export.out" || fail "export wrote: $(cat "$work/export.out")"

# A new project, whose go.mod only requires the toolkit, tidies, builds and
# runs through the file proxy. A module cache of its own keeps an older
# packing of the same version from being reused.
project=$work/My_App
modcache=$work/proxy-modcache
[[ -d $modcache ]] && chmod -R u+w "$modcache"
rm -rf "$project" "$modcache"
"$newproject" "$work" My_App || fail "newproject failed"
grep -qx "require $module $version" "$project/go.mod" || fail "the new project's go.mod: $(cat "$project/go.mod")"
(
  cd "$project"
  export GOPROXY=file://$proxy GOMODCACHE=$modcache
  "$go" mod tidy
  grep -q "^$module $version h1:" go.sum || fail "go.sum lacks $module $version"
  "$go" build -o "$bin/project" .
)

# Its run describes its window on one line and exits 0.
out=$("$bin/project")
expected='vumo-stub: window "main" size=200x140 fixed=false fullscreen=false content=*vumo.Container objects=3'
[[ $out == "$expected" ]] || fail "the new project printed: $out"

# With VUMO_STUB_HOLD=1 the run waits after describing its window until it
# receives SIGTERM, then exits 0.
VUMO_STUB_HOLD=1 "$bin/project" > "$work/hold.out" &
pid=$!
for _ in $(seq 600); do
  [[ -s $work/hold.out ]] && break
  sleep 0.1
done
[[ -s $work/hold.out ]] || { kill "$pid"; fail "held run printed nothing"; }
sleep 0.2
kill -0 "$pid" 2>/dev/null || fail "held run did not wait"
kill -TERM "$pid"
wait "$pid" || fail "held run exited with status $?"

echo "vumo-stub: all checks passed"
