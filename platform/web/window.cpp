// The browser backend's real window under the shared window calls
// (common/window_calls.cpp): the page's canvas and its cover, the page's
// event queue as the wait, and a lock held by the running page as the
// single-instance guard.
#include <emscripten.h>

#include <cstdint>
#include <vector>

#include "platform/common/run_link.h"

#include "platform/common/window_hooks.h"
#include "platform/web/page.h"
#include "platform/web/backend.h"

namespace web {

WebState state;

}  // namespace web

// The session record so far, for the page's "Save a record": the replay
// script as text, valid until the next event.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tolvane_session_record() {
  return web::state.recordText.Text().c_str();
}

// The session record packed for a run link ("Share this run"): its length,
// then its bytes through tolvane_session_packed, valid until the next pack.
// -1 if the record cannot be read back (it never should be).
namespace {
std::vector<std::uint8_t> packed;
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE int tolvane_session_pack() {
  const run_link::Reading reading = run_link::FromRecordText(web::state.recordText.Text());
  if (!reading.run) return -1;
  packed = run_link::Pack(*reading.run);
  return static_cast<int>(packed.size());
}

extern "C" EMSCRIPTEN_KEEPALIVE const std::uint8_t* tolvane_session_packed() { return packed.data(); }

window_record::Record& window_record::Current() { return web::state; }

using web::state;

namespace window_hooks {

// The canvas is the page's from the start; the window is the right to draw
// on it, which one page at a time holds. A page that loses the race for the
// lock to a page started at the same moment sends that page the restore request.
bool OpenWindow(const std::wstring&) {
  if (tolvane_page_claim() != 0) {
    // This page runs the game: its record begins, with the seed that start-up
    // has just read (the tick count's first reading).
    state.record.Start(state.recordText, "the page's record", web::SessionSeed());
    state.inputRecord = &state.record;  // the shared window side records each input
    tolvane_page_offer_record();
    return true;
  }
  state.restoredOther = tolvane_page_restore_other() != 0;
  return false;
}

// The canvas is always on the page; showing takes the cover away.
void ShowRealWindow() { tolvane_page_cover(0); }

// A page cannot minimise itself: it covers the game instead, and the cover
// stays until it is tapped (the restore request).
void MinimiseRealWindow() { tolvane_page_cover(1); }

void RestoreRealWindow() { tolvane_page_cover(0); }

// A page cannot bring its own tab to the front.
void RaiseRealWindow() {}

bool FindOtherInstance(LPCWSTR) { return tolvane_page_find_other() != 0; }

bool RestoreOtherInstance() {
  state.restoredOther = tolvane_page_restore_other() != 0;
  return state.restoredOther;
}

// The program has one thread in the browser: a post goes straight on the queue.
bool PostFromAnyThread(UINT message, WPARAM wParam, LPARAM lParam) {
  window_record::Queue(message, wParam, lParam);
  return true;
}

void PollEvents() { web::TakePageEvents(); }

bool WaitForEvents() {
  tolvane_page_wait_event();
  web::TakePageEvents();
  return true;
}

KeyModifiers HeldModifiers(const MSG&) { return {tolvane_page_control_held() != 0, false, false}; }

}  // namespace window_hooks
