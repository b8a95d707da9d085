// Runs as links: records, the binary form and whole links give back the very
// run they were made from, and every kind of bad link is refused in one line.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/common/run_link.h"

namespace {

using run_link::Event;
using run_link::Kind;
using Played = run_link::Run;  // (gtest names its own Test::Run)

// A session as the desktop records it: the seed, taps as down and up at one
// place, a minimise and its restore, a drag that lifts elsewhere, the close.
const char* const RecordedSession =
    "# seed 20261215\n"
    "down 50 250\nup 50 250\n"
    "down 110 70\nup 110 70\n"
    "killfocus\nrestore\n"
    "down 0 0\nup 239 319\n"
    "tap 230 305\n"
    "down 12 300\nup 12 300\n"
    "close\n";

Played Read(const std::string& text) {
  const run_link::Reading reading = run_link::FromRecordText(text);
  EXPECT_TRUE(reading.run) << reading.reason;
  return reading.run.value_or(Played{});
}

// A run of many taps over the board, with a minimise now and then.
Played LongSession() {
  Played run{4294967295u, {}};
  for (int i = 0; i < 1000; ++i) {
    const int x = (i * 37) % 12 * 20 + 3 + i % 13;
    const int y = (i * 53) % 12 * 20 + 4 + i % 11;
    run.events.push_back({Kind::Down, x, y});
    run.events.push_back({Kind::Up, x, y});
    if (i % 97 == 0) {
      run.events.push_back({Kind::KillFocus, 0, 0});
      run.events.push_back({Kind::Restore, 0, 0});
    }
  }
  return run;
}

TEST(RunLink, RecordTextReadsEveryEventAndWritesItBack) {
  const Played run = Read(RecordedSession);
  EXPECT_EQ(run.seed, 20261215u);
  ASSERT_EQ(run.events.size(), 12u);
  EXPECT_EQ(run.events[0], (Event{Kind::Down, 50, 250}));
  EXPECT_EQ(run.events[4], (Event{Kind::KillFocus, 0, 0}));
  EXPECT_EQ(run.events[7], (Event{Kind::Up, 239, 319}));
  EXPECT_EQ(run.events[8], (Event{Kind::Tap, 230, 305}));
  EXPECT_EQ(run.events[11], (Event{Kind::Close, 0, 0}));
  EXPECT_EQ(run_link::ToRecordText(run), RecordedSession);
}

TEST(RunLink, RecordTextNamesTheBadLineOrTheMissingSeed) {
  EXPECT_EQ(run_link::FromRecordText("# seed 1\ntap 1 2\nup 1 320\n").reason,
            "line 3: Y must be a whole number from 0 to 319");
  EXPECT_EQ(run_link::FromRecordText("tap 1 2\n").reason, "the record does not start with a line '# seed S'");
  EXPECT_EQ(run_link::FromRecordText("# seed 4294967296\n").reason,
            "the record does not start with a line '# seed S'");
  const run_link::RecordLines lines = run_link::ReadRecordLines("# seed 7\r\n\n# note\ntap 1 2\r\nclose");
  EXPECT_EQ(lines.seed, 7u);
  EXPECT_EQ(lines.lines, (std::vector<int>{4, 5}));
}

TEST(RunLink, RoundTripsThroughTheBinaryFormAndTheLink) {
  for (const Played& run : {Read(RecordedSession), Played{0, {}}, Played{1, {{Kind::Up, 5, 6}, {Kind::Down, 7, 256}}},
                         LongSession()}) {
    const run_link::Reading unpacked = run_link::Unpack(run_link::Pack(run));
    ASSERT_TRUE(unpacked.run) << unpacked.reason;
    EXPECT_EQ(*unpacked.run, run);

    const std::string link = run_link::MakeLink(run);
    EXPECT_TRUE(link.starts_with("#run=")) << link;
    const run_link::Reading read = run_link::ReadLink(link);
    ASSERT_TRUE(read.run) << read.reason;
    EXPECT_EQ(*read.run, run);
    EXPECT_EQ(run_link::ToRecordText(*read.run), run_link::ToRecordText(run));
  }
}

TEST(RunLink, ReadsAWholeAddressAFragmentOrThePayloadAlone) {
  const Played run = Read(RecordedSession);
  const std::string address = run_link::MakeLink(run, "https://games.example/tolvane/");
  const std::string payload = address.substr(address.find("#run=") + 5);
  EXPECT_TRUE(run_link::LooksLikeLink(address));
  EXPECT_FALSE(run_link::LooksLikeLink(RecordedSession));
  for (const std::string& link : {address, "#run=" + payload, payload, "  " + address + "\r\n"}) {
    const run_link::Reading reading = run_link::ReadLink(link);
    ASSERT_TRUE(reading.run) << link << ": " << reading.reason;
    EXPECT_EQ(*reading.run, run);
  }
}

TEST(RunLink, Base64UrlIsTheUnpaddedUrlAlphabetAndNothingElse) {
  const std::vector<std::uint8_t> bytes = {0xFB, 0xFF, 0xBF, 0x00, 0x10};
  EXPECT_EQ(run_link::ToBase64Url(bytes), "-_-_ABA");
  EXPECT_EQ(run_link::FromBase64Url("-_-_ABA"), bytes);
  EXPECT_EQ(run_link::FromBase64Url(""), std::vector<std::uint8_t>{});
  for (const char* bad : {"-_-_ABA=", "-_+/ABA", "A", "-_-_ABB", "AB"}) {
    EXPECT_FALSE(run_link::FromBase64Url(bad)) << bad;
  }
}

// The packed form of a short run, for damaging by hand: each case changes it,
// then mends the check, so that what is refused is the change itself.
std::vector<std::uint8_t> Sealed(std::vector<std::uint8_t> bytes) {
  if (bytes.size() < 4) return bytes;
  bytes.erase(bytes.end() - 4, bytes.end());
  const std::uint32_t check = run_link::Checksum(bytes);
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(check >> (8 * i)));
  return bytes;
}

TEST(RunLink, UnpackRefusesEachKindOfBadBinaryForm) {
  const std::vector<std::uint8_t> good =
      run_link::Pack(Played{9, {{Kind::Down, 10, 20}, {Kind::Up, 10, 20}, {Kind::Close, 0, 0}}});
  // versions, seed 9, 3 events, down 10 20, up where down, close, check
  ASSERT_EQ(good.size(), 2u + 1 + 1 + 3 + 1 + 1 + 4);
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    std::string reason;
  };
  const auto with = [&good](std::size_t at, std::uint8_t value) {
    std::vector<std::uint8_t> bytes = good;
    bytes[at] = value;
    return bytes;
  };
  auto sealedPlus = [&good](std::vector<std::uint8_t> extra, std::uint8_t count) {
    std::vector<std::uint8_t> bytes = {1, 1, 9, count};
    bytes.insert(bytes.end(), good.begin() + 4, good.end() - 4);
    bytes.insert(bytes.end(), extra.begin(), extra.end());
    bytes.insert(bytes.end(), 4, 0);
    return Sealed(bytes);
  };
  const std::vector<Case> cases = {
      {"empty", {}, "the link is cut short"},
      {"cut short", std::vector<std::uint8_t>(good.begin(), good.end() - 1), "the link is cut short"},
      {"cut in the events", std::vector<std::uint8_t>(good.begin(), good.begin() + 9), "the link is cut short"},
      {"newer format", with(0, 2), "the link is for a newer version of Tolvane (format 2)"},
      {"format 0", with(0, 0), "the link's format (0) is not one Tolvane ever wrote"},
      {"other rules", with(1, 3), "the link's run was played under other rules (rule version 3)"},
      {"changed byte", with(5, 11), "the link is damaged: its check does not match its contents"},
      {"more events than counted", sealedPlus({0x06}, 3), "the link holds more than the 3 events it counts"},
      {"fewer events than counted", Sealed(with(3, 4)), "the link is cut short"},
      {"x off the picture", Sealed(with(5, 240)), "the link's event 1 lies off the picture (240, 20)"},
      {"y off the picture", Sealed({1, 1, 9, 1, 0x08, 10, 100, 0, 0, 0, 0}),
       "the link's event 1 lies off the picture (10, 356)"},
      {"y far off", sealedPlus({0x0B, 0x05, 0xFF}, 4), "the link's event 4 lies off the picture (5, 511)"},
      {"unknown kind", Sealed(with(8, 7)), "the link's event 3 is of no kind Tolvane knows (code 7)"},
      {"stray bits", Sealed(with(8, 0x16)), "the link's event 3 is of no kind Tolvane knows (code 22)"},
      {"up with no down", Sealed(with(4, 2)), "the link's event 1 lifts the pen where it never went down"},
      {"too many events", Sealed({1, 1, 9, 0xC1, 0x9A, 0x0C, 0, 0, 0, 0}), "the link counts 200001 events, more than 200000"},
      {"seed past 32 bits", Sealed({1, 1, 0xFF, 0xFF, 0xFF, 0xFF, 0x1F, 0, 0, 0, 0, 0}),
       "the link's seed is not a 32-bit number"},
  };
  for (const Case& c : cases) {
    const run_link::Reading reading = run_link::Unpack(c.bytes);
    EXPECT_FALSE(reading.run) << c.what;
    EXPECT_EQ(reading.reason, c.reason) << c.what;
  }
}

// Bytes deflated as a link's payload is, whatever they hold.
std::vector<std::uint8_t> RawDeflate(const std::vector<std::uint8_t>& bytes) {
  z_stream stream{};
  EXPECT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY), Z_OK);
  std::vector<std::uint8_t> out(deflateBound(&stream, static_cast<uLong>(bytes.size())));
  stream.next_in = const_cast<Bytef*>(bytes.data());
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

TEST(RunLink, ReadLinkRefusesEachKindOfBadLinkInOneLine) {
  const std::string link = run_link::MakeLink(LongSession());
  const std::string payload = link.substr(5);
  // A run of many events still reads: the bound is far past any real one.
  const Played many{0, std::vector<Event>(run_link::MaxEvents, Event{Kind::Close, 0, 0})};
  ASSERT_EQ(run_link::ReadLink(run_link::MakeLink(many)).run, many);
  std::string changed = link;
  changed[link.size() / 2] = changed[link.size() / 2] == 'A' ? 'B' : 'A';
  struct Case {
    const char* what;
    std::string link;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"cut short", link.substr(0, link.size() - 8), "the link is cut short"},
      {"cut to one character of a group", link.substr(0, 5 + (payload.size() / 4 - 1) * 4 + 1), "the link is cut short"},
      {"no payload", "https://games.example/#run=", "the link holds no run after #run="},
      {"a character not base64url", "#run=" + payload.substr(0, 12) + "+" + payload.substr(13),
       "the link holds a character that is not base64url at 18"},
      {"over 64 KB", "#run=" + std::string(64 * 1024, 'A'), "the link is longer than 64 KB"},
      {"not deflate", "#run=____", "the link is damaged: its payload is not deflate data"},
      {"inflates past the bound", "#run=" + run_link::ToBase64Url(RawDeflate(std::vector<std::uint8_t>(2u << 20, 1))),
       "the link's payload inflates past 1 MiB"},
      {"goes on past its end", link + "AAAA", "the link is damaged: it goes on past its payload's end"},
  };
  for (const Case& c : cases) {
    const run_link::Reading reading = run_link::ReadLink(c.link);
    EXPECT_FALSE(reading.run) << c.what;
    EXPECT_EQ(reading.reason, c.reason) << c.what;
  }
  // A changed character is caught, whatever deflate makes of it.
  const run_link::Reading damaged = run_link::ReadLink(changed);
  EXPECT_FALSE(damaged.run);
  EXPECT_EQ(damaged.reason.find('\n'), std::string::npos);
  EXPECT_FALSE(damaged.reason.empty());
}

// docs/run-link.md's worked example: the record, its bytes and its link,
// the three text blocks of its section, are what the module makes.
TEST(RunLink, TheDocumentsExampleHolds) {
  std::ifstream file(TOLVANE_RUN_LINK_DOC);
  std::ostringstream contents;
  contents << file.rdbuf();
  const std::string doc = contents.str();
  std::vector<std::string> blocks;
  const std::string fence = "```text\n";
  for (std::size_t at = doc.find(fence, doc.find("## A worked example")); at != std::string::npos;
       at = doc.find(fence, at)) {
    at += fence.size();
    const std::size_t end = doc.find("```", at);
    blocks.push_back(doc.substr(at, end - at));
    at = end + 3;
  }
  ASSERT_EQ(blocks.size(), 3u) << "the example's record, bytes and link";
  const Played run = Read(blocks[0]);
  std::string hex;
  for (const std::uint8_t byte : run_link::Pack(run)) {
    char two[4];
    std::snprintf(two, sizeof two, "%02x ", byte);
    hex += two;
  }
  hex.back() = '\n';
  EXPECT_EQ(hex, blocks[1]);
  EXPECT_EQ(run_link::MakeLink(run) + "\n", blocks[2]);
}

}  // namespace
