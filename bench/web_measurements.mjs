// Measures the browser page in one run, each figure as a ratio against its
// reference taken in the same run:
//   first frame:    navigation to the first picture on the canvas, cold (a
//                   fresh context each time: a first visit), against a bare
//                   page that draws one 240x320 picture on a canvas; the
//                   median of several loads, in Chromium and in Firefox, with
//                   where the page's time goes (fetch, compile, instantiate,
//                   start-up, first present); beside it the floor: the bare
//                   page drawing only once it has fetched and instantiated
//                   the smallest module there is (bench/web_floor), the
//                   least any page whose picture comes from a module takes;
//   tap to picture: from a pointer's press to the canvas showing the pressed
//                   button, against a bare page that fills a rectangle when
//                   pressed (the event's own time stamp to the picture put on
//                   the canvas), in Chromium and in Firefox;
//   help:           the Help panel's rise and fall, against the sum of its sleeps
//                   (the replay tool counts them), in Chromium;
//   idle:           the main thread's busy time over 10 s of a game waiting for
//                   input, against the bare page over the same time, in Chromium;
//   size:           the bytes of every file the page loads, gzipped; the viewer
//                   of run links (loaded only for a link) apart.
// Usage (after scripts/build-web --tests):
//   node bench/web_measurements.mjs [--engines chromium,firefox] [--only first-frame]
//                                   [--loads N] [--also NAME=FOLDER[,plain]]...
// --also measures the first frame of another copy of the page in the same run,
// loads interleaved with the others (a build from before a change, say);
// ",plain" serves it uncompressed, as scripts/serve-web --plain does. The
// page itself is always measured as scripts/serve-web serves it (gzipped).
import { spawn } from 'node:child_process';
import { copyFileSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

import {
  chromium, chromiumPath, replayPicture, requireTools, settled, siteDir, startServer, tap,
} from '../tests/platform/web/harness.mjs';
import { engineNamed } from '../tests/platform/web/engines/index.mjs';
import { Switches } from '../tests/platform/web/engines/chromium_switches.mjs';

requireTools({ replay: true });

const here = dirname(fileURLToPath(import.meta.url));
// --loads N: cold loads of each page for the first frame (5 by default; more
// where a loaded machine's noise hides a difference).
const Loads = process.argv.includes('--loads') ? Number(process.argv[process.argv.indexOf('--loads') + 1]) : 5;
const Taps = 31;
const IdleSeconds = 10;
const Minimise = [194, 307];

// --only first-frame: the first frames alone (to look into start-up quickly).
const onlyFirstFrame = process.argv.includes('--only') && process.argv[process.argv.indexOf('--only') + 1] === 'first-frame';
const wanted = (() => {
  const at = process.argv.indexOf('--engines');
  return at >= 0 ? process.argv[at + 1].split(',') : ['chromium', 'firefox'];
})();

// --also NAME=FOLDER[,plain], as many as given.
const others = process.argv.flatMap((arg, i) => (process.argv[i - 1] === '--also' ? [arg] : [])).map((arg) => {
  const [name, rest] = arg.split('=');
  const [folder, how] = rest.split(',');
  return { name, folder: resolve(folder), plain: how === 'plain' };
});

// scripts/serve-web on any free port, for the copies --also names.
function serve(folder, plain) {
  const args = [join(here, '..', 'scripts', 'serve-web'), '--port', '0', '--dir', folder];
  if (plain) args.push('--plain');
  const server = spawn('python3', args, { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((done, fail) => {
    server.once('error', fail);
    createInterface({ input: server.stdout }).once('line', (line) => done({
      url: line.trim(),
      stop: () => new Promise((stopped) => { server.once('exit', () => stopped()); server.kill('SIGTERM'); }),
    }));
  });
}

// The floor page and its module: (module (func (export "green") (result i32) i32.const 128)).
function floorSite() {
  const folder = mkdtempSync(join(tmpdir(), 'tolvane-floor-'));
  copyFileSync(join(here, 'web_floor', 'index.html'), join(folder, 'index.html'));
  writeFileSync(join(folder, 'floor.wasm'), new Uint8Array([
    0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00,              // magic, version
    0x01, 0x05, 0x01, 0x60, 0x00, 0x01, 0x7f,                    // type: () -> i32
    0x03, 0x02, 0x01, 0x00,                                      // one function of that type
    0x07, 0x09, 0x01, 0x05, 0x67, 0x72, 0x65, 0x65, 0x6e, 0x00, 0x00,  // export "green"
    0x0a, 0x07, 0x01, 0x05, 0x00, 0x41, 0x80, 0x01, 0x0b,        // body: i32.const 128
  ]));
  return folder;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// Run in each document before its own scripts: marks when the WebAssembly
// module was asked for and when it was ready, and when each press came.
function instrument() {
  const marks = {};
  window.loadMarks = marks;
  // The program's glue (tolvane.js) runs the page's Module's preInit once it has run through.
  let module;
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get: () => module,
    set: (value) => {
      module = value;
      if (value && !value.preInit) value.preInit = [() => { marks.programRuns = performance.now(); }];
    },
  });
  // The module: compiled as the page starts (start.js), then instantiated at
  // once when the glue asks, or, where an engine will not, asynchronously.
  const wrap = (name, asked, ready) => {
    const original = WebAssembly[name];
    if (typeof original !== 'function') return;
    WebAssembly[name] = function (...args) {
      if (marks[asked] === undefined) marks[asked] = performance.now();
      return original.apply(this, args).then((result) => {
        if (marks[ready] === undefined) marks[ready] = performance.now();
        return result;
      });
    };
  };
  wrap('compileStreaming', 'compileAsked', 'compiled');
  wrap('compile', 'compileAsked', 'compiled');
  wrap('instantiate', 'wasmAsked', 'wasmReady');
  const Instance = WebAssembly.Instance;
  WebAssembly.Instance = function (...args) {
    if (marks.wasmAsked === undefined) marks.wasmAsked = performance.now();
    const instance = new Instance(...args);
    if (marks.wasmReady === undefined) marks.wasmReady = performance.now();
    return instance;
  };
  WebAssembly.Instance.prototype = Instance.prototype;
  // The page's guard against a second page: the program waits on both answers.
  let page;
  Object.defineProperty(window, 'TolvanePage', {
    configurable: true,
    get: () => page,
    set: (value) => {
      page = value;
      marks.pageRuns = performance.now();
      for (const name of ['findOther', 'claim']) {
        const original = value[name];
        value[name] = function (...args) {
          marks[`${name}Asked`] = performance.now();
          return original.apply(this, args).then((answer) => {
            marks[`${name}Answered`] = performance.now();
            return answer;
          });
        };
      }
    },
  });
}

// Run in the page once loaded: the times of its files and the marks above.
function loadTimes() {
  const entry = (file) => performance.getEntriesByType('resource').find((e) => e.name.split('?')[0].endsWith(file));
  const end = (file) => (entry(file) ? entry(file).responseEnd : null);
  const wasm = entry('tolvane.wasm');
  const navigation = performance.getEntriesByType('navigation')[0];
  return {
    html: navigation ? navigation.responseEnd : null,
    style: end('page.css'),  // a file of its own in builds before it was written into the HTML
    pageScript: end('page.js'),  // a file of its own in builds before it was written in too
    programScript: end('tolvane.js'),
    pageRuns: window.loadMarks.pageRuns ?? null,
    programRuns: window.loadMarks.programRuns ?? null,
    wasmStart: wasm ? wasm.startTime : null,
    wasmFetched: wasm ? wasm.responseEnd : null,
    compileAsked: window.loadMarks.compileAsked ?? null,
    compiled: window.loadMarks.compiled ?? null,
    wasmAsked: window.loadMarks.wasmAsked ?? null,
    wasmReady: window.loadMarks.wasmReady ?? null,
    findOtherAsked: window.loadMarks.findOtherAsked ?? null,
    findOtherAnswered: window.loadMarks.findOtherAnswered ?? null,
    claimAsked: window.loadMarks.claimAsked ?? null,
    claimAnswered: window.loadMarks.claimAnswered ?? null,
    firstFrame: TolvanePage.firstFrameAt,
  };
}

// Run in the page: compiles the module's bytes alone, to tell compiling from fetching.
async function compileAlone() {
  const bytes = await (await fetch('tolvane.wasm')).arrayBuffer();
  const times = [];
  for (let i = 0; i < 3; ++i) {
    const start = performance.now();
    await WebAssembly.compile(bytes);
    times.push(performance.now() - start);
  }
  return times.sort((a, b) => a - b)[1];
}

// Run in the page after load: times each press from its event's time stamp to
// the next picture the program puts on the canvas.
function watchPresses() {
  const timings = [];
  window.pressTimings = timings;
  let pressedAt = null;
  // Presses on the game's picture only: the tap on the cover that brings the
  // game back is answered on its release, so its press would time the
  // driver's wait between the two, not the page.
  document.getElementById('screen').addEventListener('pointerdown', (event) => { pressedAt = event.timeStamp; }, true);
  const present = TolvanePage.present;
  TolvanePage.present = function (...picture) {
    present(...picture);
    if (pressedAt !== null) {
      timings.push(performance.now() - pressedAt);
      pressedAt = null;
    }
  };
}

// A reference page's first frame, loaded cold (it marks the time itself).
async function referenceFrame(browser, url) {
  const page = await browser.openCold(url);
  await page.waitFor(() => window.firstFrameAt !== undefined);
  const at = await page.evaluate(() => window.firstFrameAt);
  await page.close();
  return at;
}

async function firstFrames(browser, game, bare, floor, copies) {
  const gameReady = () => window.TolvanePage && TolvanePage.frames > 0;
  const gameLoads = [], bareLoads = [], floorLoads = [], phases = [], compiles = [];
  const copyLoads = copies.map(() => []);
  for (let i = 0; i < Loads; ++i) {
    for (const [at, copy] of copies.entries()) {
      const copyPage = await browser.openCold(`${copy.server.url}?seed=7`);
      await copyPage.waitFor(gameReady);
      copyLoads[at].push(await copyPage.evaluate(() => TolvanePage.firstFrameAt));
      await copyPage.waitFor(() => TolvanePage.idle());
      await copyPage.close();
    }
    bareLoads.push(await referenceFrame(browser, bare.url));
    floorLoads.push(await referenceFrame(browser, floor.url));
    const page = await browser.openCold(`${game.url}?seed=7`, { beforeLoad: instrument });
    await page.waitFor(gameReady);
    const times = await page.evaluate(loadTimes);
    gameLoads.push(times.firstFrame);
    phases.push(times);
    await page.waitFor(() => TolvanePage.idle());
    compiles.push(await page.evaluate(compileAlone));
    await page.close();
  }
  const phase = (name) => median(phases.map((times) => times[name]).filter((value) => value !== null));
  return { game: median(gameLoads), bare: median(bareLoads), floor: median(floorLoads), compile: median(compiles),
           copies: copyLoads.map(median), spread: { game: [Math.min(...gameLoads), Math.max(...gameLoads)],
                                                    bare: [Math.min(...bareLoads), Math.max(...bareLoads)] },
           phases: Object.fromEntries(Object.keys(phases[0]).map((name) => [name, phase(name)])) };
}

async function tapsToPicture(browser, game, bare) {
  // The program's pressed Minimise; released, the cover comes, and a click on it brings the game back.
  const page = await browser.open(`${game.url}?seed=7`);
  await page.waitFor(() => window.TolvanePage && TolvanePage.frames > 0 && TolvanePage.idle());
  await page.evaluate(watchPresses);
  for (let i = 0; i < Taps; ++i) {
    await page.pressAt(...Minimise);
    await page.waitFor((count) => window.pressTimings.length > count, i);
    await page.releaseAt(...Minimise);
    await page.waitFor(() => !document.getElementById('cover').hidden && TolvanePage.idle());
    await page.clickAt(120, 160);
    await page.waitFor(() => document.getElementById('cover').hidden && TolvanePage.idle());
  }
  const gameTimes = await page.evaluate(() => window.pressTimings);
  await page.close();
  const barePage = await browser.open(bare.url);
  await barePage.waitFor(() => window.firstFrameAt !== undefined);
  for (let i = 0; i < Taps; ++i) {
    await barePage.pressAt(120, 160);
    await barePage.waitFor((count) => window.pressTimings.length > count, i);
    await barePage.releaseAt(120, 160);
  }
  const bareTimes = await barePage.evaluate(() => window.pressTimings);
  await barePage.close();
  return { game: median(gameTimes), bare: median(bareTimes) };
}

// Main-thread task time, in milliseconds, over IdleSeconds of an open page (Chromium's CDP).
async function busyWhileIdle(page) {
  const session = await page.context().newCDPSession(page);
  await session.send('Performance.enable');
  const taskTime = async () => (await session.send('Performance.getMetrics')).metrics
    .find((metric) => metric.name === 'TaskDuration').value;
  const before = await taskTime();
  await new Promise((done) => setTimeout(done, IdleSeconds * 1000));  // the span measured, not a wait for a condition
  const busy = (await taskTime()) - before;
  await session.detach();
  return busy * 1000;
}

// The viewer of run links, which only an address with a link loads (and the
// service worker keeps only once fetched): counted apart.
const ViewerFiles = ['viewer.js', 'tolvane-viewer.js', 'tolvane-viewer.wasm'];

function gzippedSize(names) {
  let total = 0;
  for (const name of names) total += gzipSync(readFileSync(join(siteDir, name)), { level: 9 }).length;
  return total;
}

async function helpAndIdle(game, bare) {
  const browser = await chromium.launch({ executablePath: chromiumPath, args: Switches });
  try {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(`${game.url}?seed=7`);
    await page.waitForFunction(() => window.TolvanePage && TolvanePage.frames > 0 && TolvanePage.idle());
    // From the tap's release reaching the page to the program waiting again,
    // timed by the page itself, so that the driver's round trips do not count.
    const handled = () => page.evaluate(() => TolvanePage.idleSince - TolvanePage.lastEventAt);
    await tap(page, 50, 280);
    const rise = await handled();
    await tap(page, 211, 229);
    const helpWall = rise + (await handled());
    const helpSleeps = replayPicture(7, ['tap 50 280', 'tap 211 229']).state.slept_ms;

    await settled(page);
    const idleGame = await busyWhileIdle(page);
    const barePage = await context.newPage();
    await barePage.goto(bare.url);
    await barePage.waitForFunction(() => window.firstFrameAt !== undefined);
    const idleBare = await busyWhileIdle(barePage);
    await context.close();
    return { helpWall, helpSleeps, idleGame, idleBare };
  } finally {
    await browser.close();
  }
}

const ms = (value) => `${value.toFixed(0)} ms`;
const game = await startServer();
const bare = await startServer(join(here, 'web_bare'));
const floorFolder = floorSite();
const floor = await startServer(floorFolder);
const copies = [];
for (const other of others) copies.push({ ...other, server: await serve(other.folder, other.plain) });
try {
  for (const name of wanted) {
    const engine = engineNamed(name);
    if (engine.missing().length > 0) {
      console.log(`${name}: not measured: missing ${engine.missing().join(', ')}`);
      continue;
    }
    const browser = await engine.launch();
    try {
      const loads = await firstFrames(browser, game, bare, floor, copies);
      const taps = onlyFirstFrame ? null : await tapsToPicture(browser, game, bare);
      const p = loads.phases;
      console.log(`${name} (${browser.version})`);
      console.log(`  first frame (median of ${Loads} cold loads): ${ms(loads.game)} against ${ms(loads.bare)} ` +
                  `for a bare canvas page; ratio ${(loads.game / loads.bare).toFixed(2)}; ` +
                  `loads from ${ms(loads.spread.game[0])} to ${ms(loads.spread.game[1])}, bare page ` +
                  `${ms(loads.spread.bare[0])} to ${ms(loads.spread.bare[1])}`);
      console.log(`    the floor (the bare page after fetching and instantiating the smallest module): ` +
                  `${ms(loads.floor)}, ratio ${(loads.floor / loads.bare).toFixed(2)} to the bare page; ` +
                  `the page against the floor: ratio ${(loads.game / loads.floor).toFixed(2)} (goal <= 1.3)`);
      console.log(`    where it goes (medians, from navigation): the HTML fetched ${ms(p.html)}, ` +
                  (p.style === undefined ? '' : `page.css fetched ${ms(p.style)}, `) +
                  (p.pageScript === undefined ? '' : `page.js fetched ${ms(p.pageScript)}, `) +
                  `page.js run ${ms(p.pageRuns)}, tolvane.js fetched ${ms(p.programScript)}, run ${ms(p.programRuns)}, ` +
                  `module fetched ${ms(p.wasmStart)} to ${ms(p.wasmFetched)}, ` +
                  (p.compileAsked === undefined ? '' : `compiled from ${ms(p.compileAsked)} to ${ms(p.compiled)}, `) +
                  `instantiated from ${ms(p.wasmAsked)} to ${ms(p.wasmReady)}, the lock looked for ${ms(p.findOtherAsked)} to ${ms(p.findOtherAnswered)}, ` +
                  `claimed ${ms(p.claimAsked)} to ${ms(p.claimAnswered)}, first frame ${ms(p.firstFrame)}; ` +
                  `compiling the module alone ${loads.compile.toFixed(1)} ms`);
      for (const [at, copy] of copies.entries()) {
        console.log(`  first frame of ${copy.name} (${copy.plain ? 'uncompressed' : 'gzipped'}, same run): ` +
                    `${ms(loads.copies[at])}; ratio ${(loads.copies[at] / loads.bare).toFixed(2)}, ` +
                    `${(loads.copies[at] / loads.floor).toFixed(2)} against the floor`);
      }
      if (taps) console.log(`  tap to picture (median of ${Taps}): ${taps.game.toFixed(2)} ms against ${taps.bare.toFixed(2)} ms ` +
                  `for a bare page; ratio ${(taps.game / taps.bare).toFixed(2)} (goal <= 1.2)`);
    } finally {
      await browser.close();
    }
  }
  if (!onlyFirstFrame && wanted.includes('chromium') && engineNamed('chromium').missing().length === 0) {
    const { helpWall, helpSleeps, idleGame, idleBare } = await helpAndIdle(game, bare);
    console.log(`chromium: help panel rise and fall: ${ms(helpWall)} against ${helpSleeps} ms of sleeps; ` +
                `ratio ${(helpWall / helpSleeps).toFixed(3)} (goal <= 1.10)`);
    console.log(`chromium: idle main-thread busy time over ${IdleSeconds} s: ${idleGame.toFixed(1)} ms for the waiting ` +
                `game, ${idleBare.toFixed(1)} ms for the bare page; ratio ${(idleGame / (IdleSeconds * 1000)).toFixed(5)} of the time`);
  }
  const size = gzippedSize(readdirSync(siteDir).filter((name) => !ViewerFiles.includes(name)));
  console.log(`size: every file of the page, gzipped: ${(size / 1024).toFixed(1)} KB (goal <= 400 KB); ` +
              `ratio ${(size / (400 * 1024)).toFixed(2)}`);
  const viewer = gzippedSize(ViewerFiles);
  console.log(`size: the viewer of run links besides, gzipped: ${(viewer / 1024).toFixed(1)} KB ` +
              `(loaded only for a link; with the page: ${((size + viewer) / 1024).toFixed(1)} KB)`);
} finally {
  await game.stop();
  await bare.stop();
  await floor.stop();
  rmSync(floorFolder, { recursive: true, force: true });
  for (const copy of copies) await copy.server.stop();
}
