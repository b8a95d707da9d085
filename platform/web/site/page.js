// The page around the game: fits the canvas to the viewport by a whole factor,
// turns pointers, keys and visibility into the program's events, and keeps the
// cover, the dialog, the end screen and the one-page-at-a-time guard. The
// program reaches it through TolvanePage (see ../page_library.js).
'use strict';

(function () {
  const Width = 240;
  const Height = 320;
  const Channel = 'tolvane';        // where a second page asks the first to come back
  const LargestSeed = 0xFFFFFFFF;

  // Event kinds, as platform/web/page.h numbers them.
  const PenDown = 1, PenUp = 2, Hidden = 3, Restore = 4, KeyDown = 5, KeyUp = 6, RestoreRequest = 7;
  const RunKillFocus = 8, RunRestore = 9, RunClose = 10;

  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', { alpha: false });
  const coverBox = document.getElementById('cover');
  const dialogBox = document.getElementById('dialog');
  const endBox = document.getElementById('end');
  const noticeBox = document.getElementById('notice');
  const versionNote = document.getElementById('version-note');
  const picture = context.createImageData(Width, Height);
  // A browser may drop a canvas's pixels (its graphics memory reset): the
  // whole of the latest frame goes back once it has the canvas again.
  canvas.addEventListener('contextrestored', function () { context.putImageData(picture, 0, 0); });

  const events = [];
  let waiter = null;   // the program's wait for the next event
  let running = true;  // until the program ends
  let control = false;
  const channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(Channel) : null;

  // A run's events handed to the game ("Play from here", viewer.js): fed one
  // at a time, each once the program has handled everything before it, as
  // the replay tool delivers them, with the program's pauses skipped; the
  // player's own input waits until they are all in.
  let feeding = null;
  let programLoaded = false;  // tolvane.js asked for (startProgram, below)

  // Before the program is started (a run link's viewer), nothing is its input.
  function push(kind, x, y) {
    if (!running || feeding !== null || !programLoaded) return;
    events.push({ kind: kind, x: x || 0, y: y || 0 });
    TolvanePage.lastEventAt = performance.now();
    if (waiter) {
      const wake = waiter;
      waiter = null;
      wake();
    }
  }

  // The picture pixel under a pointer, clamped to the picture.
  function pixelAt(event) {
    const box = canvas.getBoundingClientRect();
    const x = Math.floor((event.clientX - box.left) * Width / box.width);
    const y = Math.floor((event.clientY - box.top) * Height / box.height);
    return [Math.min(Width - 1, Math.max(0, x)), Math.min(Height - 1, Math.max(0, y))];
  }

  // --- The overlays' controls -----------------------------------------------
  // One rule for every control (the cover, the dialog's button, the end
  // screen's buttons, "Save a record"): it acts on the release, over it, of a
  // pointer that went down on it while the overlays stood as they stand at
  // the release. So a press that began before a control appeared (the tap
  // on Minimise that raises the cover, the long press on Yes that ends the
  // program) never activates it, and the click a browser adds after a touch
  // never acts at all: clicks count only from the keyboard, which has no
  // pointer.
  let overlays = 0;        // changes whenever an overlay appears or goes
  const controls = [];     // { element, act }
  const presses = new Map();  // pointerId -> { control, overlays } since its pointerdown

  function show(element, shown) {
    if (element.hidden === !shown) return;
    element.hidden = !shown;
    overlays += 1;
  }

  function controlOf(target) {
    return controls.find(function (entry) { return entry.element.contains(target); }) || null;
  }

  function onControl(element, act) { controls.push({ element: element, act: act }); }

  window.addEventListener('pointerdown', function (event) {
    const primary = event.pointerType !== 'mouse' || event.button === 0;
    presses.set(event.pointerId, { control: primary ? controlOf(event.target) : null, overlays: overlays });
  }, true);
  window.addEventListener('pointerup', function (event) {
    const press = presses.get(event.pointerId);
    presses.delete(event.pointerId);
    if (!press || press.control === null || press.overlays !== overlays) return;
    // A touch stays captured by where it went down: it must also end over the control.
    const under = document.elementFromPoint(event.clientX, event.clientY);
    if (under !== null && press.control.element.contains(under)) press.control.act();
  }, true);
  window.addEventListener('pointercancel', function (event) { presses.delete(event.pointerId); }, true);
  window.addEventListener('click', function (event) {
    const entry = controlOf(event.target);
    if (!entry) return;  // not one of these controls (a link keeps its own way)
    event.preventDefault();
    if (event.detail === 0) entry.act();  // from the keyboard; a pointer's release has acted already
  }, true);
  window.addEventListener('contextmenu', function (event) { event.preventDefault(); });

  // --- The pen ----------------------------------------------------------------
  // The first pointer down on the canvas is the pen until it lifts. A release
  // that never comes (the page hidden mid-press, the capture lost) ends the
  // press where the pointer was last seen, as the desktop sends a button
  // released outside its window, so that later presses are not ignored.
  let pen = null;       // the pointer acting as the pen
  let penAt = [0, 0];   // where it was last seen, in picture pixels

  function penUp() {
    pen = null;
    push(PenUp, penAt[0], penAt[1]);
  }

  canvas.addEventListener('pointerdown', function (event) {
    event.preventDefault();
    if (pen !== null || (event.pointerType === 'mouse' && event.button !== 0)) return;
    pen = event.pointerId;
    try {
      canvas.setPointerCapture(event.pointerId);
    } catch (error) {
      // A pointer the browser no longer tracks: it plays on uncaptured.
    }
    penAt = pixelAt(event);
    show(noticeBox, false);
    document.getElementById('share-note').hidden = true;
    push(PenDown, penAt[0], penAt[1]);
  });
  // Followed wherever it goes: a pointer whose capture was lost may lift
  // elsewhere on the page, which ends the press like a release over the
  // canvas, at the nearest picture pixel.
  window.addEventListener('pointermove', function (event) {
    if (event.pointerId === pen) penAt = pixelAt(event);
  });
  window.addEventListener('pointerup', function (event) {
    if (event.pointerId !== pen) return;
    penAt = pixelAt(event);
    penUp();
  });
  // A cancelled pointer's own position is not to be trusted; the last seen is.
  window.addEventListener('pointercancel', function (event) { if (event.pointerId === pen) penUp(); });
  canvas.addEventListener('lostpointercapture', function (event) { if (event.pointerId === pen) penUp(); });

  // Letters and digits are their own key codes; Control is 0x11.
  function keyCode(event) {
    if (event.key === 'Control') return 0x11;
    if (event.key.length === 1 && /[a-z0-9]/i.test(event.key)) return event.key.toUpperCase().charCodeAt(0);
    return 0;
  }
  window.addEventListener('keydown', function (event) {
    control = event.ctrlKey;
    const code = keyCode(event);
    if (code !== 0) push(KeyDown, code, event.repeat ? 1 : 0);
  });
  window.addEventListener('keyup', function (event) {
    control = event.ctrlKey;
    const code = keyCode(event);
    if (code !== 0) push(KeyUp, code);
  });

  // Another tab or app has the screen: end a press it took away, cover the
  // game at once, so that the page shows the cover when it comes back, and
  // tell the program.
  document.addEventListener('visibilitychange', function () {
    if (document.hidden) presses.clear();  // no control acts on a press the page lost sight of
    if (document.hidden && running && programLoaded) {
      if (pen !== null) penUp();
      show(coverBox, true);
      push(Hidden);
    }
  });
  onControl(coverBox, function () { push(Restore); });
  if (channel) {
    channel.onmessage = function (message) {
      if (message.data === 'restore' && TolvaneLock.held()) push(RestoreRequest);
    };
  }

  // Fitted from the head before the first paint (start.js), again on a resize.
  window.addEventListener('resize', TolvaneFit);

  // --- The dialog and the end ---------------------------------------------------
  let answerDialog = null;
  const dialogButton = dialogBox.querySelector('button');
  onControl(dialogButton, function () {
    if (!answerDialog) return;
    const answer = answerDialog;
    answerDialog = null;
    show(dialogBox, false);
    answer();
  });

  function messageBox(text, caption) {
    dialogBox.querySelector('h2').textContent = caption;
    dialogBox.querySelector('p').textContent = text;
    show(dialogBox, true);
    dialogButton.focus();
    return new Promise(function (resolve) { answerDialog = resolve; });
  }

  function ended(exitCode, otherPage) {
    if (feeding !== null) {
      feeding = null;
      context.putImageData(picture, 0, 0);
    }
    running = false;
    events.length = 0;
    TolvaneLock.release();
    show(coverBox, false);
    show(endBox.querySelector('.closed'), !otherPage);
    show(endBox.querySelector('.elsewhere'), otherPage);
    show(endBox, true);
    document.body.dataset.state = otherPage ? 'elsewhere' : 'ended';
    registerWorker();
  }

  // A new run is an ordinary game, also after a run link's: the address
  // without its link.
  onControl(document.getElementById('again'), function () {
    if (TolvaneRunLink()) location.href = location.origin + location.pathname + location.search;
    else location.reload();
  });

  // The page that runs the game may have gone since: then this one starts it
  // (a reload runs the program afresh); if it is still there, it is asked
  // again to come back.
  onControl(document.getElementById('retry'), function () {
    findOther().then(function (found) {
      if (!found) {
        if (TolvanePage.beforeRetry) TolvanePage.beforeRetry();  // a run handed over is handed over again
        location.reload();
        return;
      }
      restoreOther();
      document.getElementById('still').hidden = false;
    });
  });

  // --- The seed ---------------------------------------------------------------
  // ?seed=N as the desktop's --seed N: a whole number from 0 to 4294967295 in
  // decimal digits. Anything else is named on the page, and the time seeds
  // the game, so that a mistyped link does not quietly give another game.
  function seedFromAddress() {
    const text = new URLSearchParams(location.search).get('seed');
    if (text === null) return -1;
    if (/^[0-9]{1,10}$/.test(text) && Number(text) <= LargestSeed) return Number(text);
    noticeBox.textContent = 'The address\u2019s seed \u201c' + text + '\u201d is not a whole number from 0 to ' +
                            LargestSeed + ': this game is seeded from the time.';
    show(noticeBox, true);
    return -1;
  }
  const seed = seedFromAddress();

  // --- One page at a time -------------------------------------------------------
  // The lock (start.js) says which page runs the game. Whether another holds it:
  function findOther() {
    if (!navigator.locks) return Promise.resolve(false);
    return Promise.resolve().then(function () { return navigator.locks.query(); }).then(function (held) {
      return held.held.some(function (lock) { return lock.name === TolvaneLock.name; });
    }, function (error) {
      TolvaneLock.refused(error);
      return false;
    });
  }

  // The program asks first whether the game is open elsewhere and, if not,
  // claims it: each answer is a round trip to the browser's own process. The
  // page's head has asked once already (a claim if the lock is free), and the
  // program's first question and first claim get that answer.
  let earlyClaim = TolvaneLock.early;

  function findOtherOnce() {
    const early = earlyClaim;
    if (!early) return findOther();
    return early.then(function (claimed) {
      if (!claimed) earlyClaim = null;  // held elsewhere: a later question asks afresh
      return !claimed;
    });
  }

  function claimOnce() {
    const early = earlyClaim;
    earlyClaim = null;
    return early || TolvaneLock.claim();
  }

  function restoreOther() {
    if (!channel) return false;
    channel.postMessage('restore');
    return true;
  }

  // --- Updates ----------------------------------------------------------------
  // The service worker (sw.js) keeps one whole version. A new one is fetched in
  // the background while the game plays; once it is complete it takes over
  // from the next start (the corner says so), and the first page of the new
  // version says "updated" in the corner, once.
  function note(text) {
    versionNote.textContent = text;
    versionNote.hidden = false;
  }

  function askNews(worker) {
    if (!worker || typeof MessageChannel !== 'function') return;
    const line = new MessageChannel();
    line.port1.onmessage = function (message) {
      if (message.data && message.data.updated) note('updated');
    };
    worker.postMessage('news', [line.port2]);
  }

  // Only a page that has all its files asks a new version to take over, so
  // that no page ever runs one version's script with another's module.
  function offerTakeOver(worker) {
    if (!worker) return;
    const ready = function () {
      if (worker.state !== 'installed') return false;
      worker.postMessage('take-over');
      note('new version at next start');
      return true;
    };
    if (!ready()) worker.addEventListener('statechange', ready);
  }

  function watchUpdates(registration) {
    askNews(navigator.serviceWorker.controller);
    if (!navigator.serviceWorker.controller) return;  // the first visit: its worker is this version
    offerTakeOver(registration.waiting || registration.installing);
    registration.addEventListener('updatefound', function () { offerTakeOver(registration.installing); });
  }

  let firstFrameSeen = null;
  const firstFrame = new Promise(function (resolve) { firstFrameSeen = resolve; });

  // The pictures kept beside the module (tolvane-pictures.bin): the first
  // frame shows none of them, so they are asked for once it is on the
  // canvas, leaving the way to it to the module alone. Only input makes the
  // program draw one of them, so it gets no input until they are in its
  // memory (where the program says, as it starts); its wait for an event
  // waits for them as well. A page that cannot have them says so, and its
  // first frame stays as it is.
  let picturesIn = false;
  let picturesWaiter = null;  // the program's wait for an event, held until then
  function fetchPictures() {
    return fetch('tolvane-pictures.bin', { credentials: 'same-origin' }).then(function (response) {
      if (!response.ok) throw new Error('tolvane-pictures.bin: ' + response.status + ' ' + response.statusText);
      return response.arrayBuffer();
    });
  }
  function takePictures(room) {
    firstFrame.then(fetchPictures).then(function (bytes) {
      if (bytes.byteLength !== room.length) {
        throw new Error('tolvane-pictures.bin holds ' + bytes.byteLength + ' bytes where the program has room for ' +
                        room.length);
      }
      room.set(new Uint8Array(bytes));
      picturesIn = true;
      if (picturesWaiter) {
        const wait = picturesWaiter;
        picturesWaiter = null;
        wait();
      }
    }).catch(function (error) {
      console.error('Tolvane: the pictures (tolvane-pictures.bin) could not be loaded:', error);
      TolvanePage.notice('Tolvane could not be loaded (' + error.message + '). Reload the page to try again.');
    });
  }

  window.TolvanePage = {
    frames: 0,  // pictures put on the canvas so far
    firstFrameAt: null,  // when the first of them was, on the page's clock
    lastEventAt: null,   // when the latest event came, on the page's clock
    idleSince: null,     // when the program last began to wait for an event
    nextEvent: function () { return picturesIn ? events.shift() : undefined; },
    // Whether a run's events are being fed, with the program's pauses skipped.
    fast: function () { return feeding !== null; },
    // The program has handled every event and waits for the next.
    idle: function () { return !running || (waiter !== null && events.length === 0); },
    whenEvent: function (wake) {
      if (!picturesIn) {
        picturesWaiter = function () { TolvanePage.whenEvent(wake); };
        return;
      }
      if (feeding !== null) feedNext();
      if (events.length > 0) {
        wake();
      } else {
        waiter = wake;
        TolvanePage.idleSince = performance.now();
      }
    },
    timers: 0,  // timers the program's pauses have waited on so far
    sleep: function (milliseconds, wake) {
      TolvanePage.timers += 1;
      setTimeout(wake, milliseconds);
    },
    controlHeld: function () { return control; },
    seed: function () { return handedSeed !== null ? handedSeed : seed; },
    // Only the rows that changed go to the canvas (a press redraws one
    // button); picture keeps the whole of the latest frame.
    present: function (rgba, top, count) {
      if (count > 0) {
        const from = top * Width * 4;
        const to = (top + count) * Width * 4;
        picture.data.set(rgba.subarray(from, to), from);
        // While a run is fed, the canvas keeps the viewer's picture of the
        // same moment; it gets the program's once the feed is done.
        if (feeding === null) context.putImageData(picture, 0, 0, 0, top, Width, count);
      }
      if (TolvanePage.frames === 0) {
        TolvanePage.firstFrameAt = performance.now();
        firstFrameSeen();
      }
      TolvanePage.frames += 1;  // tests and measurements wait on it
    },
    cover: function (shown) { show(coverBox, shown); },
    findOther: findOtherOnce,
    claim: claimOnce,
    restoreOther: restoreOther,
    messageBox: messageBox,
    ended: ended,
    // For viewer.js: the page's controls, overlays, notice and picture.
    onControl: onControl,
    show: show,
    fit: TolvaneFit,
    notice: function (text) {
      noticeBox.textContent = text;  // a link is data: never markup
      show(noticeBox, true);
    },
    showPicture: function (rgba) {
      picture.data.set(rgba);
      context.putImageData(picture, 0, 0);
      firstFrameSeen();  // the service worker is registered after the first picture
    },
    startProgram: startProgram,
    takePictures: takePictures,
    handOver: handOver,
  };

  // --- The program ----------------------------------------------------------------
  // Loaded at once for an ordinary game; for an address with a run link only
  // when the player takes the run over, since the viewer alone is no copy of
  // the game (viewer.js).
  function startProgram() {
    if (programLoaded) return;
    programLoaded = true;
    const script = document.createElement('script');
    script.src = 'tolvane.js';
    script.async = true;
    document.body.appendChild(script);
  }

  // "Play from here": the program starts with the run's seed and is fed its
  // first events (each { kind: 'down' | 'up' | 'tap' | 'killfocus' |
  // 'restore' | 'close', x, y }); then it is the player's. Its record begins
  // with them, so the run shared from here on is the whole of it. done() is
  // called once they are all in and the canvas shows the program's picture.
  let handedSeed = null;
  let fedDone = null;
  function handOver(runSeed, runEvents, done) {
    handedSeed = runSeed;
    feeding = [];
    let held = null;  // a press of the run still down
    for (const event of runEvents) {
      if (event.kind === 'tap') {
        feeding.push({ kind: PenDown, x: event.x, y: event.y }, { kind: PenUp, x: event.x, y: event.y });
      } else {
        const kind = { down: PenDown, up: PenUp, killfocus: RunKillFocus, restore: RunRestore, close: RunClose }[event.kind];
        feeding.push({ kind: kind, x: event.x, y: event.y });
        if (kind === PenDown) held = event;
        if (kind === PenUp) held = null;
      }
    }
    // The player's finger is not on the screen: a press of the run that is
    // still down ends where it was, by the page's rule for a press whose
    // release never arrives. (Left down, the player's next press would be a
    // second press on top of it, which no page ever sends.)
    if (held !== null) feeding.push({ kind: PenUp, x: held.x, y: held.y });
    fedDone = done || null;
    startProgram();
  }

  // Called as the program waits with nothing to handle: the next of the
  // run's events, or the end of the feed.
  function feedNext() {
    if (events.length > 0) return;
    if (feeding.length > 0) {
      events.push(feeding.shift());
      return;
    }
    feeding = null;
    context.putImageData(picture, 0, 0);
    if (fedDone) fedDone();
  }

  // "Save a record": the session as a replay script for tolvane-replay,
  // downloaded as tolvane-session-<date>.txt. The program offers it once this
  // page runs the game (page_library.js); it stays after the game ends. It is
  // one of the page's controls (above): it acts on a pointer's release, never
  // on a compatibility click.
  (function saveRecordLink() {
    const link = document.getElementById('save-record');
    let read = null;  // gives the record's text

    function twoDigits(n) { return String(n).padStart(2, '0'); }
    function fileName(now) {
      return 'tolvane-session-' + now.getFullYear() + '-' + twoDigits(now.getMonth() + 1) + '-' +
             twoDigits(now.getDate()) + '-' + twoDigits(now.getHours()) + twoDigits(now.getMinutes()) +
             twoDigits(now.getSeconds()) + '.txt';
    }
    function save() {
      if (!read) return;
      const file = URL.createObjectURL(new Blob([read()], { type: 'text/plain' }));
      const anchor = document.createElement('a');
      anchor.href = file;
      anchor.download = fileName(new Date());
      document.body.appendChild(anchor);
      anchor.click();
      anchor.remove();
      setTimeout(function () { URL.revokeObjectURL(file); }, 60000);
    }

    onControl(link, save);

    TolvanePage.offerRecord = function (reader, packer) {
      read = reader;
      link.hidden = false;
      offerShare(packer);
    };
  })();

  // "Share this run": the link of the session so far, this page's address
  // with "#run=" and the record packed, deflated and written in base64url
  // (run_link.h). The system's share sheet where the browser has one, else
  // the clipboard with "Link copied", else the link shown to be selected
  // and copied by hand. One of the page's controls, like "Save a record".
  let offerShare = function () {};
  (function shareRunLink() {
    const control = document.getElementById('share-run');
    const said = document.getElementById('share-note');
    const box = document.getElementById('share-box');
    const field = box.querySelector('input');
    let pack = null;  // gives the record's packed bytes

    function base64Url(bytes) {
      let text = '';
      for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
    }

    async function deflate(bytes) {
      const stream = new Blob([bytes]).stream().pipeThrough(new CompressionStream('deflate-raw'));
      return new Uint8Array(await new Response(stream).arrayBuffer());
    }

    function say(text) {
      said.textContent = text;
      said.hidden = false;
    }

    function showLink(link) {
      field.value = link;
      show(box, true);
      field.focus();
      field.select();
    }

    async function share() {
      const bytes = pack && pack();
      if (!bytes || typeof CompressionStream !== 'function') {
        say('This browser cannot make the link');
        return;
      }
      const link = location.origin + location.pathname + '#run=' + base64Url(await deflate(bytes));
      TolvanePage.sharedLink = link;
      said.hidden = true;
      if (typeof navigator.share === 'function') {
        try {
          await navigator.share({ title: 'A run of Tolvane', url: link });
          return;
        } catch (error) {
          if (error && error.name === 'AbortError') return;  // the player closed the sheet
        }
      }
      try {
        await navigator.clipboard.writeText(link);
        say('Link copied');
      } catch (error) {
        showLink(link);
      }
    }

    onControl(control, function () {
      share().catch(function (error) { console.error('Tolvane: the run\u2019s link could not be made:', error); });
    });
    onControl(box.querySelector('button'), function () { show(box, false); });

    offerShare = function (packer) {
      pack = packer;
      control.hidden = false;
    };
  })();

  // The service worker is registered once the first frame is drawn (or the
  // program has ended without one): on a first visit its installation fetches
  // every file again, and beside the page's own requests it would hold up the
  // start. Its fresh fetches and its complete-or-nothing cache are its own
  // (sw.js); a page already controlled by it is served from its cache anyway.
  let registered = false;
  function registerWorker() {
    if (registered || !('serviceWorker' in navigator) || location.protocol === 'file:') return;
    registered = true;
    navigator.serviceWorker.register('sw.js').then(watchUpdates, function (error) {
      console.error('Tolvane: the service worker (sw.js) could not be registered, so the page will not ' +
                    'work offline:', error);
    });
  }
  firstFrame.then(function () {
    document.getElementById('loading').hidden = true;  // in the same paint as the picture
    setTimeout(registerWorker, 0);
  });

  // An address with a run link opens it in the viewer (viewer.js, fetched
  // only then); any other is the ordinary game.
  if (TolvaneRunLink()) {
    document.body.dataset.viewer = 'under';
    TolvaneFit();
    const viewer = document.createElement('script');
    viewer.src = 'viewer.js';
    // Unreachable, or another version's (which the service worker refuses):
    // said, and the game starts as usual.
    viewer.onerror = function () {
      TolvanePage.notice('This run link cannot be opened: the viewer could not be loaded (viewer.js). ' +
                         'A new game starts instead.');
      delete document.body.dataset.viewer;
      TolvaneFit();
      startProgram();
    };
    document.body.appendChild(viewer);
  } else {
    startProgram();
  }
  // A link pasted over this page's address changes only its fragment, which
  // loads nothing: the page starts afresh on it.
  window.addEventListener('hashchange', function () {
    if (TolvaneRunLink()) location.reload();
  });
})();
