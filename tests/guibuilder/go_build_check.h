#pragma once

// Builds generated Go files against the stand-in toolkit module, offline, as
// one module: a go.mod with a replace directive to the stub, the files, and a
// main.go that calls each file's constructor and makeUI.

#include <QString>
#include <map>
#include <string>
#include <vector>

namespace tarvex::guibuilder::test {

struct GoBuildResult {
  bool ok = false;
  std::string step;    // the step that failed: "vet", "build" or "run"
  std::string output;  // the toolchain's or program's output

  // With encodeObjects: the program's output split at its "=== <file name>"
  // lines, the text under each by its file name.
  std::map<std::string, std::string> sections() const;
};

class GoBuildCheck {
 public:
  // Adds a generated file (package main) whose struct the constructor
  // `constructor` makes ("newGUI", "newSettingsGUI"). File names must be unique.
  void add(std::string fileName, std::string code, std::string constructor);

  // Writes the module into a fresh folder under the build tree, runs
  // go vet and go build, then the program, which calls every makeUI.
  GoBuildResult run() const;

  std::size_t size() const { return files_.size(); }

  // The program writes each makeUI tree in the object format with the stand-in
  // GUI builder's EncodeObject, each after a line "=== <file name>" and
  // followed by a line feed, instead of its type. The metadata is what the
  // constructed value's metadata() method gives after makeUI, if it has one.
  bool encodeObjects = false;

 private:
  struct File {
    std::string name, code, constructor;
  };
  std::vector<File> files_;
};

}  // namespace tarvex::guibuilder::test
