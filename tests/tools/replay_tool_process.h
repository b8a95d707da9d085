// The replay tool run as a user runs it: a child process whose standard output
// and error go to files in a test's own folder, read back whole.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace replay_tool {

struct Outcome {
  int exitCode = -1;  // -1 when the tool did not exit by itself
  std::string out, err;
};

// Runs the tool (TOLVANE_REPLAY_TOOL) with the arguments, its output in `folder`.
Outcome Tool(const std::filesystem::path& folder, const std::vector<std::string>& arguments);

// A file's bytes, "" when it cannot be read.
std::string Contents(const std::filesystem::path& path);

}  // namespace replay_tool
