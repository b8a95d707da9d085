// The web as it is: a hidden page's throttled timers, Web Locks refused, a
// mistyped ?seed, a second page whose first one has gone since, a service
// worker that cannot be registered. Each leaves the player a working game
// or a clear word, never a blank canvas.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import {
  canvasPixels, closeBrowser, firstDifference, openBrowser, openGame, play, pointerKinds, replayPicture,
  hideInPage, requireTools, settled, startServer, tapElement,
} from './harness.mjs';

requireTools({ replay: true });
after(closeBrowser);

const [mouse, finger] = pointerKinds;

let server;
before(async () => { server = await startServer(); });
after(async () => { await server.stop(); });

// A browser whose pages run setUp(argument) before their own scripts.
async function withBrowser(body, { kind = mouse, setUp = null, argument = null } = {}) {
  const browser = await openBrowser(kind.options);
  try {
    if (setUp) await browser.context.addInitScript(setUp, argument);
    await body(browser.context);
  } finally {
    await browser.close();
  }
}

describe('a hidden page', () => {
  test('a slide under way when the page hides waits on no further timer', async () => {
    await withBrowser(async (context) => {
      const page = await openGame(context, `${server.url}?seed=7`);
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
      }, hideInPage.toString());
      await settled(page);
      assert.equal(await page.evaluate(() => TolvanePage.timers) - timersBefore, 1,
                   'only the pause begun while the page was shown waited');
      assert.ok(await page.locator('#cover').isVisible());
    });
  });
});

// Runs in the page before its scripts: the browser refuses the game's lock,
// as it does where site data is blocked or in a sandboxed frame.
function refuseLocks(how) {
  const refusal = () => new DOMException('The request is insecure.', 'SecurityError');
  if (how.query) navigator.locks.query = () => Promise.reject(refusal());
  if (how.request) navigator.locks.request = () => Promise.reject(refusal());
  if (how.throws) navigator.locks.request = () => { throw refusal(); };
}

describe('Web Locks refused: the page plays alone', () => {
  const cases = [
    { name: 'the query rejects', how: { query: true } },
    { name: 'the request rejects', how: { request: true } },
    { name: 'both reject', how: { query: true, request: true } },
    { name: 'the request throws', how: { throws: true } },
  ];
  for (const { name, how } of cases) {
    test(name, async () => {
      await withBrowser(async (context) => {
        const page = await openGame(context, `${server.url}?seed=7`);
        const lines = ['tap 50 250', 'tap 30 10'];
        await play(page, lines);
        assert.equal(firstDifference(await canvasPixels(page), replayPicture(7, lines).picture), null);
      }, { setUp: refuseLocks, argument: how });
    });
  }
});

describe('?seed as the desktop takes --seed: anything else is named on the page', () => {
  const bad = ['-1', '12x', '4294967296', '1e3', '', '+5', ' 5', '0x10', '99999999999'];
  for (const text of bad) {
    test(`"${text}" is named, and the time seeds the game`, async () => {
      await withBrowser(async (context) => {
        const page = await openGame(context, `${server.url}?seed=${encodeURIComponent(text)}`);
        assert.ok(await page.locator('#notice').isVisible(), 'the notice shows');
        assert.ok((await page.locator('#notice').textContent()).includes(`\u201c${text}\u201d`), 'naming the value');
        assert.equal(await page.evaluate(() => TolvanePage.seed()), -1);
        // The notice keeps out of the game's way: the first touch of the game takes it away.
        await play(page, ['tap 50 250'], { touch: true });
        assert.ok(!(await page.locator('#notice').isVisible()));
      }, { kind: finger });
    });
  }
  for (const text of ['0', '4294967295', '007']) {
    test(`"${text}" seeds the game, with no notice`, async () => {
      await withBrowser(async (context) => {
        const page = await openGame(context, `${server.url}?seed=${text}`);
        assert.equal(await page.evaluate(() => TolvanePage.seed()), Number(text));
        assert.ok(!(await page.locator('#notice').isVisible()));
      });
    });
  }
});

describe('already open elsewhere', () => {
  for (const kind of pointerKinds) {
    test(`"Try again here" with a ${kind.name} asks the first page again, and plays once it has gone`, async () => {
      await withBrowser(async (context) => {
        const first = await openGame(context, `${server.url}?seed=7`);
        const second = await context.newPage();
        await second.goto(`${server.url}?seed=7`);
        await second.waitForFunction(() => document.body.dataset.state === 'elsewhere');
        await tapElement(second, kind, '#retry');
        await second.locator('#still').waitFor();
        assert.equal(await second.evaluate(() => document.body.dataset.state), 'elsewhere');
        await first.close();
        // The browser frees a closed page's lock only once it has torn the
        // page down, a moment after the close: a request for the lock is
        // granted then, and let go at once. (A wait on a function that
        // returns a promise would not do: the promise itself counts as true.)
        await second.evaluate((name) => navigator.locks.request(name, { signal: AbortSignal.timeout(30000) }, () => {}),
                              'tolvane-game');
        const reloaded = second.waitForEvent('domcontentloaded');
        await tapElement(second, kind, '#retry');
        await reloaded;
        await second.waitForFunction(() => window.TolvanePage && TolvanePage.frames > 0 && TolvanePage.idle());
        assert.ok(!(await second.locator('#end').isVisible()));
      }, { kind });
    });
  }
});

test('a service worker that cannot be registered is said on the console, naming it', async () => {
  await withBrowser(async (context) => {
    const page = context.pages()[0];
    const said = page.waitForEvent('console', (message) => message.type() === 'error');
    await openGame(context, server.url);
    assert.match((await said).text(), /service worker/i);
  }, {
    setUp: () => {
      navigator.serviceWorker.register = () => {
        return Promise.reject(new TypeError('registration refused'));
      };
    },
  });
});
