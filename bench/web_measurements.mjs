// Measures the browser page in one run of Debian's Chromium, each figure as a
// ratio against its reference taken in the same run:
//   start-up: navigation to the first frame, against a bare page that draws
//             one 240x320 picture on a canvas (medians of several cold loads);
//   help:     the Help panel's rise and fall, against the sum of its sleeps
//             (the replay tool counts them);
//   idle:     the main thread's busy time over 10 s of a game waiting for input,
//             against the bare page over the same time;
//   size:     the bytes of every file the page loads, gzipped.
// Usage (after scripts/build-web --tests): node bench/web_measurements.mjs
import { readFileSync, readdirSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

import {
  chromium, chromiumPath, replayPicture, requireTools, settled, siteDir, startServer, tap,
} from '../tests/web/harness.mjs';

requireTools({ replay: true });

const here = dirname(fileURLToPath(import.meta.url));
const Loads = 5;
const IdleSeconds = 10;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function launch() {
  return chromium.launch({
    executablePath: chromiumPath,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
}

// Milliseconds from navigation to the first frame, in a fresh context (nothing cached).
async function firstFrame(browser, url, ready) {
  const context = await browser.newContext({ serviceWorkers: 'block' });
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(ready);
  const at = await page.evaluate(() => (window.TolvanePage ? TolvanePage.firstFrameAt : window.firstFrameAt));
  await context.close();
  return at;
}

// Main-thread task time, in milliseconds, over IdleSeconds of an open page.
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

function gzippedSize() {
  let total = 0;
  for (const name of readdirSync(siteDir)) total += gzipSync(readFileSync(join(siteDir, name)), { level: 9 }).length;
  return total;
}

const game = await startServer();
const bare = await startServer(join(here, 'web_bare'));
const browser = await launch();
try {
  const gameReady = () => window.TolvanePage && TolvanePage.frames > 0;
  const bareReady = () => window.firstFrameAt !== undefined;
  const gameLoads = [], bareLoads = [];
  for (let i = 0; i < Loads; ++i) {
    bareLoads.push(await firstFrame(browser, bare.url, bareReady));
    gameLoads.push(await firstFrame(browser, `${game.url}?seed=7`, gameReady));
  }
  const startup = { game: median(gameLoads), bare: median(bareLoads) };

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
  await barePage.waitForFunction(bareReady);
  const idleBare = await busyWhileIdle(barePage);
  await context.close();

  const size = gzippedSize();
  const report = [
    ['start-up: navigation to first frame (median of ' + Loads + ' cold loads)',
     `${startup.game.toFixed(0)} ms against ${startup.bare.toFixed(0)} ms for a bare canvas page`,
     (startup.game / startup.bare).toFixed(2)],
    ['help panel: rise and fall against its sleeps',
     `${helpWall.toFixed(0)} ms against ${helpSleeps} ms of sleeps (goal <= 1.10)`, (helpWall / helpSleeps).toFixed(3)],
    [`idle: main-thread busy time over ${IdleSeconds} s`,
     `${idleGame.toFixed(1)} ms for the waiting game, ${idleBare.toFixed(1)} ms for the bare page (goal: none)`,
     (idleGame / (IdleSeconds * 1000)).toFixed(5)],
    ['size: every file of the page, gzipped', `${(size / 1024).toFixed(1)} KB (goal <= 400 KB)`,
     (size / (400 * 1024)).toFixed(2)],
  ];
  console.log(`Chromium ${browser.version()}`);
  for (const [what, detail, ratio] of report) console.log(`${what}: ${detail}; ratio ${ratio}`);
} finally {
  await browser.close();
  await game.stop();
  await bare.stop();
}
