#pragma once
#include <optional>
#include <ostream>
#include <string>

#include <CLI/CLI.hpp>

namespace app {

// Every program of the game parses its command line with CLI11 through this one call, so that they
// all answer alike: `--help` prints the usage and ends with status 0; a bad argument prints one line
// naming the program, the option and the value at fault, and ends with status 2.
// Returns the status to exit with, or nothing when the program should go on.
std::optional<int> ParseCommandLine(CLI::App& cli, int argc, const char* const* argv, std::ostream& out,
                                    std::ostream& err);

// A non-negative whole number option (CLI11's own checks accept signs and leading spaces).
CLI::Validator WholeNumber(long long minimum);

}  // namespace app
