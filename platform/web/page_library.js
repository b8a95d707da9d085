// The browser backend's reach into the page (linked with --js-library): each
// function the backend declares in page.h, passed on to the page's own code
// (site/page.js, which sets up TolvanePage before the program loads). The
// waits hand control back to the browser through Asyncify and resume the
// program when their promise or callback completes.
mergeInto(LibraryManager.library, {
  tolvane_page_next_event: function (x, y) {
    var event = TolvanePage.nextEvent();
    if (!event) return 0;
    HEAP32[x >> 2] = event.x | 0;
    HEAP32[y >> 2] = event.y | 0;
    return event.kind;
  },

  tolvane_page_wait_event__deps: ['$Asyncify'],
  tolvane_page_wait_event: function () {
    return Asyncify.handleSleep(function (wakeUp) {
      TolvanePage.whenEvent(function () { wakeUp(0); });
    });
  },

  tolvane_page_sleep__deps: ['$Asyncify'],
  tolvane_page_sleep: function (milliseconds) {
    return Asyncify.handleSleep(function (wakeUp) {
      TolvanePage.sleep(milliseconds, function () { wakeUp(0); });
    });
  },

  tolvane_page_hidden: function () { return document.hidden ? 1 : 0; },
  tolvane_page_fast: function () { return TolvanePage.fast() ? 1 : 0; },
  tolvane_page_control_held: function () { return TolvanePage.controlHeld() ? 1 : 0; },
  tolvane_page_now: function () { return performance.now(); },
  tolvane_page_seed: function () { return TolvanePage.seed(); },
  tolvane_page_time: function () { return Date.now(); },

  tolvane_page_present: function (rgba, top, count) {
    TolvanePage.present(HEAPU8.subarray(rgba, rgba + 240 * 320 * 4), top, count);
  },

  tolvane_page_cover: function (shown) { TolvanePage.cover(shown !== 0); },

  tolvane_page_find_other__deps: ['$Asyncify'],
  tolvane_page_find_other: function () {
    return Asyncify.handleSleep(function (wakeUp) {
      TolvanePage.findOther().then(function (found) { wakeUp(found ? 1 : 0); });
    });
  },

  tolvane_page_claim__deps: ['$Asyncify'],
  tolvane_page_claim: function () {
    return Asyncify.handleSleep(function (wakeUp) {
      TolvanePage.claim().then(function (claimed) { wakeUp(claimed ? 1 : 0); });
    });
  },

  tolvane_page_restore_other: function () { return TolvanePage.restoreOther() ? 1 : 0; },

  tolvane_page_message_box__deps: ['$Asyncify'],
  tolvane_page_message_box: function (text, caption) {
    var message = UTF8ToString(text);
    var title = UTF8ToString(caption);
    return Asyncify.handleSleep(function (wakeUp) {
      TolvanePage.messageBox(message, title).then(function () { wakeUp(1); });
    });
  },

  tolvane_page_pictures_room: function (place, size) {
    TolvanePage.takePictures(HEAPU8.subarray(place, place + size));
  },

  tolvane_page_ended: function (exitCode, otherPage) { TolvanePage.ended(exitCode, otherPage !== 0); },

  tolvane_page_offer_record: function () {
    if (!TolvanePage.offerRecord) return;
    TolvanePage.offerRecord(function () { return UTF8ToString(_tolvane_session_record()); }, function () {
      // The record packed for a run link (run_link.h), or null if it cannot be.
      var length = _tolvane_session_pack();
      if (length < 0) return null;
      var start = _tolvane_session_packed();
      return HEAPU8.slice(start, start + length);
    });
  },
});
