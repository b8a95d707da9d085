// What the browser tests and measurements share: Debian's Chromium driven by
// playwright-core (no browser download), a fresh context per case, the page
// served by scripts/serve-web, and the page's canvas read back as pixels.
// Everything waits on conditions the page reports (TolvanePage), never on time.
import { spawn, spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, dirname, join, resolve } from 'node:path';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';

import { Switches } from './engines/chromium_switches.mjs';
import { readPng } from './png.mjs';

const here = dirname(fileURLToPath(import.meta.url));
export const sourceDir = resolve(here, '..', '..', '..');
export const siteDir = process.env.TOLVANE_SITE || join(sourceDir, 'build', 'web', 'site');
export const replayTool =
    process.env.TOLVANE_REPLAY || join(sourceDir, 'build', 'default', 'tools', 'replay', 'tolvane-replay');
export const chromiumPath = process.env.TOLVANE_CHROMIUM || '/usr/bin/chromium';

// Missing until `npm ci` in tests/platform/web: the run is then skipped, saying so.
let chromium = null;
try {
  ({ chromium } = await import('playwright-core'));
} catch {
  chromium = null;
}

export const Width = 240;
export const Height = 320;

// Exit code that CTest reads as "skipped" (SKIP_RETURN_CODE).
export const SkipCode = 77;

// Stops the run as skipped, saying why, when what the tests need is missing.
export function requireTools({ replay = false } = {}) {
  const missing = [];
  if (chromium === null) missing.push('playwright-core (npm ci in tests/platform/web)');
  if (!existsSync(chromiumPath)) missing.push(`Chromium (${chromiumPath}; Debian package chromium)`);
  if (!existsSync(join(siteDir, 'index.html'))) missing.push(`the built page (${siteDir}; cmake --build --preset web)`);
  if (replay && !existsSync(replayTool)) missing.push(`the replay tool (${replayTool}; cmake --build --preset default)`);
  if (missing.length > 0) skipRun(`missing ${missing.join(', ')}`);
}

// Ends the run as skipped, saying why here and in the file that CTest's
// summary reads (TOLVANE_SKIP_REASON, set by cmake/run_if_installed.sh).
export function skipRun(reason) {
  const file = process.env.TOLVANE_SKIP_REASON;
  const name = file ? basename(file, '.txt') : 'web';
  console.log(`SKIPPED: ${reason}`);
  if (file) {
    mkdirSync(dirname(file), { recursive: true });
    writeFileSync(file, `${name}: skipped: ${reason}\n`);
  }
  process.exit(SkipCode);
}

// Starts the static server for a folder (the page's by default) on a free port;
// resolves to { url, stop, requests }. maxAge: serve every file as cacheable
// for that many seconds instead of "no-cache"; requests then lists each
// request's path as the server saw it.
export function startServer(folder = siteDir, { maxAge = null } = {}) {
  const args = [join(sourceDir, 'scripts', 'serve-web'), '--port', '0', '--dir', folder, '--log-requests'];
  if (maxAge !== null) args.push('--max-age', String(maxAge));
  const server = spawn('python3', args, { stdio: ['ignore', 'pipe', 'inherit'] });
  const requests = [];
  return new Promise((resolveServer, reject) => {
    server.once('error', reject);
    server.once('exit', (code) => reject(new Error(`serve-web ended with ${code}`)));
    let url = null;
    createInterface({ input: server.stdout }).on('line', (line) => {
      if (url !== null) {
        requests.push(line.split(' ')[1]);
        return;
      }
      url = line.trim();
      resolveServer({
        url,
        requests,
        stop: () => new Promise((done) => {
          if (server.exitCode !== null || server.signalCode !== null) return done();
          server.removeAllListeners('exit');
          server.once('exit', () => done());
          server.kill('SIGTERM');
        }),
      });
    });
  });
}

// The browser, started once per run of a test file and shared by its cases;
// the one place that knows which engine drives the page.
let running = null;
function launchBrowser() {
  running ??= chromium.launch({
    executablePath: chromiumPath,
    headless: true,
    args: Switches,
  });
  return running;
}
// Each test file closes it when its cases are done: after(closeBrowser).
export async function closeBrowser() {
  if (running !== null) await (await running).close();
  running = null;
}

// A fresh browser context: storage, service workers and locks of its own, as
// a new profile would have, which the returned close() discards. Options go to
// the context: viewport, hasTouch, isMobile, deviceScaleFactor.
export async function openBrowser(options = {}) {
  const context = await (await launchBrowser()).newContext({ viewport: { width: 480, height: 700 }, ...options });
  await context.newPage();
  return { context, close: () => context.close() };
}

// The two ways players point: every page scenario runs with each.
export const pointerKinds = [
  { name: 'mouse on a desktop', touch: false, options: { viewport: { width: 480, height: 700 } } },
  { name: 'finger on a phone', touch: true,
    options: { viewport: { width: 360, height: 740 }, hasTouch: true, isMobile: true, deviceScaleFactor: 3 } },
];

// A mouse or a finger on a page, at page (CSS) coordinates: press, move and
// release separately (a finger through the DevTools protocol, so that it can
// be held), or tap at once as the browser's own input would.
const pointers = new WeakMap();
export async function pointerOn(page, kind) {
  if (pointers.has(page)) return pointers.get(page);
  let pointer;
  if (!kind.touch) {
    pointer = {
      down: async (x, y) => { await page.mouse.move(x, y); await page.mouse.down(); },
      move: (x, y) => page.mouse.move(x, y),
      up: () => page.mouse.up(),
      tap: (x, y) => page.mouse.click(x, y),
    };
  } else {
    const session = await page.context().newCDPSession(page);
    const touch = (type, touchPoints) => session.send('Input.dispatchTouchEvent', { type, touchPoints });
    pointer = {
      down: (x, y) => touch('touchStart', [{ x, y, id: 1 }]),
      move: (x, y) => touch('touchMove', [{ x, y, id: 1 }]),
      up: () => touch('touchEnd', []),
      tap: (x, y) => page.touchscreen.tap(x, y),
    };
  }
  pointers.set(page, pointer);
  return pointer;
}

// A tap (a click or a finger's) on the middle of an element of the page.
export async function tapElement(page, kind, selector) {
  const box = await page.locator(selector).boundingBox();
  if (box === null) throw new Error(`${selector} is not shown`);
  await (await pointerOn(page, kind)).tap(box.x + box.width / 2, box.y + box.height / 2);
}

// A page of the context at that address, once the program has drawn its start screen and waits.
export async function openGame(context, url) {
  const page = context.pages()[0] && context.pages()[0].url() === 'about:blank' ? context.pages()[0]
                                                                                   : await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.TolvanePage && TolvanePage.frames > 0 && TolvanePage.idle());
  return page;
}

// Waits until the program has handled every event and waits for the next.
export async function settled(page) {
  await page.waitForFunction(() => TolvanePage.idle());
}

// The page's point over a picture pixel's centre.
export async function pointOf(page, x, y) {
  const box = await page.locator('#screen').boundingBox();
  return { x: box.x + (x + 0.5) * box.width / Width, y: box.y + (y + 0.5) * box.height / Height };
}

// A mouse click, or a finger's tap on a touch page, on a picture pixel; then waits until handled.
export async function tap(page, x, y, { touch = false } = {}) {
  const at = await pointOf(page, x, y);
  await (await pointerOn(page, { touch })).tap(at.x, at.y);
  await settled(page);
}

// Waits until the page has drawn its next frames and handled every event:
// a browser's own follow-ups to an input (a touch's click) have come by then.
export async function quiet(page) {
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  await settled(page);
}

export async function canvasPixels(page) {
  const bytes = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    return Array.from(data);
  });
  return Uint8Array.from(bytes);
}

// The replay tool's picture after a script of the given lines with that seed.
export function replayPicture(seed, lines) {
  const work = mkdtempSync(join(tmpdir(), 'tolvane-replay-'));
  try {
    const script = join(work, 'script.txt');
    const png = join(work, 'out.png');
    const state = join(work, 'state.json');
    writeFileSync(script, lines.join('\n') + '\n');
    const run = spawnSync(replayTool, ['--seed', String(seed), '--script', script, '--png', png, '--state', state],
                          { encoding: 'utf8' });
    if (run.status !== 0) throw new Error(`tolvane-replay failed (${run.status}): ${run.stderr}`);
    return { picture: readPng(png).rgba, state: JSON.parse(readFileSync(state, 'utf8')) };
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
}

// Plays replay-script lines (tap, down, up) through the page.
export async function play(page, lines, { touch = false } = {}) {
  for (const line of lines) {
    const words = line.trim().split(/\s+/);
    if (words[0] === '' || words[0].startsWith('#')) continue;
    const x = Number(words[1]), y = Number(words[2]);
    if (words[0] === 'tap') {
      await tap(page, x, y, { touch });
    } else if (words[0] === 'down' || words[0] === 'up') {
      const at = await pointOf(page, x, y);
      const pointer = await pointerOn(page, { touch });
      if (words[0] === 'down') {
        await pointer.down(at.x, at.y);
      } else {
        await pointer.move(at.x, at.y);
        await pointer.up();
      }
      await settled(page);
    } else {
      throw new Error(`the page cannot play "${line}"`);
    }
  }
}

// The first place where two pictures differ, or null when they are equal.
export function firstDifference(actual, expected) {
  for (let i = 0; i < Width * Height * 4; ++i) {
    if (actual[i] !== expected[i]) {
      const pixel = i >> 2;
      return `pixel (${pixel % Width}, ${Math.floor(pixel / Width)}): page ` +
             `${Array.from(actual.subarray(pixel * 4, pixel * 4 + 3))} against ` +
             `${Array.from(expected.subarray(pixel * 4, pixel * 4 + 3))}`;
    }
  }
  return null;
}
export { chromium };

// Tells a page it is hidden, or shown again, as another tab or app taking the
// screen would. Headless Chromium keeps every page visible (minimising its
// window or raising another tab changes nothing), so the page is told the way
// the browser tells it: document.hidden and a visibilitychange event.
export async function tellHidden(page, hidden) {
  await page.evaluate(hideInPage, hidden);
}

// Runs in the page (page.evaluate, or as source inside a larger script):
// document.hidden and a visibilitychange event, as the browser gives them.
export function hideInPage(hidden) {
  if (hidden) {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
  } else {
    delete document.hidden;
    delete document.visibilityState;
  }
  document.dispatchEvent(new Event('visibilitychange'));
}

// Collects what the page writes to its console as errors, and its uncaught exceptions.
export function consoleErrors(page) {
  const errors = [];
  page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  page.on('pageerror', (error) => errors.push(String(error)));
  return errors;
}
