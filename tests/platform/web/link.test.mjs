// Run links in the page (Chromium, by mouse and by finger): a link opens in
// the viewer, whose picture at each position, reached by its buttons and its
// slider, is the replay tool's for the run's first events; a broken link is
// named above the game, which starts as usual; "Play from here" hands the game
// over at the position shown, and the link it then shares replays to the
// page's picture. The same pictures in Firefox and WebKit: engines.test.mjs.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import {
  canvasPixels, closeBrowser, consoleErrors, firstDifference, openBrowser, openGame, play, pointerKinds, pointOf,
  pointerOn, replayPicture, replayTool, requireTools, siteDir, startServer, tapElement, tellHidden,
} from './harness.mjs';
import { readPng } from './png.mjs';
import { brokenLinks, linkOf, runs } from './runs.mjs';

requireTools({ replay: true });
after(closeBrowser);

let server;
before(async () => { server = await startServer(); });
after(async () => { await server.stop(); });

const viewerReady = () => window.TolvanePage && TolvanePage.viewer && TolvanePage.viewer.position >= 0 &&
                          !TolvanePage.viewer.busy;

async function openViewer(context, link) {
  const page = context.pages()[0];
  const errors = consoleErrors(page);
  await page.goto(server.url + link);
  await page.waitForFunction(viewerReady);
  return { page, errors };
}

async function shownAt(page, position) {
  await page.waitForFunction((k) => TolvanePage.viewer.position === k && !TolvanePage.viewer.busy &&
                                    !document.getElementById('screen').hasAttribute('aria-busy'), position);
}

// The slider set to a position as a keyboard or an assistive tool sets it
// (its value, then its input event), and the picture drawn there awaited.
async function setPosition(page, wanted) {
  await page.evaluate((k) => {
    const slider = document.getElementById('view-position');
    if (Number(slider.value) === k) return;
    slider.value = String(k);
    slider.dispatchEvent(new Event('input'));
  }, wanted);
  await shownAt(page, wanted);
}

async function position(page) { return page.evaluate(() => TolvanePage.viewer.position); }

// The replay tool's picture of the run's first `count` events.
const prefixPicture = (run, count) => replayPicture(run.seed, run.events.slice(0, count)).picture;

async function assertPictureAt(page, run, count) {
  assert.equal(firstDifference(await canvasPixels(page), prefixPicture(run, count)), null,
               `the picture after ${count} of the run's events`);
}

// The slider moved by the pointer: pressed at its start, dragged to the
// fraction of its track, released; the position it lands on is read back.
async function slideTo(page, kind, fraction) {
  const box = await page.locator('#view-position').boundingBox();
  const pointer = await pointerOn(page, kind);
  const y = box.y + box.height / 2;
  await pointer.down(box.x + 2, y);
  await pointer.move(box.x + box.width * fraction, y);
  await pointer.up();
  await page.waitForFunction(() => Number(document.getElementById('view-position').value) ===
                                   TolvanePage.viewer.position && !TolvanePage.viewer.busy);
  return position(page);
}

for (const kind of pointerKinds) describe(`a run link opened by ${kind.name}`, () => {
  for (const run of runs) {
    test(run.name, async () => {
      const link = linkOf(run);
      const browser = await openBrowser(kind.options);
      try {
        const { page, errors } = await openViewer(browser.context, link);
        const length = run.events.length;
        assert.equal(await page.locator('#view-position').getAttribute('max'), String(length));
        await assertPictureAt(page, run, 0);

        // The buttons, by their names, one event at a time.
        await tapElement(page, kind, '[aria-label="Next event"]');
        await shownAt(page, 1);
        await assertPictureAt(page, run, 1);
        await tapElement(page, kind, '[aria-label="Next event"]');
        await shownAt(page, 2);
        await tapElement(page, kind, '[aria-label="Previous event"]');
        await shownAt(page, 1);
        await assertPictureAt(page, run, 1);

        // The slider, by the pointer: where it lands, the tool's picture.
        for (const fraction of [0.5, 1.0]) {
          const landed = await slideTo(page, kind, fraction);
          await assertPictureAt(page, run, landed);
        }
        assert.equal(await position(page), length, 'the slider\'s end is the whole run');

        // The chosen positions: near ones by the slider's arrow keys, the
        // rest by its value.
        for (const wanted of run.positions) {
          assert.ok(wanted <= length, `position ${wanted} lies in the run`);
          const from = await position(page);
          if (Math.abs(wanted - from) <= 3) {
            await page.locator('#view-position').focus();
            for (let i = 0; i < Math.abs(wanted - from); i += 1) {
              await page.keyboard.press(wanted > from ? 'ArrowRight' : 'ArrowLeft');
            }
          }
          await setPosition(page, wanted);
          await assertPictureAt(page, run, wanted);
        }
        assert.deepEqual(errors, [], 'errors on the console');
      } finally {
        await browser.close();
      }
    });
  }

  test('playing steps through to the end at the fastest speed, and the canvas stays where it was', async () => {
    const run = runs[1];
    const browser = await openBrowser(kind.options);
    try {
      const { page } = await openViewer(browser.context, linkOf(run));
      const box = await page.locator('#screen').boundingBox();
      await page.locator('#view-speed').selectOption('0');
      await tapElement(page, kind, '[aria-label="Play"]');
      await page.waitForFunction((n) => TolvanePage.viewer.position === n && !TolvanePage.viewer.playing,
                                 run.events.length);
      assert.equal(await page.locator('#view-play').getAttribute('aria-label'), 'Play');
      await assertPictureAt(page, run, run.events.length);
      assert.deepEqual(await page.locator('#screen').boundingBox(), box, 'the picture did not move');
      // The controls lie off the picture.
      for (const control of ['#view-play', '#view-position', '#view-take', '#view-speed']) {
        const at = await page.locator(control).boundingBox();
        const apart = at.y >= box.y + box.height || at.x >= box.x + box.width || at.y + at.height <= box.y ||
                      at.x + at.width <= box.x;
        assert.ok(apart, `${control} lies over the picture`);
      }
    } finally {
      await browser.close();
    }
  });
});

describe('the viewer on a phone keeps the whole picture on the screen, its controls off it', () => {
  const phones = [
    { name: 'portrait', viewport: { width: 360, height: 740 }, side: 'under' },
    { name: 'landscape', viewport: { width: 740, height: 360 }, side: 'beside' },
  ];
  for (const phone of phones) {
    test(phone.name, async () => {
      const browser = await openBrowser({ viewport: phone.viewport, hasTouch: true, isMobile: true, deviceScaleFactor: 3 });
      try {
        const { page } = await openViewer(browser.context, linkOf(runs[0]));
        assert.equal(await page.evaluate(() => document.body.dataset.viewer), phone.side);
        const box = await page.locator('#screen').boundingBox();
        assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.width <= phone.viewport.width &&
                  box.y + box.height <= phone.viewport.height, `the picture lies on the screen: ${JSON.stringify(box)}`);
        assert.ok(box.width >= 240, 'at least the picture\'s own size');
        for (const control of ['#view-previous', '#view-play', '#view-next', '#view-speed', '#view-position', '#view-take']) {
          const at = await page.locator(control).boundingBox();
          assert.ok(at.x >= 0 && at.y >= 0 && at.x + at.width <= phone.viewport.width &&
                    at.y + at.height <= phone.viewport.height, `${control} lies on the screen`);
          const apart = at.y >= box.y + box.height || at.x >= box.x + box.width || at.y + at.height <= box.y ||
                        at.x + at.width <= box.x;
          assert.ok(apart, `${control} lies off the picture`);
        }
        await tapElement(page, { touch: true }, '[aria-label="Next event"]');
        await shownAt(page, 1);
        await tapElement(page, { touch: true }, '#view-take');
        await page.waitForFunction(() => TolvanePage.viewer.handedOver && TolvanePage.idle());
        assert.deepEqual(await page.locator('#screen').boundingBox(), box, 'the picture never moved');
      } finally {
        await browser.close();
      }
    });
  }
});

describe('a broken link is named above the game, which then starts as usual', () => {
  for (const broken of brokenLinks()) {
    test(broken.name, async () => {
      const browser = await openBrowser();
      try {
        const page = browser.context.pages()[0];
        const errors = consoleErrors(page);
        await page.goto(server.url + broken.link);
        await page.waitForFunction(() => window.TolvanePage && TolvanePage.frames > 0 && TolvanePage.idle());
        const notice = await page.locator('#notice');
        assert.ok(await notice.isVisible(), 'the notice is shown');
        const text = await notice.textContent();
        assert.match(text, /^This run link cannot be opened: /);
        assert.match(text, broken.reason);
        assert.equal(await page.evaluate(() => document.body.dataset.viewer), undefined, 'no viewer');
        await play(page, ['tap 50 250']);
        assert.equal(await page.evaluate(() => TolvanePage.frames > 1), true, 'the game plays');
        assert.deepEqual(errors, [], 'errors on the console');
      } finally {
        await browser.close();
      }
    });
  }

  test('its text is never read as markup', async () => {
    const browser = await openBrowser();
    try {
      const page = browser.context.pages()[0];
      await page.goto(server.url + '#run=<img src=x onerror=alert(1)>');
      await page.waitForFunction(() => !document.getElementById('notice').hidden);
      assert.equal(await page.locator('#notice img').count(), 0);
    } finally {
      await browser.close();
    }
  });
});

// The replay tool's picture of a link.
function linkPicture(link) {
  const work = mkdtempSync(join(tmpdir(), 'tolvane-shared-'));
  try {
    const png = join(work, 'out.png');
    const replayed = spawnSync(replayTool, ['--script', link, '--png', png], { encoding: 'utf8' });
    assert.equal(replayed.status, 0, `tolvane-replay refused the shared link: ${replayed.stderr}`);
    return readPng(png).rgba;
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
}

for (const kind of pointerKinds) describe(`Play from here, by ${kind.name}`, () => {
  test('hands the game over where the viewer stands, and the run shared then replays to the page', async () => {
    const run = runs[1];
    const at = 14;  // minimised and restored before it
    const browser = await openBrowser(kind.options);
    try {
      await browser.context.grantPermissions(['clipboard-read', 'clipboard-write']);
      const { page, errors } = await openViewer(browser.context, linkOf(run));
      assert.equal(await page.evaluate(() => TolvaneLock.held()), false, 'the viewer holds no lock');
      assert.equal(await page.locator('#save-record').isVisible(), false, 'the viewer keeps no record');
      await setPosition(page, at);
      const box = await page.locator('#screen').boundingBox();
      await tapElement(page, kind, '#view-take');
      await page.waitForFunction(() => TolvanePage.viewer.handedOver && TolvanePage.idle());
      await assertPictureAt(page, run, at);
      assert.equal(await page.evaluate(() => TolvaneLock.held()), true, 'the game is this page\'s now');
      assert.deepEqual(await page.locator('#screen').boundingBox(), box, 'the picture did not move');

      const taps = ['tap 90 10', 'tap 110 10', 'tap 90 50'];
      await play(page, taps, { touch: kind.touch });
      const shown = await canvasPixels(page);
      const expected = replayPicture(run.seed, [...run.events.slice(0, at), ...taps]).picture;
      assert.equal(firstDifference(shown, expected), null, 'the game went on from the run');

      await tapElement(page, kind, '#share-run');
      await page.waitForFunction(() => TolvanePage.sharedLink &&
                                       (!document.getElementById('share-note').hidden ||
                                        !document.getElementById('share-box').hidden));
      const link = await page.evaluate(() => TolvanePage.sharedLink);
      assert.ok(link.startsWith(server.url.replace(/\/$/, '') + '/#run='), link);
      if (await page.locator('#share-note').isVisible()) {
        assert.equal(await page.locator('#share-note').textContent(), 'Link copied');
        assert.equal(await page.evaluate(() => navigator.clipboard.readText()), link);
      }
      assert.equal(firstDifference(shown, linkPicture(link)), null, 'the shared link replays to the page');
      assert.deepEqual(errors, [], 'errors on the console');
    } finally {
      await browser.close();
    }
  });
});

test('taps on the viewer\'s picture and the page hidden meanwhile are no input of the game handed over later', async () => {
  const run = runs[0];
  const browser = await openBrowser();
  try {
    const { page, errors } = await openViewer(browser.context, linkOf(run));
    const pointer = await pointerOn(page, pointerKinds[0]);
    for (const [x, y] of [[50, 250], [10, 10]]) {
      const at = await pointOf(page, x, y);
      await pointer.tap(at.x, at.y);
    }
    await tellHidden(page, true);
    await tellHidden(page, false);
    assert.equal(await page.evaluate(() => document.getElementById('cover').hidden), true, 'no cover over the viewer');
    await page.keyboard.press('a');
    await tapElement(page, pointerKinds[0], '[aria-label="Next event"]');
    await shownAt(page, 1);
    await tapElement(page, pointerKinds[0], '[aria-label="Next event"]');
    await shownAt(page, 2);
    await tapElement(page, pointerKinds[0], '#view-take');
    await page.waitForFunction(() => TolvanePage.viewer.handedOver && TolvanePage.idle());
    await assertPictureAt(page, run, 2);
    const record = await page.evaluate(() => UTF8ToString(_tolvane_session_record()));
    assert.deepEqual(record.trim().split('\n').slice(1), run.events.slice(0, 2));
    assert.deepEqual(errors, [], 'errors on the console');
  } finally {
    await browser.close();
  }
});

test('Play from here with a press of the run still down ends that press where it was', async () => {
  const run = runs[1];
  const at = 7;  // Minimise pressed, not yet released
  assert.match(run.events[at - 1], /^down /);
  const browser = await openBrowser();
  try {
    const { page } = await openViewer(browser.context, linkOf(run));
    await setPosition(page, at);
    await tapElement(page, pointerKinds[0], '#view-take');
    await page.waitForFunction(() => TolvanePage.viewer.handedOver && TolvanePage.idle());
    const released = [...run.events.slice(0, at), run.events[at - 1].replace('down', 'up')];
    assert.equal(replayPicture(run.seed, released).state.window_shown, false, 'the release on Minimise minimises');
    assert.equal(await page.evaluate(() => document.getElementById('cover').hidden), false, 'the cover says so');
    const record = await page.evaluate(() => UTF8ToString(_tolvane_session_record()));
    assert.deepEqual(record.trim().split('\n').slice(1), released);
    // Brought back, it shows the replay tool's picture of its record.
    await tapElement(page, pointerKinds[0], '#cover');
    await page.waitForFunction(() => document.getElementById('cover').hidden && TolvanePage.idle());
    assert.equal(firstDifference(await canvasPixels(page), replayPicture(run.seed, [...released, 'restore']).picture), null);
  } finally {
    await browser.close();
  }
});

test('a link opened once opens again offline; another version\'s viewer on the server is never mixed in', async () => {
  const folder = mkdtempSync(join(tmpdir(), 'tolvane-site-'));
  cpSync(siteDir, folder, { recursive: true });
  const own = await startServer(folder);
  const run = runs[0];
  const browser = await openBrowser();
  try {
    const page = await openGame(browser.context, own.url);
    await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller !== null);
    await page.goto(own.url + linkOf(run));  // a fragment changed: the page starts afresh on it
    await page.waitForFunction(viewerReady);
    // The server now holds another version of the viewer's page script: a
    // link with another run (so nothing of it is cached yet) is refused that file.
    const other = linkOf(runs[2]);
    await page.evaluate(() => caches.keys().then((names) => Promise.all(names.map((name) => caches.open(name)
      .then((cache) => cache.delete('./viewer.js'))))));
    writeFileSync(join(folder, 'viewer.js'), readFileSync(join(folder, 'viewer.js'), 'utf8') + '\n// another version\n');
    await page.goto(own.url + other);
    await page.waitForFunction(() => !document.getElementById('notice').hidden);
    assert.match(await page.locator('#notice').textContent(), /viewer could not be loaded/);
    await page.waitForFunction(() => TolvanePage.frames > 0 && TolvanePage.idle());
    // Offline: the viewer's module kept from the first link still opens it.
    writeFileSync(join(folder, 'viewer.js'), readFileSync(join(siteDir, 'viewer.js')));
    await page.goto(own.url + linkOf(run));
    await page.waitForFunction(viewerReady);
    await own.stop();
    await page.reload();
    await page.waitForFunction(viewerReady);
    await assertPictureAt(page, run, 0);
  } finally {
    await browser.close();
    await own.stop();
    rmSync(folder, { recursive: true, force: true });
  }
});

test('Play from here after the run closed the game ends it; "Start a new run" is an ordinary game', async () => {
  const run = runs[2];  // closed by its ninth event
  const browser = await openBrowser();
  try {
    const { page } = await openViewer(browser.context, linkOf(run));
    await setPosition(page, run.events.length);
    await tapElement(page, pointerKinds[0], '#view-take');
    await page.waitForFunction(() => document.body.dataset.state === 'ended');
    await tapElement(page, pointerKinds[0], '#again');
    await page.waitForFunction(() => location.hash === '' && window.TolvanePage && TolvanePage.frames > 0 &&
                                     TolvanePage.idle() && !document.body.dataset.viewer);
  } finally {
    await browser.close();
  }
});

describe('Play from here keeps to one page at a time', () => {
  test('with the game open elsewhere, the usual notice; "Try again here" hands over once it is gone', async () => {
    const run = runs[0];
    const browser = await openBrowser();
    try {
      const other = await openGame(browser.context, server.url);
      const page = await browser.context.newPage();
      await page.goto(server.url + linkOf(run));
      await page.waitForFunction(viewerReady);
      assert.equal(await other.evaluate(() => TolvaneLock.held()), true, 'the viewer left the game to the other');
      await setPosition(page, 9);
      await tapElement(page, pointerKinds[0], '#view-take');
      await page.waitForFunction(() => document.body.dataset.state === 'elsewhere');
      await other.close();
      // The closed page's lock is freed a moment after the close, once the
      // browser has torn the page down: "Try again here" before that only
      // finds the game still open elsewhere (as lifecycle.test.mjs waits).
      await page.evaluate((name) => navigator.locks.request(name, { signal: AbortSignal.timeout(30000) }, () => {}),
                          'tolvane-game');
      await tapElement(page, pointerKinds[0], '#retry');
      await page.waitForFunction(() => window.TolvanePage && TolvanePage.viewer && TolvanePage.viewer.handedOver &&
                                       TolvanePage.idle());
      await assertPictureAt(page, run, 9);
      assert.equal(await page.evaluate(() => TolvaneLock.held()), true);
    } finally {
      await browser.close();
    }
  });
});
