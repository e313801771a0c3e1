/*
 * Runs one Go program over a batch of inputs and compares its outputs with a C++ function.
 * runOracle wraps the caller's convert function in a main that reads one hex line per input from
 * stdin and writes one hex line per result, so arbitrary bytes survive the pipe. It then decodes
 * the lines and checks their count. compareWithGo calls runOracle, applies the local function to
 * each input and reports differences, rendering bytes with show.
 */
#include "go_oracle.h"

#include "test_support.h"

namespace tarvex::gocompat::test {
namespace {

constexpr char kHex[] = "0123456789abcdef";

std::string toHex(const std::string &s) {
  std::string out;
  out.reserve(s.size() * 2);
  for (unsigned char c : s) {
    out.push_back(kHex[c >> 4]);
    out.push_back(kHex[c & 0xF]);
  }
  return out;
}

// Accepts only lowercase digits, which is what hex.EncodeToString writes; any other character
// gives -1.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Fails on odd length or a non-hex digit. An empty line decodes to an empty string, so an empty Go
// result still counts as one output.
bool fromHex(const std::string &s, std::string &out) {
  if (s.size() % 2) return false;
  out.clear();
  for (std::size_t i = 0; i < s.size(); i += 2) {
    const int hi = hexValue(s[i]), lo = hexValue(s[i + 1]);
    if (hi < 0 || lo < 0) return false;
    out.push_back(static_cast<char>(hi * 16 + lo));
  }
  return true;
}

}  // namespace

OracleRun runOracle(const std::string &convertFunc, const std::vector<std::string> &inputs,
                    const std::vector<std::string> &imports) {
  // bufio, encoding/hex and os are always imported here, so callers list only the packages their
  // convert uses; Go rejects a package imported twice.
  std::string src = "package main\n\nimport (\n\t\"bufio\"\n\t\"encoding/hex\"\n\t\"os\"\n";
  for (const auto &imp : imports) src += "\t" + imp + "\n";
  src +=
      ")\n\n" + convertFunc +
      "\n\nfunc main() {\n"
      "\tsc := bufio.NewScanner(os.Stdin)\n"
      "\tsc.Buffer(make([]byte, 1<<20), 1<<28)\n"
      "\tw := bufio.NewWriter(os.Stdout)\n"
      "\tdefer w.Flush()\n"
      "\tfor sc.Scan() {\n"
      "\t\tb, err := hex.DecodeString(sc.Text())\n"
      "\t\tif err != nil {\n\t\t\tpanic(err)\n\t\t}\n"
      "\t\tw.WriteString(hex.EncodeToString([]byte(convert(string(b)))))\n"
      "\t\tw.WriteByte('\\n')\n"
      "\t}\n"
      "}\n";
  std::string input;
  for (const auto &in : inputs) {
    input += toHex(in);
    input.push_back('\n');
  }
  const tarvex::test::GoRun run =
      tarvex::test::runGo(QByteArray::fromStdString(src), QByteArray::fromStdString(input));
  OracleRun result;
  if (!run.ok) {
    result.error = run.err.toStdString();
    if (result.error.empty()) result.error = "go run failed";
    return result;
  }
  const std::string out = run.out.toStdString();
  std::size_t pos = 0;
  // Splits the output on newlines. The final newline leaves pos at out.size() and ends the loop,
  // so no empty trailing entry is added.
  while (pos < out.size()) {
    const std::size_t nl = out.find('\n', pos);
    const std::string line = out.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
    std::string decoded;
    if (!fromHex(line, decoded)) {
      result.error = "bad oracle output line";
      return result;
    }
    result.outputs.push_back(std::move(decoded));
    if (nl == std::string::npos) break;
    pos = nl + 1;
  }
  // Outputs are matched to inputs by position, so any difference in count is treated as a failure
  // instead of being compared.
  if (result.outputs.size() != inputs.size()) {
    result.error = "oracle gave " + std::to_string(result.outputs.size()) + " outputs for " +
                   std::to_string(inputs.size()) + " inputs";
    return result;
  }
  result.ok = true;
  return result;
}

std::string show(const std::string &s) {
  // Shows at most 160 bytes and appends the full length when cut, which keeps failure messages
  // bounded for long inputs.
  constexpr std::size_t kMaxShown = 160;
  std::string out = "\"";
  for (unsigned char c : s.substr(0, kMaxShown)) {
    // Printable ASCII passes through unchanged, while quotes, backslashes and every other byte
    // become \xNN; a tab, for example, becomes \x09.
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
      out.push_back(static_cast<char>(c));
    } else {
      out += "\\x";
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0xF]);
    }
  }
  out += "\"";
  if (s.size() > kMaxShown) out += "... (" + std::to_string(s.size()) + " bytes)";
  return out;
}

}  // namespace tarvex::gocompat::test

namespace tarvex::gocompat::test {

std::string compareWithGo(const std::string &convertFunc, const std::vector<std::string> &inputs,
                          const std::function<std::string(const std::string &)> &mine,
                          const std::vector<std::string> &imports, std::size_t maxReported) {
  const OracleRun run = runOracle(convertFunc, inputs, imports);
  if (!run.ok) return "Go oracle failed: " + run.error;
  std::string report;
  std::size_t mismatches = 0;
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    const std::string got = mine(inputs[i]);
    if (got == run.outputs[i]) continue;
    // Every mismatch is counted, but only the first maxReported are described; the summary line
    // still gives the full total.
    if (++mismatches <= maxReported) {
      report += "input " + show(inputs[i]) + "\n  go:   " + show(run.outputs[i]) + "\n  ours: " + show(got) + "\n";
    }
  }
  if (mismatches) report += std::to_string(mismatches) + " of " + std::to_string(inputs.size()) + " differ\n";
  return report;
}

}  // namespace tarvex::gocompat::test
