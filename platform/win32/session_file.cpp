// The session record's file on Windows: written with WriteFile, one call per
// line and no buffer of our own, so that every input is in the file as soon
// as it happens; cut back with SetEndOfFile. A failure is told in a message
// box, since a window program has no console.
#include "platform/win32/session_file.h"

#include <memory>

#include "platform/common/session_record.h"
#include "platform/win32/backend.h"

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

std::wstring NotRegular(DWORD attributes) {
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return L"not a regular file (a link)";
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return L"not a regular file (a folder)";
  if (attributes & FILE_ATTRIBUTE_DEVICE) return L"not a regular file (a device)";
  return L"";
}

// Opens the file for writing without emptying it, or says why not. The path is
// looked at first, so that a device or a pipe is not even opened; a link is
// opened as itself (FILE_FLAG_OPEN_REPARSE_POINT), never followed, and what
// was opened is checked again, in case the path changed in between.
std::wstring OpenRegularFile(const std::wstring& path, HANDLE& file) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && !NotRegular(attributes).empty()) return NotRegular(attributes);
  file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                     FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) return Wide(SystemReason(GetLastError()));
  BY_HANDLE_FILE_INFORMATION information{};
  std::wstring why;
  if (GetFileType(file) != FILE_TYPE_DISK) {
    why = L"not a regular file (a device or a pipe)";
  } else if (!GetFileInformationByHandle(file, &information)) {
    why = Wide(SystemReason(GetLastError()));
  } else {
    why = NotRegular(information.dwFileAttributes);
  }
  if (!why.empty()) {
    CloseHandle(file);
    file = INVALID_HANDLE_VALUE;
  }
  return why;
}

}  // namespace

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
