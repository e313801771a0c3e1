/*
 * Checks that goOS() and goArch() join into the same "GOOS/GOARCH" string the Go toolchain reports
 * on this machine; one empty input is enough because convert ignores it.
 */
#include "gocompat/go_platform.h"

#include <gtest/gtest.h>

#include "go_oracle.h"

namespace tarvex::gocompat {
namespace {

TEST(GoPlatform, NamesTheTargetAsTheGoToolchainDoes) {
  const auto report = test::compareWithGo(R"(
func convert(in string) string { return runtime.GOOS + "/" + runtime.GOARCH }
)",
                                          {""},
                                          [](const std::string &) {
                                            return std::string(goOS()) + "/" + std::string(goArch());
                                          },
                                          {"\"runtime\""});
  EXPECT_TRUE(report.empty()) << report;
}

}  // namespace
}  // namespace tarvex::gocompat
