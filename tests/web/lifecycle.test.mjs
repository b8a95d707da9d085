// The handheld's events in the page's terms: the page hidden is the focus
// loss and covers the game; Minimise covers it too; a tap on the cover brings
// the same picture back; Close answered Yes leaves an end screen that starts
// a new run; a second page restores the first and says it is open elsewhere.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import {
  canvasPixels, firstDifference, openBrowser, openGame, requireTools, settled, startServer, tap,
} from './harness.mjs';

requireTools();

const StartStop = [50, 250];
const Minimise = [194, 307];
const Close = [220, 305];
const Yes = [50, 200];

let server;
before(async () => { server = await startServer(); });
after(async () => { await server.stop(); });

async function withGame(body, seed = 7) {
  const browser = await openBrowser();
  try {
    const page = await openGame(browser.context, `${server.url}?seed=${seed}`);
    await body(page, browser.context);
  } finally {
    await browser.close();
  }
}

const coverShown = (page) => page.locator('#cover').isVisible();

// Hides the page, then shows it again, as another tab or app taking the
// screen would. Headless Chromium keeps every page visible (minimising its
// window or raising another tab changes nothing), so the page is told the
// way the browser tells it: document.hidden and a visibilitychange event.
// Runs in the page.
function tellHidden(hidden) {
  if (hidden) {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
  } else {
    delete document.hidden;
    delete document.visibilityState;
  }
  document.dispatchEvent(new Event('visibilitychange'));
}

async function hideAndShowPage(page) {
  await page.evaluate(tellHidden, true);
  await settled(page);
  await page.evaluate(tellHidden, false);
}

describe('hiding and restoring', () => {
  test('a hidden page covers the game, and a tap on the cover brings the same picture back', async () => {
    await withGame(async (page) => {
      await tap(page, ...StartStop);
      const playing = await canvasPixels(page);
      await hideAndShowPage(page);
      await settled(page);
      assert.ok(await coverShown(page), 'the cover shows once the page comes back');
      await page.locator('#cover').click();
      await page.waitForFunction(() => document.getElementById('cover').hidden);
      await settled(page);
      assert.equal(firstDifference(await canvasPixels(page), playing), null);
    });
  });

  test('a slide under way when the page hides waits on no further timer', async () => {
    await withGame(async (page) => {
      // In one task of the page: tap Help, which starts the panel's slide and
      // its first pause, then hide the page before that pause ends.
      const timersBefore = await page.evaluate((hide) => {
        const box = document.getElementById('screen').getBoundingClientRect();
        const at = { clientX: box.left + 50.5 * box.width / 240, clientY: box.top + 280.5 * box.height / 320,
                     pointerId: 99, pointerType: 'mouse', button: 0, bubbles: true };
        const timers = TolvanePage.timers;
        document.getElementById('screen').dispatchEvent(new PointerEvent('pointerdown', at));
        document.getElementById('screen').dispatchEvent(new PointerEvent('pointerup', at));
        new Function(`(${hide})(true)`)();
        return timers;
      }, tellHidden.toString());
      await settled(page);
      assert.equal(await page.evaluate(() => TolvanePage.timers) - timersBefore, 1,
                   'only the pause begun while the page was shown waited');
      assert.ok(await coverShown(page));
    });
  });

  test('Minimise covers the game, and a tap on the cover restores it', async () => {
    await withGame(async (page) => {
      await tap(page, ...StartStop);
      const playing = await canvasPixels(page);
      await tap(page, ...Minimise);
      assert.ok(await coverShown(page));
      await page.locator('#cover').click();
      await page.waitForFunction(() => document.getElementById('cover').hidden);
      await settled(page);
      assert.equal(firstDifference(await canvasPixels(page), playing), null);
      // Still playing: the pen reaches the game again.
      const before = await canvasPixels(page);
      await tap(page, ...StartStop);
      assert.notEqual(firstDifference(await canvasPixels(page), before), null, 'the Stop question opens');
    });
  });
});

describe('ending', () => {
  test('Close answered Yes shows the end screen, whose button starts a new run', async () => {
    await withGame(async (page) => {
      await tap(page, ...Close);
      await tap(page, ...Yes);
      await page.waitForFunction(() => document.body.dataset.state === 'ended');
      assert.ok(await page.locator('#end .closed').isVisible());
      await page.locator('#again').click();
      await page.waitForFunction(() => window.TolvanePage && TolvanePage.frames > 0 && TolvanePage.idle());
      assert.ok(!(await page.locator('#end').isVisible()));
    });
  });

  test('a second page restores the first one and says the game is open elsewhere', async () => {
    await withGame(async (first, context) => {
      await tap(first, ...Minimise);
      assert.ok(await coverShown(first));
      const second = await context.newPage();
      await second.goto(server.url);
      await second.waitForFunction(() => document.body.dataset.state === 'elsewhere');
      assert.ok(await second.locator('#end .elsewhere').isVisible());
      await first.waitForFunction(() => document.getElementById('cover').hidden);
      await settled(first);
      assert.equal(await second.evaluate(() => TolvanePage.frames), 0, 'the second page never drew');
    });
  });
});
