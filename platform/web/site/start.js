// What the page begins as it starts, from its head, before the rest of it has
// loaded (the build writes this file into index.html): the canvas's size, the
// program's module, fetched and compiled once the page has first painted, and
// the game's one-page lock, claimed. Each is a wait on something outside the
// page (the download, the browser's own process) that would otherwise begin
// only once the page's scripts had run.
'use strict';

// Whether the address holds a run link, which opens in the viewer rather than
// the game (page.js asks too, as the page starts and when its address changes).
function TolvaneRunLink() { return location.hash.startsWith('#run='); }

// The canvas's size on the screen: the largest whole factor of the picture
// that fits the viewport, counted in the screen's own pixels so that every
// picture pixel covers the same number of them; never less than 1. Set here,
// before the first paint, so that the picture never moves once shown (page.css
// reads the two sizes; page.js fits again whenever the window is resized).
// A run link's viewer keeps its controls under the picture or beside it,
// whichever leaves the picture larger (page.css sizes their room the same):
// the room is kept from the first paint, so the picture never moves once
// drawn. Before the body exists, the address says whether a viewer comes.
const TolvaneViewerUnder = 124, TolvaneViewerBeside = 232;  // CSS pixels
function TolvaneFit() {
  const ratio = window.devicePixelRatio || 1;
  function largestScale(width, height) {
    return Math.max(1, Math.min(Math.floor(width * ratio / 240), Math.floor(height * ratio / 320)));
  }
  let scale = largestScale(window.innerWidth, window.innerHeight);
  const body = document.body;
  if (body ? body.dataset.viewer : TolvaneRunLink()) {
    const under = largestScale(window.innerWidth, window.innerHeight - TolvaneViewerUnder);
    const beside = largestScale(window.innerWidth - TolvaneViewerBeside, window.innerHeight);
    if (body) body.dataset.viewer = beside > under ? 'beside' : 'under';
    scale = Math.max(under, beside);
  }
  const style = document.documentElement.style;
  style.setProperty('--screen-width', (240 * scale / ratio) + 'px');
  style.setProperty('--screen-height', (320 * scale / ratio) + 'px');
}
TolvaneFit();

// The program's glue (tolvane.js) takes the module from here and only has to
// instantiate it, at once and with no wait for the main thread's next turn.
var Module = {
  instantiateWasm: (function () {
    function fetchModule() { return fetch('tolvane.wasm', { credentials: 'same-origin' }); }
    function compileBytes() {
      return fetchModule().then(function (response) {
        if (!response.ok) throw new Error('tolvane.wasm: ' + response.status + ' ' + response.statusText);
        return response.arrayBuffer();
      }).then(function (bytes) { return WebAssembly.compile(bytes); });
    }
    // Streaming needs the module served as application/wasm; a server that
    // says otherwise still gets a game, compiled from the whole download.
    function compile() {
      return typeof WebAssembly.compileStreaming === 'function'
        ? WebAssembly.compileStreaming(fetchModule()).catch(compileBytes)
        : compileBytes();
    }
    // Asked for once the page's first picture is on the screen (the canvas's
    // place, the loading line, the corner), which costs a fast network a
    // frame or two: the module is nearly all of the page's bytes, and on a
    // phone's slow network its download would share the line with the page's
    // first picture, which a browser's page audit then counts as waiting for
    // it. The browser says when that picture was shown (paint timing); one
    // that cannot say is taken to have shown it once a frame has been drawn.
    // A hidden page paints nothing, so it asks at once; a page whose first
    // picture is never reported (drawn in a frame that is never shown) asks
    // after a few seconds all the same. A run link's module comes only when
    // its player takes the game over (the glue asks then): the viewer alone
    // is no copy of the game.
    function afterFirstPaint(start) {
      let started = false;
      function once() {
        if (started) return;
        started = true;
        start();
      }
      if (document.hidden || typeof requestAnimationFrame !== 'function') {
        once();
        return;
      }
      document.addEventListener('visibilitychange', once);
      setTimeout(once, 3000);
      const types = typeof PerformanceObserver === 'function' ? PerformanceObserver.supportedEntryTypes || [] : [];
      if (types.indexOf('paint') >= 0) {
        new PerformanceObserver(function (list, observer) {
          if (!list.getEntries().some(function (entry) { return entry.name === 'first-contentful-paint'; })) return;
          observer.disconnect();
          once();
        }).observe({ type: 'paint', buffered: true });
        return;
      }
      // The frame's paint comes between the two; a message, not a timer,
      // since a browser may hold timers back while a page loads.
      requestAnimationFrame(function () {
        if (typeof MessageChannel !== 'function') {
          setTimeout(once, 0);
          return;
        }
        const line = new MessageChannel();
        line.port1.onmessage = once;
        line.port2.postMessage(null);
      });
    }
    let compiled = null;
    if (!TolvaneRunLink()) {
      compiled = new Promise(function (resolve) { afterFirstPaint(function () { resolve(compile()); }); });
      compiled.catch(function () {});  // reported once the program asks for it
    }

    return function (imports, receive) {
      (compiled || compile()).then(function (module) {
        try {
          return { instance: new WebAssembly.Instance(module, imports), module: module };
        } catch (error) {
          // An engine that will not instantiate on the main thread at once.
          return WebAssembly.instantiate(module, imports).then(function (instance) {
            return { instance: instance, module: module };
          });
        }
      }).then(function (made) {
        receive(made.instance, made.module);  // and the program starts
      }, function (error) {
        console.error('Tolvane: the program (tolvane.wasm) could not be loaded:', error);
        const notice = document.getElementById('notice');
        notice.textContent = 'Tolvane could not be loaded (' + error.message + '). Reload the page to try again.';
        notice.hidden = false;
        document.getElementById('loading').hidden = true;
      });
      return {};  // the exports come through receive
    };
  })(),
};

// The game runs in one page at a time: the one holding this Web Lock. A page
// without locks (an address that is not secure), or whose browser refuses
// them (site data blocked, a sandboxed frame), plays alone rather than wait
// for an answer that will not come. page.js asks the rest.
var TolvaneLock = (function () {
  const Name = 'tolvane-game';
  let release = null;  // lets the lock go, while this page holds it

  function refused(error) {
    console.warn('Tolvane: this browser refused the Web Locks (' + error + '), so this page plays ' +
                 'without checking for the game open elsewhere.');
  }

  // Whether this page now holds the lock (true as well where locks are refused).
  function claim() {
    if (!navigator.locks) return Promise.resolve(true);
    return new Promise(function (resolve) {
      let answered = false;
      Promise.resolve().then(function () {
        return navigator.locks.request(Name, { ifAvailable: true }, function (lock) {
          answered = true;
          if (!lock) {
            resolve(false);
            return undefined;
          }
          resolve(true);
          // Held until the program ends or the page goes away.
          return new Promise(function (letGo) { release = letGo; });
        });
      }).catch(function (error) {
        if (answered) return;
        refused(error);
        resolve(true);
      });
    });
  }

  return {
    name: Name,
    claim: claim,
    refused: refused,
    // Asked once, now: granted, the game is open in no other page and this
    // one holds it; refused, another page holds it. The program's first
    // question and first claim get this answer. Not for a run link: its
    // viewer is no copy of the game, and asks only if the player takes over.
    early: TolvaneRunLink() ? null : claim(),
    held: function () { return release !== null; },
    release: function () {
      if (release) release();
      release = null;
    },
  };
})();
