// What the page begins as it starts, from its head, before the rest of it has
// loaded (the build writes this file into index.html): the program's module,
// fetched and compiled, and the game's one-page lock, claimed. Each is a wait
// on something outside the page (the download, the browser's own process)
// that would otherwise begin only once the page's scripts had run.
'use strict';

// The program's glue (tolvane.js) takes the module from here and only has to
// instantiate it, at once and with no wait for the main thread's next turn.
var Module = {
  instantiateWasm: (function () {
    // The same request as the head's preload, which it takes over.
    function fetchModule() { return fetch('tolvane.wasm', { credentials: 'same-origin' }); }
    function compileBytes() {
      return fetchModule().then(function (response) {
        if (!response.ok) throw new Error('tolvane.wasm: ' + response.status + ' ' + response.statusText);
        return response.arrayBuffer();
      }).then(function (bytes) { return WebAssembly.compile(bytes); });
    }
    // Streaming needs the module served as application/wasm; a server that
    // says otherwise still gets a game, compiled from the whole download.
    const compiled = typeof WebAssembly.compileStreaming === 'function'
      ? WebAssembly.compileStreaming(fetchModule()).catch(compileBytes)
      : compileBytes();
    compiled.catch(function () {});  // reported once the program asks for it

    return function (imports, receive) {
      compiled.then(function (module) {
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
    early: location.hash.startsWith('#run=') ? null : claim(),
    held: function () { return release !== null; },
    release: function () {
      if (release) release();
      release = null;
    },
  };
})();
