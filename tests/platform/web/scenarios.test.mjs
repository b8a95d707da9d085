// Every scenario of the page, each played both with a mouse on a desktop
// viewport and with a finger on a phone viewport: the start screen, seeded
// games against the replay tool's pictures, Help, Minimise and the hidden
// page with their cover, the end screen and its new run, a second page, and
// an offline reload.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import {
  canvasPixels, closeBrowser, consoleErrors, firstDifference, openBrowser, openGame, play, pointerKinds, pointerOn,
  pointOf, quiet, replayPicture, requireTools, settled, sourceDir, startServer, tap, tapElement, tellHidden,
} from './harness.mjs';
import { readPng } from './png.mjs';

requireTools({ replay: true });
after(closeBrowser);

const scripts = join(dirname(fileURLToPath(import.meta.url)), 'scripts');
const StartStop = [50, 250];
const Minimise = [194, 307];
const Close = [220, 305];
const Yes = [50, 200];

let server;
before(async () => { server = await startServer(); });
after(async () => { await server.stop(); });

const coverShown = (page) => page.locator('#cover').isVisible();

async function restoreFromCover(page, kind, picture) {
  await tapElement(page, kind, '#cover');
  await page.waitForFunction(() => document.getElementById('cover').hidden);
  await settled(page);
  assert.equal(firstDifference(await canvasPixels(page), picture), null, 'the same picture comes back');
}

function seededGame(seed) {
  return async ({ page, touch }) => {
    const lines = readFileSync(join(scripts, 'game.txt'), 'utf8').split('\n');
    await play(page, lines, { touch });
    assert.equal(firstDifference(await canvasPixels(page), replayPicture(seed, lines).picture), null);
  };
}

// Each runs on a fresh browser with the page open at ?seed=<seed>, drawn and waiting.
const scenarios = [
  {
    name: 'the start screen is on the canvas, pixel for pixel',
    seed: 1,
    body: async ({ page }) => {
      const golden = readPng(join(sourceDir, 'tests', 'golden', 'start_screen.png')).rgba;
      assert.equal(firstDifference(await canvasPixels(page), golden), null);
    },
  },
  { name: 'a short game with the help opened on the way equals the replay', seed: 7, body: seededGame(7) },
  { name: 'another seed lays out other levels, the same on both', seed: 123456789, body: seededGame(123456789) },
  {
    name: 'Help opens and closes, as on the headless backend',
    seed: 7,
    body: async ({ page, touch }) => {
      const start = await canvasPixels(page);
      await tap(page, 50, 280, { touch });
      assert.equal(firstDifference(await canvasPixels(page), replayPicture(7, ['tap 50 280']).picture), null,
                   'the help panel is up');
      await tap(page, 211, 229, { touch });
      assert.equal(firstDifference(await canvasPixels(page), start), null, 'the start screen is back');
    },
  },
  {
    name: 'a block is placed on the first free cell',
    seed: 7,
    body: async ({ page, touch }) => {
      const board = replayPicture(7, ['tap 50 250']).state.board;
      const free = board.indexOf(0);
      const lines = ['tap 50 250', `tap ${(free % 12) * 20 + 10} ${Math.floor(free / 12) * 20 + 10}`];
      const expected = replayPicture(7, lines);
      assert.notEqual(expected.state.board[free], 0, 'the reference places a block there');
      await play(page, lines, { touch });
      assert.equal(firstDifference(await canvasPixels(page), expected.picture), null);
    },
  },
  {
    name: 'Minimise covers the game until the cover is tapped, which restores it',
    seed: 7,
    body: async ({ page, kind, touch }) => {
      await tap(page, ...StartStop, { touch });
      const playing = await canvasPixels(page);
      await tap(page, ...Minimise, { touch });
      await quiet(page);
      assert.ok(await coverShown(page), 'the cover stays after the tap that raised it');
      await restoreFromCover(page, kind, playing);
      // Still playing: the pen reaches the game again.
      await tap(page, ...StartStop, { touch });
      assert.notEqual(firstDifference(await canvasPixels(page), playing), null, 'the Stop question opens');
    },
  },
  {
    name: 'a hidden page covers the game, and a tap on the cover brings the same picture back',
    seed: 7,
    body: async ({ page, kind, touch }) => {
      await tap(page, ...StartStop, { touch });
      const playing = await canvasPixels(page);
      await tellHidden(page, true);
      await settled(page);
      await tellHidden(page, false);
      await quiet(page);
      assert.ok(await coverShown(page), 'the cover shows once the page comes back');
      await restoreFromCover(page, kind, playing);
    },
  },
  {
    name: 'Close answered Yes shows the end screen, whose button starts a new run',
    seed: 7,
    body: async ({ page, kind, touch }) => {
      await tap(page, ...Close, { touch });
      await tap(page, ...Yes, { touch });
      await page.waitForFunction(() => document.body.dataset.state === 'ended');
      await quiet(page);
      assert.ok(await page.locator('#end .closed').isVisible(), 'the end screen stays');
      await tapElement(page, kind, '#again');
      await page.waitForFunction(() => window.TolvanePage && TolvanePage.frames > 0 && TolvanePage.idle());
      assert.ok(!(await page.locator('#end').isVisible()));
    },
  },
  {
    name: 'a second page restores the first one and says the game is open elsewhere',
    seed: 7,
    body: async ({ page: first, context, touch }) => {
      await tap(first, ...Minimise, { touch });
      assert.ok(await coverShown(first));
      const second = await context.newPage();
      await second.goto(server.url);
      await second.waitForFunction(() => document.body.dataset.state === 'elsewhere');
      assert.ok(await second.locator('#end .elsewhere').isVisible());
      assert.ok(await second.locator('#retry').isVisible(), 'with a way to try again');
      await first.waitForFunction(() => document.getElementById('cover').hidden);
      await settled(first);
      assert.equal(await second.evaluate(() => TolvanePage.frames), 0, 'the second page never drew');
    },
  },
  {
    name: 'after one visit the page loads and plays with the server stopped',
    seed: 7,
    ownServer: true,
    body: async ({ page, touch, server: own }) => {
      await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
      await own.stop();
      await page.reload();
      await page.waitForFunction(() => window.TolvanePage && TolvanePage.frames > 0 && TolvanePage.idle());
      const lines = ['tap 50 250', 'tap 30 10'];
      await play(page, lines, { touch });
      assert.equal(firstDifference(await canvasPixels(page), replayPicture(7, lines).picture), null);
    },
  },
];

for (const kind of pointerKinds) {
  describe(`with a ${kind.name}`, () => {
    for (const scenario of scenarios) {
      test(scenario.name, async () => {
        const own = scenario.ownServer ? await startServer() : server;
        const browser = await openBrowser(kind.options);
        try {
          const page = await openGame(browser.context, `${own.url}?seed=${scenario.seed}`);
          const errors = consoleErrors(page);
          await scenario.body({ page, kind, touch: kind.touch, context: browser.context, server: own });
          assert.deepEqual(errors, [], 'no errors on the console');
        } finally {
          await browser.close();
          if (own !== server) await own.stop();
        }
      });
    }
  });
}

// The pictures the first frame does not show come in a file beside the module
// (tolvane-pictures.bin), asked for once that frame is on the canvas. A press
// made before they are in waits for them; a page that cannot have them says
// so, and its start screen stays as it was drawn.
for (const kind of pointerKinds) {
  describe(`with a ${kind.name}, the pictures beside the module`, () => {
    async function withPicturesHeld(answer, body) {
      const browser = await openBrowser(kind.options);
      try {
        let release = null;
        const held = new Promise((resolve) => { release = resolve; });
        await browser.context.route('**/tolvane-pictures.bin', async (route) => {
          await held;
          await answer(route);
        });
        const page = browser.context.pages()[0];
        await page.goto(`${server.url}?seed=7`);
        await page.waitForFunction(() => window.TolvanePage && TolvanePage.frames > 0);
        await body(page, release);
      } finally {
        await browser.close();
      }
    }

    test('a press made before they are in is answered once they are, as the replay tool draws it', async () => {
      await withPicturesHeld((route) => route.continue(), async (page, release) => {
        const start = await canvasPixels(page);
        const at = await pointOf(page, 50, 280);
        await (await pointerOn(page, kind)).tap(at.x, at.y);
        await page.waitForFunction(() => TolvanePage.lastEventAt !== null);
        assert.equal(await page.evaluate(() => TolvanePage.idle()), false, 'the program waits for the pictures');
        assert.equal(firstDifference(await canvasPixels(page), start), null, 'nothing is drawn meanwhile');
        release();
        await settled(page);
        assert.equal(firstDifference(await canvasPixels(page), replayPicture(7, ['tap 50 280']).picture), null,
                     'the help panel is up');
      });
    });

    test('a page that cannot have them says so and keeps its start screen', async () => {
      const golden = readPng(join(sourceDir, 'tests', 'golden', 'start_screen.png')).rgba;
      await withPicturesHeld((route) => route.fulfill({ status: 404, body: 'gone' }), async (page, release) => {
        release();
        await page.waitForFunction(() => !document.getElementById('notice').hidden);
        assert.match(await page.locator('#notice').textContent(), /could not be loaded \(tolvane-pictures\.bin: 404/);
        assert.equal(await page.evaluate(() => TolvanePage.idle()), false, 'the program gets no input');
        assert.equal(firstDifference(await canvasPixels(page), golden), null);
      });
    });
  });
}
