// The page held to the same pictures in each browser engine: the start
// screen, a seeded game against the replay tool's picture, Minimise, the cover
// and a tap that brings the game back, a reload with the server gone
// (the service worker's copy), zoom allowed around a canvas that takes every
// touch, nothing moving the picture once it is shown, and never an error on
// the console; with the mouse on a desktop's viewport and, where the engine
// can be driven by touch, with a finger on a phone's.
// Usage: node engines.test.mjs ENGINE   (chromium, firefox or webkit; see engines/)
// A run whose engine, page or replay tool is missing is skipped with its reason.
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { engineNamed } from './engines/index.mjs';
import { firstDifference, skipRun, replayPicture, replayTool, siteDir, sourceDir, startServer } from './harness.mjs';
import { readPng } from './png.mjs';
import { linkOf, runs } from './runs.mjs';

const engine = engineNamed(process.argv[2] || process.env.TOLVANE_ENGINE || 'chromium');

// Says why the run is skipped, in the file that CTest's summary reads too.
function skip(reason) {
  skipRun(`${reason} (scripts/install-deps web installs the browsers)`);
}

const absent = engine.missing();
if (!existsSync(join(siteDir, 'index.html'))) absent.push(`the built page (${siteDir}; cmake --build --preset web)`);
if (!existsSync(replayTool)) absent.push(`the replay tool (${replayTool}; cmake --build --preset default)`);
if (absent.length > 0) skip(`missing ${absent.join(', ')}`);

const StartStop = [50, 250];
const Minimise = [194, 307];

const ready = () => window.TolvanePage && TolvanePage.frames > 0 && TolvanePage.idle();
const handled = () => TolvanePage.idle();
const coverShown = () => !document.getElementById('cover').hidden;
const coverGone = () => document.getElementById('cover').hidden;

for (const kind of engine.pointerKinds) describe(`by ${kind}`, () => {
  let server;
  let browser;
  before(async () => {
    server = await startServer();
    browser = await engine.launch({ finger: kind === 'finger' });
    console.log(`# ${engine.name} by ${kind}: ${browser.version}`);
  });
  after(async () => {
    if (browser) await browser.close();
    if (server) await server.stop();
  });

  // A page of the game with that seed, waiting for input; whatever the body
  // does, the page wrote no error to its console, and it is closed after (it
  // holds the one-page lock).
  async function withGame(seed, body) {
    const page = await browser.open(`${server.url}?seed=${seed}`);
    try {
      await page.waitFor(ready);
      await body(page);
      assert.deepEqual(await page.consoleErrors(), [], 'errors on the console');
    } finally {
      await page.close();
    }
  }

  // Plays replay-script taps by the browser's pointer, each handled before the next.
  async function play(page, lines) {
    for (const line of lines) {
      const [verb, x, y] = line.split(' ');
      assert.equal(verb, 'tap', `the engines' tests play taps only: ${line}`);
      await page.tapAt(Number(x), Number(y));
      await page.waitFor(handled);
    }
  }

  // Start, then blocks on the first two free cells of the first level as the
  // replay tool lays it out for that seed.
  function seededGame(seed) {
    const board = replayPicture(seed, [`tap ${StartStop.join(' ')}`]).state.board;
    const free = board.flatMap((cell, index) => (cell === 0 ? [index] : [])).slice(0, 2);
    return [`tap ${StartStop.join(' ')}`, ...free.map((cell) => `tap ${(cell % 12) * 20 + 10} ${Math.floor(cell / 12) * 20 + 10}`)];
  }

  test('the start screen is on the canvas, pixel for pixel', async () => {
    await withGame(1, async (page) => {
      const golden = readPng(join(sourceDir, 'tests', 'golden', 'start_screen.png')).rgba;
      assert.equal(firstDifference(await page.canvasPixels(), golden), null);
    });
  });

  test('a seeded game shows the replay tool\'s picture of the same taps', async () => {
    const seed = 7;
    const lines = seededGame(seed);
    const expected = replayPicture(seed, lines);
    assert.equal(expected.state.board.filter((cell) => cell !== 0).length >
                 replayPicture(seed, lines.slice(0, 1)).state.board.filter((cell) => cell !== 0).length, true,
                 'the reference places blocks');
    await withGame(seed, async (page) => {
      await play(page, lines);
      assert.equal(firstDifference(await page.canvasPixels(), expected.picture), null);
    });
  });

  test('Minimise covers the game until the cover is tapped, which brings it back', async () => {
    const seed = 7;
    await withGame(seed, async (page) => {
      await play(page, [`tap ${StartStop.join(' ')}`]);
      await page.tapAt(...Minimise);
      await page.waitFor(coverShown);
      await page.waitFor(handled);
      // The tap's own click, which a finger's tap brings after its release, lands on the cover.
      await page.nextFrames();
      assert.equal(await page.evaluate(coverShown), true, 'the cover stays after the tap that raised it');
      const hidden = replayPicture(seed, [`tap ${StartStop.join(' ')}`, `tap ${Minimise.join(' ')}`]).state;
      assert.equal(hidden.window_shown, false, 'the reference window is hidden');
      // The cover lies over the canvas: a tap anywhere on it is the restore request.
      await page.tapAt(120, 160);
      await page.waitFor(coverGone);
      await page.waitFor(handled);
      const restored = replayPicture(seed, [`tap ${StartStop.join(' ')}`, `tap ${Minimise.join(' ')}`, 'restore']);
      assert.equal(restored.state.window_shown, true);
      assert.equal(firstDifference(await page.canvasPixels(), restored.picture), null);
      // Still playing: the pen reaches the game again.
      const lines = seededGame(seed).slice(1, 2);
      await play(page, lines);
      const after = replayPicture(seed, [`tap ${StartStop.join(' ')}`, `tap ${Minimise.join(' ')}`, 'restore', ...lines]);
      assert.equal(firstDifference(await page.canvasPixels(), after.picture), null);
    });
  });

  // Run in each document before its own scripts: the canvas's place in every
  // frame the browser paints until the game's first picture and a little after.
  function watchCanvasPlace() {
    window.canvasPlaces = [];
    const look = () => {
      const canvas = document.getElementById('screen');
      if (canvas !== null) {
        const box = canvas.getBoundingClientRect();
        window.canvasPlaces.push([box.left, box.top, box.width, box.height].map((v) => v.toFixed(2)).join(' '));
      }
      const drawn = window.TolvanePage && TolvanePage.frames > 0;
      if (!drawn || window.canvasPlaces.length < 30) requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  }
  const canvasPlace = () => {
    const box = document.getElementById('screen').getBoundingClientRect();
    return [box.left, box.top, box.width, box.height].map((v) => v.toFixed(2)).join(' ');
  };

  // A seed the page cannot use puts a notice over the game at start, and the
  // record's link comes once the program runs: neither may move the picture,
  // nor may the loading line's going or the notice's at the first touch.
  test('the page may be zoomed but a tap on the canvas never zooms, and nothing moves the picture once shown', async () => {
    // WebKitGTK's driver runs no script before the page's own: there the
    // place is checked from the first picture on.
    const cold = engine.name !== 'webkit';
    const page = cold
      ? await browser.openCold(`${server.url}?seed=x`, { beforeLoad: watchCanvasPlace })
      : await browser.open(`${server.url}?seed=x`);
    try {
      await page.waitFor(ready);
      const zoom = await page.evaluate(() => ({
        viewport: document.querySelector('meta[name=viewport]').content,
        canvas: getComputedStyle(document.getElementById('screen')).touchAction,
        page: getComputedStyle(document.body).touchAction,
      }));
      assert.doesNotMatch(zoom.viewport, /user-scalable|maximum-scale/, 'the viewport forbids no zoom');
      assert.equal(zoom.canvas, 'none', 'the canvas takes every touch as the game\'s');
      assert.notEqual(zoom.page, 'none', 'the page around it may be pinched');

      await page.waitFor(() => !document.getElementById('notice').hidden && !document.getElementById('save-record').hidden &&
                                document.getElementById('loading').hidden);
      const place = await page.evaluate(canvasPlace);
      if (cold) {
        await page.waitFor(() => window.canvasPlaces.length >= 30);
        const places = await page.evaluate(() => window.canvasPlaces);
        assert.deepEqual([...new Set(places)], [place], 'the canvas in every painted frame from the first');
      }
      // The module's download begins once the first picture is on the screen
      // (where the browser can say when that was): a page audit counts every
      // download finished before its largest paint as one that paint waited for.
      const order = await page.evaluate(() => {
        const shown = performance.getEntriesByName('first-contentful-paint')[0];
        const module = performance.getEntriesByType('resource').find((entry) => entry.name.endsWith('tolvane.wasm'));
        return shown && module ? { shown: shown.startTime, asked: module.startTime } : null;
      });
      if (order !== null) assert.ok(order.asked >= order.shown, `the module asked for at ${order.asked} ms, shown at ${order.shown} ms`);
      // Asked for once: the glue takes the page's request over rather than fetch the module again.
      assert.equal(await page.evaluate(modulesAsked), 1, 'requests for the module');
      await page.tapAt(...StartStop);  // the first touch of the game sends the notice away
      await page.waitFor(() => document.getElementById('notice').hidden);
      await page.waitFor(handled);
      assert.equal(await page.evaluate(canvasPlace), place, 'the canvas once the notice has gone');
      assert.deepEqual(await page.consoleErrors(), [], 'errors on the console');
    } finally {
      await page.close();
    }
  });

  // A tap (or a click) on the middle of an element of the page.
  async function tapElement(page, selector) {
    const box = await page.evaluate((chosen) => {
      const r = document.querySelector(chosen).getBoundingClientRect();
      return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
    }, selector);
    await (page.finger ? page.fingerTap(box.x, box.y) : page.mouseClick(box.x, box.y));
  }

  // How many times the page has asked for the game's module.
  function modulesAsked() {
    return performance.getEntriesByType('resource').filter((entry) => entry.name.endsWith('/tolvane.wasm')).length;
  }

  test('a run link opens in the viewer, whose pictures are the replay tool\'s', async () => {
    const run = runs[1];  // minimised and restored on the way
    const page = await browser.open(`${server.url}${linkOf(run)}`);
    try {
      const shownAt = (k) => window.TolvanePage && TolvanePage.viewer && TolvanePage.viewer.position === k &&
                             !TolvanePage.viewer.busy && !document.getElementById('screen').hasAttribute('aria-busy');
      await page.waitFor(shownAt, 0);
      const expect = async (k) => {
        await page.waitFor(shownAt, k);
        const wanted = replayPicture(run.seed, run.events.slice(0, k)).picture;
        assert.equal(firstDifference(await page.canvasPixels(), wanted), null, `the picture after ${k} events`);
      };
      await expect(0);
      await tapElement(page, '#view-next');
      await expect(1);
      for (const k of [9, 14, run.events.length, 8]) {
        await page.evaluate((position) => {
          const slider = document.getElementById('view-position');
          slider.value = String(position);
          slider.dispatchEvent(new Event('input'));
        }, k);
        await expect(k);
      }
      await tapElement(page, '#view-previous');
      await expect(7);
      await tapElement(page, '#view-previous');
      await expect(6);
      // The viewer is no copy of the game: its module comes only with the take-over.
      assert.equal(await page.evaluate(modulesAsked), 0, 'requests for the game\'s module while viewing');
      // Played from here: the game goes on from the viewer's picture.
      await tapElement(page, '#view-take');
      await page.waitFor(() => TolvanePage.viewer.handedOver && TolvanePage.idle());
      await page.tapAt(90, 10);
      await page.waitFor(handled);
      const after = replayPicture(run.seed, [...run.events.slice(0, 6), 'tap 90 10']).picture;
      assert.equal(firstDifference(await page.canvasPixels(), after), null, 'the game went on from the run');
      assert.equal(await page.evaluate(modulesAsked), 1, 'requests for the game\'s module once taken over');
      assert.deepEqual(await page.consoleErrors(), [], 'errors on the console');
    } finally {
      await page.close();
    }
  });

  test('after one visit the page loads and plays with the server gone', async () => {
    const seed = 7;
    await withGame(seed, async (page) => {
      await page.waitFor(() => navigator.serviceWorker && navigator.serviceWorker.controller !== null);
      await server.stop();
      await page.reload();
      await page.waitFor(ready);
      const lines = seededGame(seed);
      await play(page, lines);
      assert.equal(firstDifference(await page.canvasPixels(), replayPicture(seed, lines).picture), null);
    });
  });
});
