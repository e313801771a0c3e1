#pragma once

// Batch differential testing against the Go toolchain: one `go run` maps a
// whole list of inputs through a Go function.

#include <string>
#include <vector>

namespace tarvex::gocompat::test {

struct OracleRun {
  bool ok = false;
  std::string error;                 // build or run failure (compiler output)
  std::vector<std::string> outputs;  // one per input, same order
};

// `convertFunc` is Go source defining `func convert(in string) string`;
// `imports` lists extra packages it uses (quoted paths, e.g. "\"strconv\"").
// Inputs and outputs travel hex-encoded, so any bytes are fine.
OracleRun runOracle(const std::string &convertFunc, const std::vector<std::string> &inputs,
                    const std::vector<std::string> &imports = {});

// Quoted, printable form of a byte string for failure messages.
std::string show(const std::string &s);

}  // namespace tarvex::gocompat::test

#include <functional>

namespace tarvex::gocompat::test {

// Runs the oracle and compares each output with `mine(input)`. Gives a
// description of the first mismatches (at most `maxReported`), empty when all agree.
std::string compareWithGo(const std::string &convertFunc, const std::vector<std::string> &inputs,
                          const std::function<std::string(const std::string &)> &mine,
                          const std::vector<std::string> &imports = {}, std::size_t maxReported = 10);

}  // namespace tarvex::gocompat::test
