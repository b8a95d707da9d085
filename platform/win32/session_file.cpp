// The session record's file on Windows: written with WriteFile, one call per
// line and no buffer of our own, so that every input is in the file as soon
// as it happens; cut back with SetEndOfFile. A failure is told in a message
// box, since a window program has no console.
#include "platform/win32/session_file.h"

#include <memory>

#include "platform/common/session_record.h"
#include "platform/win32/backend.h"
#include "platform/win32/device_names.h"

namespace win32 {

namespace {

std::string Utf8(const std::wstring& text) {
  if (text.empty()) return "";
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size, nullptr, nullptr);
  return utf8;
}

std::wstring Wide(const std::string& utf8) {
  if (utf8.empty()) return L"";
  const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring text(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), size);
  return text;
}

// The system's words for an error, without the line break it ends them with.
std::string SystemReason(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
      reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring reason = length > 0 && text != nullptr ? std::wstring(text, length) : L"";
  LocalFree(text);
  while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L'\r' || reason.back() == L'.')) {
    reason.pop_back();
  }
  return reason.empty() ? "error " + std::to_string(error) : Utf8(reason);
}

class FileSink : public session_record::Sink {
 public:
  explicit FileSink(HANDLE file) : file_(file) {}
  FileSink(const FileSink&) = delete;
  FileSink& operator=(const FileSink&) = delete;
  ~FileSink() override { CloseHandle(file_); }

  std::size_t Write(std::string_view bytes, std::string& reason) override {
    std::size_t written = 0;
    while (written < bytes.size()) {
      DWORD wrote = 0;
      const BOOL ok = WriteFile(file_, bytes.data() + written, static_cast<DWORD>(bytes.size() - written), &wrote, nullptr);
      if (!ok || wrote == 0) {
        reason = ok ? "the file took no more" : SystemReason(GetLastError());
        break;
      }
      written += wrote;
    }
    return written;
  }

  bool Truncate(std::size_t length, std::string& reason) override {
    LARGE_INTEGER at{};
    at.QuadPart = static_cast<LONGLONG>(length);
    if (!SetFilePointerEx(file_, at, nullptr, FILE_BEGIN) || !SetEndOfFile(file_)) {
      reason = SystemReason(GetLastError());
      return false;
    }
    return true;
  }

 private:
  HANDLE file_;
};

std::wstring recordPath;
DWORD recordSeed = 0;
std::wstring refusal;  // why the record asked for cannot be made
std::unique_ptr<FileSink> sink;

void ReportInMessageBox(const std::string& line) {
  MessageBoxW(GameWindow(), Wide(line).c_str(), L"Tolvane", MB_OK | MB_ICONWARNING);
}

session_record::Recorder recorder(ReportInMessageBox);

// Opens the file for writing without emptying it, or says why not. A device's
// name is refused before anything is opened (opening a port already acts on
// it). Then the path is looked at as itself, a link not followed
// (FILE_FLAG_OPEN_REPARSE_POINT), and opened for writing: as itself again
// when it is a plain file or does not exist yet, so that a link made in
// between is opened as the link and refused; through the system when it is
// a reparse point that is not a link (a cloud file's placeholder, whose
// filter must see the write), and then only if it is still the file looked at.
std::wstring OpenRegularFile(const std::wstring& path, HANDLE& file) {
  if (NamesADevice(path)) return L"not a regular file (a device)";
  win32_calls::FileFacts looked{};
  bool exists = false;
  const HANDLE probe = win32_calls::OpenPath(path, FILE_READ_ATTRIBUTES, OPEN_EXISTING,
                                             FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS);
  if (probe != INVALID_HANDLE_VALUE) {
    exists = true;
    const bool read = win32_calls::ReadFileFacts(probe, looked);
    const DWORD error = GetLastError();
    CloseHandle(probe);
    if (!read) return Wide(SystemReason(error));
    if (const std::wstring why = RecordRefusalFor(looked); !why.empty()) return why;
  } else if (const DWORD error = GetLastError(); error != ERROR_FILE_NOT_FOUND) {
    return Wide(SystemReason(error));
  }
  const bool throughFilter = exists && (looked.attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  file = win32_calls::OpenPath(path, GENERIC_WRITE, OPEN_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL | (throughFilter ? 0 : FILE_FLAG_OPEN_REPARSE_POINT));
  if (file == INVALID_HANDLE_VALUE) return Wide(SystemReason(GetLastError()));
  win32_calls::FileFacts opened{};
  std::wstring why;
  if (!win32_calls::ReadFileFacts(file, opened)) {
    why = Wide(SystemReason(GetLastError()));
  } else {
    why = RecordRefusalFor(opened);
    const bool sameFile = opened.volume == looked.volume && opened.index == looked.index;
    if (why.empty() && exists && !sameFile) why = L"the file changed while it was being opened";
  }
  if (!why.empty()) {
    CloseHandle(file);
    file = INVALID_HANDLE_VALUE;
  }
  return why;
}

}  // namespace

std::wstring RecordRefusalFor(const win32_calls::FileFacts& facts) {
  if (facts.type != FILE_TYPE_DISK) return L"not a regular file (a device or a pipe)";
  if (facts.attributes & FILE_ATTRIBUTE_DIRECTORY) return L"not a regular file (a folder)";
  if (facts.attributes & FILE_ATTRIBUTE_DEVICE) return L"not a regular file (a device)";
  if ((facts.attributes & FILE_ATTRIBUTE_REPARSE_POINT) && IsReparseTagNameSurrogate(facts.reparseTag)) {
    return L"not a regular file (a link)";
  }
  return L"";
}

void PrepareRecord(const std::wstring& path, DWORD seed) {
  StopRecord();
  recordPath = path;
  recordSeed = seed;
  refusal.clear();
}

std::wstring StartRecord() {
  if (recordPath.empty() || sink != nullptr || !refusal.empty()) return refusal;
  HANDLE file = INVALID_HANDLE_VALUE;
  const std::wstring why = OpenRegularFile(recordPath, file);
  if (!why.empty()) {
    refusal = L"Cannot record to " + recordPath + L": " + why;
    return refusal;
  }
  sink = std::make_unique<FileSink>(file);
  recorder.Start(*sink, Utf8(recordPath), recordSeed);  // a failure here is reported as any later one
  return L"";
}

std::wstring RecordRefusal() { return refusal; }

void RecordInput(UINT message, LPARAM lParam) { recorder.Input(message, lParam); }

void StopRecord() {
  recorder.Stop();
  sink.reset();
}

}  // namespace win32
