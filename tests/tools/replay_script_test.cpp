// Reading replay scripts: the events, and each kind of malformed line.
#include <gtest/gtest.h>

#include <ios>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>

#include "tools/replay/script.h"

namespace {

replay::Script Parse(const std::string& text) {
  std::istringstream input(text);
  return replay::ParseScript(input);
}

TEST(ReplayScript, ReadsEveryEventAndSkipsBlankAndCommentLines) {
  const replay::Script script =
      Parse("# a comment\n\ndown 0 0\r\n  up 239 319\ntap 10 20\n\t# indented comment\nkillfocus\nrestore\nclose\n");
  ASSERT_EQ(script.errorLine, 0) << script.error;
  ASSERT_EQ(script.events.size(), 6u);
  EXPECT_EQ(script.events[0].kind, replay::EventKind::Down);
  EXPECT_EQ(script.events[1].kind, replay::EventKind::Up);
  EXPECT_EQ(script.events[1].x, 239);
  EXPECT_EQ(script.events[1].y, 319);
  EXPECT_EQ(script.events[2].kind, replay::EventKind::Tap);
  EXPECT_EQ(script.events[2].line, 5);
  EXPECT_EQ(script.events[3].kind, replay::EventKind::KillFocus);
  EXPECT_EQ(script.events[4].kind, replay::EventKind::Restore);
  EXPECT_EQ(script.events[5].kind, replay::EventKind::Close);
}

TEST(ReplayScript, ReportsTheFirstMalformedLineAndKeepsNoEvents) {
  struct Case {
    const char* line;
    const char* error;
  };
  for (const Case& c : {Case{"jump 1 2", "unknown event 'jump'"},
                        Case{"tap 1", "tap takes two arguments, X and Y"},
                        Case{"tap 1 2 3", "tap takes two arguments, X and Y"},
                        Case{"down x 2", "X must be a whole number from 0 to 239"},
                        Case{"down 240 2", "X must be a whole number from 0 to 239"},
                        Case{"up -1 2", "X must be a whole number from 0 to 239"},
                        Case{"up 1 320", "Y must be a whole number from 0 to 319"},
                        Case{"up 1 2.5", "Y must be a whole number from 0 to 319"},
                        Case{"close now", "close takes no arguments"},
                        Case{"TAP 1 2", "unknown event 'TAP'"}}) {
    const replay::Script script = Parse(std::string("tap 5 5\n\n") + c.line + "\ntap 1 1\nbad line\n");
    EXPECT_EQ(script.errorLine, 3) << c.line;
    EXPECT_EQ(script.error, c.error) << c.line;
    EXPECT_TRUE(script.events.empty()) << "nothing runs from a malformed script";
  }
}

// A stream that gives its text, then fails as a disk or a connection can.
class FailingAfter : public std::streambuf {
 public:
  explicit FailingAfter(std::string text) : text_(std::move(text)) { setg(text_.data(), text_.data(), text_.data() + text_.size()); }

 protected:
  int_type underflow() override { throw std::ios_base::failure("read error"); }

 private:
  std::string text_;
};

TEST(ReplayScript, AStreamThatFailsBeforeItsEndGivesNoEvents) {
  FailingAfter failing("tap 50 250\ntap 1 1\n");
  std::istream input(&failing);
  const replay::Script script = replay::ParseScript(input);
  EXPECT_TRUE(script.events.empty());
  EXPECT_EQ(script.errorLine, 0);
  EXPECT_FALSE(script.error.empty());
}

}  // namespace
