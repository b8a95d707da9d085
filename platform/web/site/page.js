// The page around the game: fits the canvas to the viewport by a whole factor,
// turns pointers, keys and visibility into the program's events, and keeps the
// cover, the dialog, the end screen and the one-page-at-a-time guard. The
// program reaches it through TolvanePage (see ../page_library.js).
'use strict';

(function () {
  const Width = 240;
  const Height = 320;
  const LockName = 'tolvane-game';  // held by the page that runs the game
  const Channel = 'tolvane';        // where a second page asks the first to come back

  // Event kinds, as platform/web/page.h numbers them.
  const PenDown = 1, PenUp = 2, Hidden = 3, Restore = 4, KeyDown = 5, KeyUp = 6;

  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', { alpha: false });
  const coverBox = document.getElementById('cover');
  const dialogBox = document.getElementById('dialog');
  const endBox = document.getElementById('end');
  const picture = context.createImageData(Width, Height);

  const events = [];
  let waiter = null;   // the program's wait for the next event
  let running = true;  // until the program ends
  let releaseLock = null;
  let pen = null;      // the pointer acting as the pen
  let control = false;
  const channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(Channel) : null;

  function push(kind, x, y) {
    if (!running) return;
    events.push({ kind: kind, x: x || 0, y: y || 0 });
    TolvanePage.lastEventAt = performance.now();
    if (waiter) {
      const wake = waiter;
      waiter = null;
      wake();
    }
  }

  // The largest whole factor at which the picture fits, counted in the
  // screen's own pixels so that every picture pixel covers the same number
  // of them; never less than 1.
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const across = Math.floor(window.innerWidth * ratio / Width);
    const down = Math.floor(window.innerHeight * ratio / Height);
    const scale = Math.max(1, Math.min(across, down));
    canvas.style.width = (Width * scale / ratio) + 'px';
    canvas.style.height = (Height * scale / ratio) + 'px';
  }

  // The picture pixel under a pointer, clamped to the picture.
  function pixelAt(event) {
    const box = canvas.getBoundingClientRect();
    const x = Math.floor((event.clientX - box.left) * Width / box.width);
    const y = Math.floor((event.clientY - box.top) * Height / box.height);
    return [Math.min(Width - 1, Math.max(0, x)), Math.min(Height - 1, Math.max(0, y))];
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
    const at = pixelAt(event);
    push(PenDown, at[0], at[1]);
  });
  function lift(event) {
    if (event.pointerId !== pen) return;
    pen = null;
    const at = pixelAt(event);
    push(PenUp, at[0], at[1]);
  }
  canvas.addEventListener('pointerup', lift);
  canvas.addEventListener('pointercancel', lift);
  canvas.addEventListener('contextmenu', function (event) { event.preventDefault(); });

  // Letters and digits are their own key codes; Control is 0x11.
  function keyCode(event) {
    if (event.key === 'Control') return 0x11;
    if (event.key.length === 1 && /[a-z0-9]/i.test(event.key)) return event.key.toUpperCase().charCodeAt(0);
    return 0;
  }
  window.addEventListener('keydown', function (event) {
    control = event.ctrlKey;
    const code = keyCode(event);
    if (code !== 0) push(KeyDown, code);
  });
  window.addEventListener('keyup', function (event) {
    control = event.ctrlKey;
    const code = keyCode(event);
    if (code !== 0) push(KeyUp, code);
  });

  // Another tab or app has the screen: cover the game at once, so that the
  // page shows the cover when it comes back, and tell the program.
  document.addEventListener('visibilitychange', function () {
    if (document.hidden && running) {
      coverBox.hidden = false;
      push(Hidden);
    }
  });
  coverBox.addEventListener('click', function () { push(Restore); });
  if (channel) {
    channel.onmessage = function (message) {
      if (message.data === 'restore' && releaseLock) push(Restore);
    };
  }

  window.addEventListener('resize', fit);
  fit();

  function messageBox(text, caption) {
    dialogBox.querySelector('h2').textContent = caption;
    dialogBox.querySelector('p').textContent = text;
    dialogBox.hidden = false;
    const button = dialogBox.querySelector('button');
    button.focus();
    return new Promise(function (resolve) {
      button.onclick = function () {
        dialogBox.hidden = true;
        resolve();
      };
    });
  }

  function ended(exitCode, otherPage) {
    running = false;
    events.length = 0;
    if (releaseLock) releaseLock();
    releaseLock = null;
    coverBox.hidden = true;
    endBox.querySelector('.closed').hidden = otherPage;
    endBox.querySelector('.elsewhere').hidden = !otherPage;
    endBox.hidden = false;
    document.body.dataset.state = otherPage ? 'elsewhere' : 'ended';
  }

  document.getElementById('again').addEventListener('click', function () { location.reload(); });

  function seed() {
    const text = new URLSearchParams(location.search).get('seed');
    if (text === null || !/^\d{1,10}$/.test(text)) return -1;
    const value = Number(text);
    return value <= 0xFFFFFFFF ? value : -1;
  }

  // Pages without the locks (an address that is not secure) play alone.
  function findOther() {
    if (!navigator.locks) return Promise.resolve(false);
    return navigator.locks.query().then(function (held) {
      return held.held.some(function (lock) { return lock.name === LockName; });
    });
  }

  function claim() {
    if (!navigator.locks) return Promise.resolve(true);
    return new Promise(function (resolve) {
      navigator.locks.request(LockName, { ifAvailable: true }, function (lock) {
        if (!lock) {
          resolve(false);
          return undefined;
        }
        resolve(true);
        // Held until the program ends or the page goes away.
        return new Promise(function (release) { releaseLock = release; });
      });
    });
  }

  function restoreOther() {
    if (!channel) return false;
    channel.postMessage('restore');
    return true;
  }

  window.TolvanePage = {
    frames: 0,  // pictures put on the canvas so far
    firstFrameAt: null,  // when the first of them was, on the page's clock
    lastEventAt: null,   // when the latest event came, on the page's clock
    idleSince: null,     // when the program last began to wait for an event
    nextEvent: function () { return events.shift(); },
    // The program has handled every event and waits for the next.
    idle: function () { return !running || (waiter !== null && events.length === 0); },
    whenEvent: function (wake) {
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
    seed: seed,
    present: function (rgba) {
      picture.data.set(rgba);
      context.putImageData(picture, 0, 0);
      if (TolvanePage.frames === 0) TolvanePage.firstFrameAt = performance.now();
      TolvanePage.frames += 1;  // tests and measurements wait on it
    },
    cover: function (shown) { coverBox.hidden = !shown; },
    findOther: findOther,
    claim: claim,
    restoreOther: restoreOther,
    messageBox: messageBox,
    ended: ended,
  };

  // "Save a record": the session as a replay script for tolvane-replay,
  // downloaded as tolvane-session-<date>.txt. The program offers it once this
  // page runs the game (page_library.js); it stays after the game ends. Like
  // every control, the link acts on the release of a pointer that went down
  // on it while it was shown, never on a compatibility click.
  (function saveRecordLink() {
    const link = document.getElementById('save-record');
    let read = null;      // gives the record's text
    let pressed = null;   // the pointer that went down on the link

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

    link.addEventListener('pointerdown', function (event) {
      event.preventDefault();
      pressed = event.pointerId;
      try {
        link.setPointerCapture(event.pointerId);
      } catch (error) {
        // A pointer the browser no longer tracks: its release may not come here.
      }
    });
    link.addEventListener('pointerup', function (event) {
      if (event.pointerId !== pressed) return;
      pressed = null;
      const box = link.getBoundingClientRect();
      const over = event.clientX >= box.left && event.clientX <= box.right &&
                   event.clientY >= box.top && event.clientY <= box.bottom;
      if (over) save();
    });
    link.addEventListener('pointercancel', function (event) {
      if (event.pointerId === pressed) pressed = null;
    });
    link.addEventListener('click', function (event) {
      event.preventDefault();
      if (event.detail === 0) save();  // the keyboard's Enter: no pointer involved
    });

    TolvanePage.offerRecord = function (reader) {
      read = reader;
      link.hidden = false;
    };
  })();

  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch(function () {});
  }
})();
