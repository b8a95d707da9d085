// The desktop's session record: where and when it starts, and the inputs the
// backend itself records. The file is the POSIX one (common/session_file_posix.h),
// the rules of the record the shared recorder's.
#include "platform/sdl/session_record.h"

#include <memory>

#include "platform/common/session_file_posix.h"
#include "platform/common/session_record.h"
#include "platform/common/window_record.h"

namespace sdl {

namespace {

std::string recordPath;
DWORD recordSeed = 0;
bool refused = false;
std::unique_ptr<session_record::Sink> sink;
session_record::Recorder recorder;

}  // namespace

void PrepareRecord(const std::string& path, DWORD seed) {
  StopRecord();
  recordPath = path;
  recordSeed = seed;
  refused = false;
}

std::string StartRecord() {
  if (recordPath.empty() || sink != nullptr) return "";
  std::string why;
  sink = session_file::Open(recordPath, why);
  if (sink == nullptr) {
    refused = true;
    return "tolvane: cannot record to " + recordPath + ": " + why;
  }
  recorder.Start(*sink, recordPath, recordSeed);  // a failure here is reported as any later one
  window_record::Current().inputRecord = &recorder;  // the shared window side records each input
  return "";
}

bool RecordRefused() { return refused; }

void RecordInput(UINT message, LPARAM lParam) { recorder.Input(message, lParam); }

void StopRecord() {
  recorder.Stop();
  sink.reset();
}

}  // namespace sdl
