// libFuzzer target for run links: any bytes at all, read as a link (the text
// a player pastes or opens), as the binary form the page unpacks, and as a
// record. Beyond the sanitizers' watch, each verdict is checked: a refusal
// gives a reason of one line, and whatever is accepted lies on the picture
// and comes back the same through a new link, binary form and record.
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/common/run_link.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

// A reading either gives a run and no reason, or a one-line reason and no run.
void CheckVerdict(const run_link::Reading& reading) {
  if (reading.run) {
    Check(reading.reason.empty());
  } else {
    Check(!reading.reason.empty() && reading.reason.find('\n') == std::string::npos);
  }
}

// An accepted run lies on the picture, and every form of it reads back as it.
void CheckRun(const run_link::Run& run) {
  Check(run.events.size() <= run_link::MaxEvents);
  for (const run_link::Event& event : run.events) {
    Check(event.x >= 0 && event.x < 240 && event.y >= 0 && event.y < 320);
  }
  const run_link::Reading unpacked = run_link::Unpack(run_link::Pack(run));
  Check(unpacked.run && *unpacked.run == run);
  const std::string link = run_link::MakeLink(run, "https://games.example/");
  if (link.size() <= run_link::MaxLinkChars) {
    const run_link::Reading read = run_link::ReadLink(link);
    Check(read.run && *read.run == run);
  }
  const run_link::Reading record = run_link::FromRecordText(run_link::ToRecordText(run));
  Check(record.run && *record.run == run);
}

// The bytes sealed with their own check, so that mutations reach the reader
// of the events behind it rather than stopping at the check.
std::vector<std::uint8_t> Sealed(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> bytes(data, data + size);
  const std::uint32_t check = run_link::Checksum(bytes);
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(check >> (8 * i)));
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const run_link::Reading& reading : {run_link::ReadLink(text), run_link::Unpack({data, size}),
                                           run_link::Unpack(Sealed(data, size)), run_link::FromRecordText(text)}) {
    CheckVerdict(reading);
    if (reading.run) CheckRun(*reading.run);
  }
  return 0;
}
