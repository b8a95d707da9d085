// The page's side of the browser backend: the functions of page_library.js,
// which the backend calls to reach the canvas, the cover, the dialog, the
// page's events and its neighbours. C linkage: they are JavaScript.
#pragma once

#include <cstdint>

extern "C" {

// What the page tells the program, one event at a time.
enum PageEventKind : int {
  PageEventNone = 0,
  PagePenDown = 1,   // x, y: picture pixels
  PagePenUp = 2,     // x, y: picture pixels
  PageHidden = 3,    // another tab or app has the screen
  PageRestore = 4,   // a tap on the cover
  PageKeyDown = 5,   // x: virtual-key code; y: 1 when the key is held and repeating
  PageKeyUp = 6,     // x: virtual-key code
  PageRestoreRequest = 7,  // a second page of the game asks this one back
  // A run link's events, handed to the game ("Play from here") with the
  // meanings the replay tool gives them, so that the game goes where the
  // viewer showed it: the loss of the screen only while the window shows,
  // the restore request of a second start, the close from outside.
  PageRunKillFocus = 8,
  PageRunRestore = 9,
  PageRunClose = 10,
};

// Takes the oldest event waiting, writing its place or key; PageEventNone if none.
int tolvane_page_next_event(int* x, int* y);

// Waits (yielding to the browser) until an event is waiting. Asynchronous.
void tolvane_page_wait_event();

// Waits (yielding to the browser) for that many milliseconds. Asynchronous.
void tolvane_page_sleep(double milliseconds);

// Whether the page is hidden now: its timers are throttled and no one sees it.
int tolvane_page_hidden();

// Whether a run's events are being handed to the game: its pauses are skipped.
int tolvane_page_fast();

// Whether the Control key is held, as the last key event said.
int tolvane_page_control_held();

// Milliseconds from the page's start, with fractions.
double tolvane_page_now();

// The seed the address gives (?seed=N), or -1 when it gives none.
double tolvane_page_seed();

// Milliseconds since 1970: the seed without one in the address.
double tolvane_page_time();

// Puts a 240x320 RGBA picture on the canvas at once; only rows top to
// top + count - 1 differ from the picture before (count 0: none do).
void tolvane_page_present(const std::uint8_t* rgba, int top, int count);

// Shows or takes away the cover that says the game is minimised.
void tolvane_page_cover(int shown);

// Whether another page runs the game now (its lock is held). Asynchronous.
int tolvane_page_find_other();

// Takes the game's lock for this page; 0 if another page holds it. Asynchronous.
int tolvane_page_claim();

// Sends the restore request to the page that runs the game.
int tolvane_page_restore_other();

// Shows a message in the page's dialog and waits for its button. Asynchronous.
int tolvane_page_message_box(const char* text, const char* caption);

// Where the pictures kept beside the module go: the page copies them there
// once fetched, and hands the program no input before (page.js).
void tolvane_page_pictures_room(std::uint8_t* place, int size);
// The program has ended: the end screen, or the note that another page runs it.
void tolvane_page_ended(int exitCode, int otherPage);

// This page runs the game and keeps its record: the page may offer it for
// download, reading it through tolvane_session_record (window.cpp).
void tolvane_page_offer_record();
}
