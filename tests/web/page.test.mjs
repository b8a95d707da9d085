// The page itself: the start screen on the canvas, the canvas fitted to the
// viewport by a whole factor, Help opening and closing, and a block placed by
// a finger on a phone-sized touch screen.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import {
  canvasPixels, firstDifference, openBrowser, openGame, play, replayPicture, requireTools, sourceDir,
  startServer, tap,
} from './harness.mjs';
import { readPng } from './png.mjs';

requireTools({ replay: true });

let server;
before(async () => { server = await startServer(); });
after(async () => { await server.stop(); });

async function withGame(options, seed, body) {
  const browser = await openBrowser(options);
  try {
    await body(await openGame(browser.context, `${server.url}?seed=${seed}`));
  } finally {
    await browser.close();
  }
}

test('the start screen is on the canvas, pixel for pixel', async () => {
  await withGame({}, 1, async (page) => {
    const golden = readPng(join(sourceDir, 'tests', 'golden', 'start_screen.png')).rgba;
    assert.equal(firstDifference(await canvasPixels(page), golden), null);
  });
});

describe('the canvas fills the viewport by the largest whole factor, centred', () => {
  const cases = [
    { viewport: { width: 480, height: 700 }, ratio: 1, css: [480, 640] },    // desktop: twice
    { viewport: { width: 360, height: 740 }, ratio: 1, css: [240, 320] },    // phone at 1: once
    { viewport: { width: 360, height: 740 }, ratio: 3, css: [320, 426.6666666666667] },  // 4 screen pixels each
    { viewport: { width: 200, height: 200 }, ratio: 1, css: [240, 320] },    // too small: never below 1
  ];
  for (const { viewport, ratio, css } of cases) {
    test(`${viewport.width}x${viewport.height} at ${ratio} screen pixels per CSS pixel`, async () => {
      await withGame({ viewport, deviceScaleFactor: ratio }, 1, async (page) => {
        const box = await page.evaluate(() => {
          const r = document.getElementById('screen').getBoundingClientRect();
          return { left: r.left, top: r.top, width: r.width, height: r.height };
        });
        assert.ok(Math.abs(box.width - css[0]) < 0.05 && Math.abs(box.height - css[1]) < 0.05,
                  `canvas ${box.width}x${box.height}`);
        if (viewport.width >= css[0]) assert.ok(Math.abs(box.left * 2 + box.width - viewport.width) < 1, 'centred');
        const scroll = await page.evaluate(() => [document.documentElement.scrollWidth, document.documentElement.scrollHeight]);
        assert.ok(scroll[0] <= Math.max(viewport.width, css[0]) && scroll[1] <= Math.max(viewport.height, css[1]));
      });
    });
  }
});

test('Help opens and closes, as on the headless backend', async () => {
  await withGame({}, 7, async (page) => {
    const start = await canvasPixels(page);
    await tap(page, 50, 280);
    assert.equal(firstDifference(await canvasPixels(page), replayPicture(7, ['tap 50 280']).picture), null,
                 'the help panel is up');
    await tap(page, 211, 229);
    assert.equal(firstDifference(await canvasPixels(page), start), null, 'the start screen is back');
  });
});

test('a finger places a block on a phone-sized touch screen', async () => {
  const phone = { viewport: { width: 360, height: 740 }, hasTouch: true, isMobile: true, deviceScaleFactor: 3 };
  const seed = 7;
  // The first free cell of the first level, as the replay tool lays it out.
  const board = replayPicture(seed, ['tap 50 250']).state.board;
  const free = board.indexOf(0);
  const cell = [(free % 12) * 20 + 10, Math.floor(free / 12) * 20 + 10];
  const lines = ['tap 50 250', `tap ${cell[0]} ${cell[1]}`];
  const expected = replayPicture(seed, lines);
  assert.notEqual(expected.state.board[free], 0, 'the reference places a block there');
  await withGame(phone, seed, async (page) => {
    await play(page, lines, { touch: true });
    assert.equal(firstDifference(await canvasPixels(page), expected.picture), null);
  });
});
