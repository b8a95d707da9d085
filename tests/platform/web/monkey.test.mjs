// The page monkey: a seeded random player that, for a bounded time, taps and
// holds with a mouse and with fingers (two at once too), hides and shows the
// page, resizes and turns the viewport, opens a second page and reloads.
// Each time the program waits it checks that nothing went wrong: no console
// error, the program back to waiting within a bound, the cover shown exactly
// when the game is minimised, the canvas at a whole factor. Before each
// reload and at the end, the canvas must equal the replay tool's picture of
// the events the page actually delivered to the program.
// TOLVANE_MONKEY_SEED and TOLVANE_MONKEY_SECONDS choose the run (1 and 60).
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
  canvasPixels, closeBrowser, consoleErrors, firstDifference, openBrowser, openGame, pointOf, pointerOn,
  replayPicture, requireTools, startServer, tellHidden,
} from './harness.mjs';

requireTools({ replay: true });
after(closeBrowser);

const Seed = Number(process.env.TOLVANE_MONKEY_SEED || 1);
const Seconds = Number(process.env.TOLVANE_MONKEY_SECONDS || 60);
const GameSeed = 7;
const IdleBoundMilliseconds = 20000;

let server;
before(async () => { server = await startServer(); });
after(async () => { await server.stop(); });

// A small, well-mixed generator (mulberry32): the same seed plays the same run.
function generator(seed) {
  let state = seed >>> 0;
  const next = () => {
    state = (state + 0x6D2B79F5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  return {
    below: (n) => Math.floor(next() * n),
    pick: (items) => items[Math.floor(next() * items.length)],
    chance: (p) => next() < p,
  };
}

// Runs in the page before its scripts: keeps, in the replay tool's words, each
// event the program takes from the page, as the program takes it. A hidden
// page is a focus loss; a restore request means something only to a game that
// is minimised (the cover up), as on the window side.
function keepDelivered() {
  window.delivered = [];
  let page;
  Object.defineProperty(window, 'TolvanePage', {
    configurable: true,
    get: () => page,
    set: (value) => {
      page = value;
      const take = value.nextEvent;
      value.nextEvent = () => {
        const event = take();
        if (!event) return event;
        const covered = !document.getElementById('cover').hidden;
        if (event.kind === 1) window.delivered.push(`down ${event.x} ${event.y}`);
        if (event.kind === 2) window.delivered.push(`up ${event.x} ${event.y}`);
        if (event.kind === 3) window.delivered.push('killfocus');
        if (event.kind === 4 && covered) window.delivered.push('restore');
        if (event.kind === 7) window.delivered.push('restore');  // a second page's request, a second start's
        return event;
      };
    },
  });
}

const Viewports = [
  { width: 360, height: 740 }, { width: 740, height: 360 },  // a phone, upright and turned
  { width: 480, height: 700 }, { width: 1024, height: 700 }, { width: 200, height: 300 },
];
const Buttons = [[50, 250], [50, 280], [50, 305], [194, 307], [220, 305]];  // Start/Stop, Help, About, Minimise, Close
const Answers = [[50, 200], [170, 200], [110, 210], [200, 230]];            // Yes, No, OK, the round close button

test(`the page monkey, seed ${Seed}, for ${Seconds} s`, async () => {
  const random = generator(Seed);
  const browser = await openBrowser({ viewport: Viewports[0], hasTouch: true, isMobile: true, deviceScaleFactor: 3 });
  try {
    await browser.context.addInitScript(keepDelivered);
    const page = await openGame(browser.context, `${server.url}?seed=${GameSeed}`);
    const errors = consoleErrors(page);
    const mouse = await pointerOn(page, { touch: false });
    const session = await browser.context.newCDPSession(page);
    const touch = (type, touchPoints) => session.send('Input.dispatchTouchEvent', { type, touchPoints });
    const log = [];  // what the monkey did, to read when a check fails

    const pixel = (x, y) => pointOf(page, x, y);
    const anyPixel = () => [random.below(240), random.below(320)];
    const aimed = () => random.pick([anyPixel, () => random.pick(Buttons), () => random.pick(Answers),
                                     () => [random.below(240), random.below(240)]])();

    // A tap may land on "Start a new run", which reloads the page: what is
    // read then comes from the new page, once it has drawn and waits.
    async function readPage(read) {
      for (;;) {
        await page.waitForFunction(() => window.TolvanePage && TolvanePage.frames > 0 && TolvanePage.idle(), null,
                                   { timeout: IdleBoundMilliseconds });
        try {
          return await page.evaluate(read);
        } catch (error) {
          if (!/context was destroyed|navigat/i.test(String(error))) throw error;
        }
      }
    }

    // The canvas at the largest whole factor that fits the viewport, in the
    // screen's own pixels. A resize reaches the page at the browser's next
    // frame, so the check waits (bounded) for the page to have taken it.
    async function fitted() {
      return readPage(async () => {
        const fits = () => {
          const box = document.getElementById('screen').getBoundingClientRect();
          const ratio = devicePixelRatio;
          const want = Math.max(1, Math.min(Math.floor(innerWidth * ratio / 240), Math.floor(innerHeight * ratio / 320)));
          return Math.abs(box.width * ratio / 240 - want) < 0.01;
        };
        for (let tries = 0; tries < 250 && !fits(); ++tries) {
          await new Promise((resolve) => setTimeout(resolve, 16));
        }
        return fits();
      });
    }

    async function waited() {
      await fitted();
      const view = await readPage(() => {
        const box = document.getElementById('screen').getBoundingClientRect();
        return { width: box.width, ratio: devicePixelRatio, inner: [innerWidth, innerHeight],
                 ended: document.body.dataset.state === 'ended', covered: !document.getElementById('cover').hidden,
                 delivered: window.delivered.slice() };
      });
      assert.deepEqual(errors, [], `no console errors, after: ${log.slice(-5).join('; ')}`);
      const factor = view.width * view.ratio / 240;
      const fits = Math.max(1, Math.min(Math.floor(view.inner[0] * view.ratio / 240),
                                        Math.floor(view.inner[1] * view.ratio / 320)));
      assert.ok(Math.abs(factor - fits) < 0.01, `the canvas at ${factor} screen pixels per pixel, not ${fits}`);
      if (!view.ended) {
        const state = replayPicture(GameSeed, view.delivered).state;
        assert.equal(view.covered, !state.window_shown,
                     `the cover is up exactly when the game is minimised, after: ${log.slice(-5).join('; ')}`);
      }
      return view;
    }

    async function sameAsReplay() {
      const view = await waited();
      if (view.ended) return;
      const expected = replayPicture(GameSeed, view.delivered).picture;
      assert.equal(firstDifference(await canvasPixels(page), expected), null,
                   `the canvas equals the replay of ${view.delivered.length} events`);
    }

    const actions = [
      [8, 'tap', async () => {
        const at = await pixel(...aimed());
        if (random.chance(0.5)) await mouse.tap(at.x, at.y);
        else await page.touchscreen.tap(at.x, at.y);
      }],
      [3, 'hold and slide', async () => {
        const from = await pixel(...aimed());
        const to = await pixel(...anyPixel());
        if (random.chance(0.5)) {
          await mouse.down(from.x, from.y);
          await mouse.move(to.x, to.y);
          await mouse.up();
        } else {
          await touch('touchStart', [{ x: from.x, y: from.y, id: 1 }]);
          await touch('touchMove', [{ x: to.x, y: to.y, id: 1 }]);
          await touch('touchEnd', []);
        }
      }],
      [2, 'two fingers', async () => {
        const a = await pixel(...aimed());
        const b = await pixel(...aimed());
        await touch('touchStart', [{ x: a.x, y: a.y, id: 1 }]);
        await touch('touchStart', [{ x: a.x, y: a.y, id: 1 }, { x: b.x, y: b.y, id: 2 }]);
        // The points named are those still down: one finger lifts first, or the browser cancels both.
        if (random.chance(0.7)) {
          await touch('touchEnd', [random.chance(0.5) ? { x: b.x, y: b.y, id: 2 } : { x: a.x, y: a.y, id: 1 }]);
          await touch('touchEnd', []);
        } else {
          await touch('touchCancel', []);
        }
      }],
      [2, 'hide and show', async () => {
        const held = random.chance(0.5);
        if (held) { const at = await pixel(...aimed()); await touch('touchStart', [{ x: at.x, y: at.y, id: 1 }]); }
        await tellHidden(page, true);
        await page.waitForFunction(() => TolvanePage.idle());
        if (held) await touch('touchEnd', []);
        await tellHidden(page, false);
      }],
      [3, 'tap the cover', async () => {
        const size = page.viewportSize();
        if (await page.locator('#cover').isVisible()) await page.touchscreen.tap(size.width / 2, size.height / 2);
      }],
      [1, 'resize', async () => { await page.setViewportSize(random.pick(Viewports)); }],
      [1, 'second page', async () => {
        const second = await browser.context.newPage();
        await second.goto(server.url);
        await second.waitForFunction(() => document.body.dataset.state === 'elsewhere' || TolvanePage.frames > 0);
        await second.close();
      }],
      [1, 'reload', async () => {
        await sameAsReplay();
        await page.reload();
        await page.waitForFunction(() => window.TolvanePage && TolvanePage.frames > 0 && TolvanePage.idle());
      }],
      [1, 'new run', async () => {
        if (await page.locator('#again').isVisible()) {
          const box = await page.locator('#again').boundingBox();
          await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
          await page.waitForFunction(() => window.TolvanePage && TolvanePage.frames > 0 && TolvanePage.idle());
        }
      }],
    ];
    const weights = actions.reduce((sum, [weight]) => sum + weight, 0);
    const choose = () => {
      let roll = random.below(weights);
      for (const action of actions) {
        roll -= action[0];
        if (roll < 0) return action;
      }
      return actions[0];
    };

    const end = Date.now() + Seconds * 1000;
    let steps = 0;
    while (Date.now() < end) {
      const [, name, act] = choose();
      log.push(name);
      await act();
      await waited();
      steps += 1;
    }
    await sameAsReplay();
    console.log(`# the monkey played ${steps} steps: ${[...new Set(log)].join(', ')}`);
  } finally {
    await browser.close();
  }
});
