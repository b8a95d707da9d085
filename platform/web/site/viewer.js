// The viewer of a run link (an address with "#run=..."), loaded by page.js
// only for such an address. It reads the link (base64url, then raw deflate
// with the browser's own DecompressionStream, bounded, then the one decoder
// every program shares, in the viewer's module), and shows the run at any
// position: the picture after its first k events, drawn by the viewer's
// module (tolvane-viewer.js), which runs the game from its start on the
// replay tool's headless backend. Playing steps through the positions at a
// chosen pace; "Play from here" hands the game to the player at the position
// shown (page.js). Until then this page is no copy of the game: no lock, no
// record. A link that cannot be read is named in the notice above the game,
// which then starts as usual.
'use strict';

(function () {
  // The bounds every reader of a link holds to (platform/common/run_link.h),
  // and its words for a link past the first.
  const MaxLinkChars = 64 * 1024;
  const MaxPackedBytes = 1 << 20;
  const TooLong = 'the link is longer than 64 KB';
  // The module's words for what inflating finds (tolvane_viewer_words).
  const InflatesTooFar = 0, CutShort = 1, NotDeflate = 2, PastTheEnd = 3, LooseEnd = 4;
  const HandOverKey = 'tolvane-hand-over';  // a hand-over to make again after "Try again here"
  // Events a second at 1x: a record holds a tap as its down and its up, so a tap a second.
  const EventsPerSecond = 2;
  const Kinds = ['down', 'up', 'tap', 'killfocus', 'restore', 'close'];  // run_link::Kind

  const canvas = document.getElementById('screen');
  const bar = document.getElementById('viewer');
  const playButton = document.getElementById('view-play');
  const speedChoice = document.getElementById('view-speed');
  const slider = document.getElementById('view-position');
  const at = document.getElementById('view-at');

  class LinkError extends Error {}

  // The link cannot be opened: said above the game, which starts as usual.
  function refuse(reason) {
    TolvanePage.notice('This run link cannot be opened: ' + reason + '. A new game starts instead.');
    delete document.body.dataset.viewer;
    TolvanePage.fit();
    TolvanePage.startProgram();
  }

  function loadModule() {
    return new Promise(function (resolve, reject) {
      const script = document.createElement('script');
      script.src = 'tolvane-viewer.js';
      script.onload = function () { TolvaneViewer().then(resolve, reject); };
      script.onerror = function () { reject(new Error('tolvane-viewer.js could not be loaded')); };
      document.body.appendChild(script);
    });
  }

  // Hands bytes to the module's buffer.
  function hand(viewer, bytes) {
    const start = viewer._tolvane_viewer_buffer(bytes.length);
    viewer.HEAPU8.set(bytes, start);
  }

  // Raw deflate undone by the browser, reading no further than the bound: a
  // small link that would inflate to gigabytes is refused once past it.
  // What went wrong is told as every reader tells it: a stream that fails as
  // it is closed lacks its end (cut short); one that fails on the bytes
  // themselves is not deflate data, or goes on past its end.
  async function inflate(viewer, bytes) {
    const words = (which) => viewer.UTF8ToString(viewer._tolvane_viewer_words(which));
    if (typeof DecompressionStream !== 'function') {
      throw new LinkError('this browser cannot inflate it (it has no DecompressionStream)');
    }
    const stream = new DecompressionStream('deflate-raw');
    const writer = stream.writable.getWriter();
    let closing = false;
    writer.write(bytes).then(function () {
      closing = true;
      return writer.close();
    }).catch(function () {});  // the reading below meets the same failure
    const reader = stream.readable.getReader();
    const parts = [];
    let total = 0;
    try {
      for (;;) {
        const { done, value } = await reader.read();
        if (done) break;
        total += value.length;
        if (total > MaxPackedBytes) {
          reader.cancel().catch(function () {});
          throw new LinkError(words(InflatesTooFar));
        }
        parts.push(value);
      }
    } catch (error) {
      if (error instanceof LinkError) throw error;
      if (closing || viewer._tolvane_viewer_loose_end()) throw new LinkError(words(CutShort));
      throw new LinkError(words(/junk|after|trailing|extra/i.test(String(error && error.message)) ? PastTheEnd : NotDeflate));
    }
    if (viewer._tolvane_viewer_loose_end()) throw new LinkError(words(LooseEnd));
    const whole = new Uint8Array(total);
    let offset = 0;
    for (const part of parts) {
      whole.set(part, offset);
      offset += part.length;
    }
    return whole;
  }

  async function openLink(viewer, address) {
    hand(viewer, new TextEncoder().encode(address));
    if (!viewer._tolvane_viewer_read_link()) throw new LinkError(viewer.UTF8ToString(viewer._tolvane_viewer_reason()));
    const start = viewer._tolvane_viewer_bytes();
    const deflated = viewer.HEAPU8.slice(start, start + viewer._tolvane_viewer_byte_count());
    hand(viewer, await inflate(viewer, deflated));
    if (!viewer._tolvane_viewer_open()) throw new LinkError(viewer.UTF8ToString(viewer._tolvane_viewer_reason()));
  }

  // The run's events, as page.js hands them to the game.
  function eventsOf(viewer, count) {
    const events = [];
    for (let i = 0; i < count; ++i) {
      events.push({ kind: Kinds[viewer._tolvane_viewer_event_kind(i)], x: viewer._tolvane_viewer_event_x(i),
                    y: viewer._tolvane_viewer_event_y(i) });
    }
    return events;
  }

  function startViewer(viewer) {
    const length = viewer._tolvane_viewer_length();
    const seed = viewer._tolvane_viewer_seed();
    const state = { length: length, position: -1, wanted: 0, busy: false, playing: false, taken: false };
    TolvanePage.viewer = state;
    slider.max = String(length);

    // Draws position `wanted` once the browser has had the chance to show
    // the canvas as busy: the game runs from its start to there, at once.
    function draw() {
      const position = state.wanted;
      const rgba = viewer._tolvane_viewer_picture(position);
      TolvanePage.showPicture(viewer.HEAPU8.subarray(rgba, rgba + 240 * 320 * 4));
      state.position = position;
      state.drawnAt = performance.now();  // the measurements read it
      state.busy = false;
      canvas.removeAttribute('aria-busy');
      at.textContent = position + ' / ' + length;
      // The slider stays where the player has moved it since, and that is drawn next.
      if (state.wanted !== position) {
        seek(state.wanted);
      } else {
        slider.value = String(position);
      }
    }

    function seek(position) {
      state.wanted = Math.max(0, Math.min(length, position));
      if (state.busy || state.taken) return;
      state.busy = true;
      canvas.setAttribute('aria-busy', 'true');
      requestAnimationFrame(function () { setTimeout(draw, 0); });
    }

    // --- Playing ---------------------------------------------------------
    let timer = null;
    function setPlaying(playing) {
      state.playing = playing;
      playButton.setAttribute('aria-label', playing ? 'Pause' : 'Play');
      playButton.textContent = playing ? '\u23F8' : '\u25B6';
      if (timer !== null) clearTimeout(timer);
      timer = null;
      if (playing) tick();
    }
    function tick() {
      timer = null;
      if (!state.playing || state.taken) return;
      if (state.busy) {
        timer = setTimeout(tick, 10);
        return;
      }
      if (state.position >= length) {
        setPlaying(false);
        return;
      }
      seek(state.position + 1);
      const speed = Number(speedChoice.value);
      timer = setTimeout(tick, speed > 0 ? 1000 / (EventsPerSecond * speed) : 0);
    }

    TolvanePage.onControl(playButton, function () {
      if (!state.playing && state.position >= length) seek(0);
      setPlaying(!state.playing);
    });
    TolvanePage.onControl(document.getElementById('view-previous'), function () {
      setPlaying(false);
      seek(Math.min(state.wanted, state.position) - 1);
    });
    TolvanePage.onControl(document.getElementById('view-next'), function () {
      setPlaying(false);
      seek(Math.max(state.wanted, state.position) + 1);
    });
    slider.addEventListener('input', function () {
      setPlaying(false);
      seek(Number(slider.value));
    });

    // --- Play from here --------------------------------------------------
    function takeOver(position) {
      setPlaying(false);
      state.taken = true;
      bar.hidden = true;  // its room stays: the picture does not move
      TolvanePage.beforeRetry = function () {
        sessionStorage.setItem(HandOverKey, JSON.stringify({ link: location.hash, position: position }));
      };
      TolvanePage.handOver(seed, eventsOf(viewer, position), function () { state.handedOver = true; });
    }
    TolvanePage.onControl(document.getElementById('view-take'), function () {
      if (!state.busy && !state.taken) takeOver(state.position);
    });

    bar.hidden = false;
    const again = readHandOver();
    if (again !== null && again <= length) {
      state.wanted = again;
      draw();
      takeOver(again);
    } else {
      seek(0);
    }
  }

  // A hand-over that "Try again here" asked to make again, once.
  function readHandOver() {
    try {
      const saved = JSON.parse(sessionStorage.getItem(HandOverKey));
      sessionStorage.removeItem(HandOverKey);
      return saved && saved.link === location.hash ? saved.position : null;
    } catch (error) {
      return null;
    }
  }

  async function open() {
    // Refused before anything, as every reader refuses it.
    if (location.href.length > MaxLinkChars) throw new LinkError(TooLong);
    let viewer;
    try {
      viewer = await loadModule();
    } catch (error) {
      throw new LinkError('the viewer could not be loaded (' + error.message + ')');
    }
    await openLink(viewer, location.hash);
    startViewer(viewer);
  }

  open().catch(function (error) {
    if (!(error instanceof LinkError)) console.error('Tolvane: the run link could not be opened:', error);
    refuse(error.message);
  });
})();
