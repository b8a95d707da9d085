// What a finger (or a mouse) meant, when the page changes under it: a press
// that began before a control appeared never activates that control, and a
// press whose release never reaches the page ends where it was last seen, so
// the next tap is whole.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import {
  canvasPixels, closeBrowser, firstDifference, openBrowser, openGame, play, pointOf, pointerKinds, pointerOn,
  quiet, replayPicture, requireTools, settled, startServer, tapElement, tellHidden,
} from './harness.mjs';

requireTools({ replay: true });
after(closeBrowser);

const Close = [220, 305];

let server;
before(async () => { server = await startServer(); });
after(async () => { await server.stop(); });

async function withGame(kind, body) {
  const browser = await openBrowser(kind.options);
  try {
    await body(await openGame(browser.context, `${server.url}?seed=7`));
  } finally {
    await browser.close();
  }
}

// Holds the pointer down long enough for a browser to take it as a long press.
const LongPressMilliseconds = 1000;

describe('a long press anywhere on Yes ends the program and never starts a new run', () => {
  // Yes is {34, 191, 103, 215}; the end screen's "Start a new run" lies under some of these.
  const places = [[35, 192], [50, 200], [80, 200], [102, 214]];
  for (const kind of pointerKinds) {
    for (const [x, y] of places) {
      test(`with a ${kind.name} at (${x}, ${y})`, async () => {
        await withGame(kind, async (page) => {
          let navigations = 0;
          page.on('framenavigated', () => { navigations += 1; });
          await play(page, [`tap ${Close[0]} ${Close[1]}`], { touch: kind.touch });
          const pointer = await pointerOn(page, kind);
          const at = await pointOf(page, x, y);
          await pointer.down(at.x, at.y);
          await settled(page);
          await page.waitForTimeout(LongPressMilliseconds);
          await pointer.up();
          await page.waitForFunction(() => document.body.dataset.state === 'ended');
          await quiet(page);
          assert.equal(navigations, 0, 'the page did not reload');
          assert.ok(await page.locator('#end .closed').isVisible(), 'the end screen stays');
          // The button itself still works, for a press that begins on it.
          await tapElement(page, kind, '#again');
          await page.waitForFunction(() => window.TolvanePage && TolvanePage.frames > 0 && TolvanePage.idle());
        });
      });
    }
  }
});

// Two cells of the first level where blocks go, one after the other, as the
// replay tool lays it out: the first free cell, then the next free cell that
// takes a block after it.
function twoCells() {
  const start = ['tap 50 250'];
  const board = replayPicture(7, start).state.board;
  const cell = (index) => `${(index % 12) * 20 + 10} ${Math.floor(index / 12) * 20 + 10}`;
  const first = board.indexOf(0);
  for (let index = first + 1; index < board.length; ++index) {
    if (board[index] !== 0) continue;
    const placed = replayPicture(7, [...start, `tap ${cell(first)}`, `tap ${cell(index)}`]).state.board;
    if (placed[index] !== 0) return [cell(first), cell(index)];
  }
  throw new Error('no second cell takes a block');
}

describe('a press whose release is lost ends where it was last seen; the next tap is whole', () => {
  const [first, second] = twoCells();
  const losses = [
    {
      name: 'the page hidden mid-press',
      // The finger lifts while the page is hidden; the page comes back covered.
      lose: async (page, pointer) => {
        await tellHidden(page, true);
        await settled(page);
        await pointer.up();
        await tellHidden(page, false);
        await quiet(page);
        assert.ok(await page.locator('#cover').isVisible());
      },
      restore: (page, kind) => tapElement(page, kind, '#cover'),
      lines: ['tap 50 250', `down ${first}`, `up ${first}`, 'killfocus', 'restore', `tap ${second}`],
    },
    {
      name: 'the capture lost mid-press',
      // The pointer then leaves the canvas and lifts there: only the lost capture tells the page.
      lose: async (page, pointer) => {
        await page.evaluate(() => {
          const canvas = document.getElementById('screen');
          canvas.releasePointerCapture(window.lastPointer);
        });
        await pointer.move(2, 2);  // off the canvas, at the page's top-left corner
        await settled(page);
        await pointer.up();
      },
      restore: async () => {},
      lines: ['tap 50 250', `down ${first}`, `up ${first}`, `tap ${second}`],
    },
  ];
  for (const kind of pointerKinds) {
    for (const loss of losses) {
      test(`${loss.name}, with a ${kind.name}`, async () => {
        await withGame(kind, async (page) => {
          await page.evaluate(() => window.addEventListener('pointerdown', (event) => {
            window.lastPointer = event.pointerId;
          }, true));
          await play(page, ['tap 50 250'], { touch: kind.touch });
          const pointer = await pointerOn(page, kind);
          const [x, y] = first.split(' ').map(Number);
          const at = await pointOf(page, x, y);
          await pointer.down(at.x, at.y);
          await settled(page);
          await loss.lose(page, pointer);
          await loss.restore(page, kind);
          await page.waitForFunction(() => document.getElementById('cover').hidden);
          await play(page, [`tap ${second}`], { touch: kind.touch });
          assert.equal(firstDifference(await canvasPixels(page), replayPicture(7, loss.lines).picture), null);
        });
      });
    }
  }
});

test('Enter on the end screen\u2019s button, from the keyboard, starts a new run', async () => {
  await withGame(pointerKinds[0], async (page) => {
    await play(page, [`tap ${Close[0]} ${Close[1]}`, 'tap 50 200']);
    await page.waitForFunction(() => document.body.dataset.state === 'ended');
    await page.locator('#again').focus();
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.TolvanePage && TolvanePage.frames > 0 && TolvanePage.idle());
    assert.ok(!(await page.locator('#end').isVisible()));
  });
});
