// The replay tool's input as the command sees it: a script that cannot be read
// to its end is refused before anything runs, and a hostile line comes back
// only as a short, escaped prefix.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A directory of the test's own, removed with everything in it.
class Scratch {
 public:
  Scratch() : path_(fs::temp_directory_path() / ("replay-input-" + std::to_string(getpid()))) {
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~Scratch() { fs::remove_all(path_); }
  fs::path operator/(const char* name) const { return path_ / name; }

 private:
  fs::path path_;
};

// Standard input for the tool: a socket whose other end the test writes and
// then closes, either cleanly (the end) or with a reset (a read error).
struct Feed {
  std::string bytes;
  bool reset = false;
};

struct ToolRun {
  int exitCode = -1;
  std::string stderrText;
};

// Runs the tool with the arguments, feeding it the bytes on standard input.
ToolRun RunTool(const std::vector<std::string>& arguments, const Feed& feed, const fs::path& stderrFile) {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) return {};
  // Neither end may outlive the exec in the tool but as its standard input
  // (the tests start no other thread that could fork meanwhile).
  for (const int end : ends) fcntl(end, F_SETFD, FD_CLOEXEC);
  // A tool that stops reading early must fail our write, not end this program.
  std::signal(SIGPIPE, SIG_IGN);
  // A close with bytes of its own left unread makes the other end's next read,
  // once what was sent has been taken, fail with a reset.
  if (feed.reset && write(ends[1], "x", 1) != 1) return {};
  const pid_t child = fork();
  if (child == 0) {
    const int err = open(stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (err < 0 || dup2(ends[1], 0) != 0 || dup2(err, 2) != 2) _exit(99);
    std::vector<char*> argv{const_cast<char*>(TOLVANE_REPLAY_TOOL)};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(98);
  }
  close(ends[1]);
  std::size_t sent = 0;
  while (sent < feed.bytes.size()) {
    const ssize_t wrote = send(ends[0], feed.bytes.data() + sent, feed.bytes.size() - sent, 0);
    if (wrote <= 0) break;
    sent += static_cast<std::size_t>(wrote);
  }
  close(ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  std::string printed;
  if (std::FILE* err = std::fopen(stderrFile.c_str(), "rb")) {
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, err)) > 0;) printed.append(buffer, got);
    std::fclose(err);
  }
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, printed};
}

TEST(ReplayInput, AScriptThatCannotBeReadToItsEndRunsNothingAndWritesNothing) {
  const Scratch scratch;
  const std::string state = (scratch / "state.json").string();
  const std::string png = (scratch / "screen.png").string();
  const std::string directory = (scratch / "a-directory").string();
  fs::create_directory(directory);
  struct Case {
    const char* what;
    std::string script;
    Feed input;
    int exitCode;
    const char* stderrHas;
  };
  const Case cases[] = {
      {"a directory", directory, {}, 2, "Is a directory"},
      {"a missing file", (scratch / "missing.txt").string(), {}, 2, "No such file"},
      {"standard input reset after one line", "-", {"tap 50 250\n", true}, 2, "Connection reset"},
      {"standard input reset at once", "-", {"", true}, 2, "Connection reset"},
      {"standard input ended after one line", "-", {"tap 50 250\n", false}, 0, ""},
  };
  for (const Case& c : cases) {
    fs::remove(state);
    fs::remove(png);
    const ToolRun run = RunTool({"--seed", "1", "--script", c.script, "--state", state, "--png", png}, c.input,
                            scratch / "stderr.txt");
    EXPECT_EQ(run.exitCode, c.exitCode) << c.what << ": " << run.stderrText;
    EXPECT_NE(run.stderrText.find(c.stderrHas), std::string::npos) << c.what << ": " << run.stderrText;
    EXPECT_EQ(fs::exists(state), c.exitCode == 0) << c.what;
    EXPECT_EQ(fs::exists(png), c.exitCode == 0) << c.what;
  }
}

TEST(ReplayInput, AHostileLineComesBackAsAShortEscapedPrefix) {
  const Scratch scratch;
  struct Case {
    const char* what;
    std::string line;
    const char* message;
  };
  const Case cases[] = {
      {"a terminal escape", "\x1b[2J\x1b]0;owned\x07", "<stdin>:2: unknown event '\\x1b[2J\\x1b]0;owned\\x07'\n"},
      {"NUL bytes", std::string("ta\0p 1 2", 8), "<stdin>:2: unknown event 'ta\\x00p'\n"},
      {"a backslash and bytes above ASCII", "\\x\xc2\x9b", "<stdin>:2: unknown event '\\\\x\\xc2\\x9b'\n"},
      {"a ten-megabyte word", std::string(10 << 20, 'w'), "<stdin>:2: unknown event 'wwwwwwwwwwwwwwwwwwwwwwww...'\n"},
  };
  for (const Case& c : cases) {
    const ToolRun run = RunTool({"--seed", "1", "--script", "-"}, {"tap 1 1\n" + c.line + "\n", false},
                            scratch / "stderr.txt");
    EXPECT_EQ(run.exitCode, 2) << c.what;
    EXPECT_EQ(run.stderrText, c.message) << c.what;
  }
}

}  // namespace
