// What the browser tests and measurements share: Debian's Chromium driven by
// playwright-core (no browser download), a fresh profile per run, the page
// served by scripts/serve-web, and the page's canvas read back as pixels.
// Everything waits on conditions the page reports (TolvanePage), never on time.
import { spawn, spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';

import { readPng } from './png.mjs';

const here = dirname(fileURLToPath(import.meta.url));
export const sourceDir = resolve(here, '..', '..');
export const siteDir = process.env.TOLVANE_SITE || join(sourceDir, 'build', 'web', 'site');
export const replayTool =
    process.env.TOLVANE_REPLAY || join(sourceDir, 'build', 'default', 'tools', 'replay', 'tolvane-replay');
export const chromiumPath = process.env.TOLVANE_CHROMIUM || '/usr/bin/chromium';

// Missing until `npm ci` in tests/web: the run is then skipped, saying so.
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
  if (chromium === null) missing.push('playwright-core (npm ci in tests/web)');
  if (!existsSync(chromiumPath)) missing.push(`Chromium (${chromiumPath}; Debian package chromium)`);
  if (!existsSync(join(siteDir, 'index.html'))) missing.push(`the built page (${siteDir}; cmake --build --preset web)`);
  if (replay && !existsSync(replayTool)) missing.push(`the replay tool (${replayTool}; cmake --build --preset default)`);
  if (missing.length > 0) {
    console.log(`SKIPPED: missing ${missing.join(', ')}`);
    process.exit(SkipCode);
  }
}

// Starts the static server for a folder (the page's by default) on a free port;
// resolves to { url, stop }.
export function startServer(folder = siteDir) {
  const server = spawn('python3', [join(sourceDir, 'scripts', 'serve-web'), '--port', '0', '--dir', folder],
                       { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolveServer, reject) => {
    server.once('error', reject);
    server.once('exit', (code) => reject(new Error(`serve-web ended with ${code}`)));
    createInterface({ input: server.stdout }).once('line', (line) => {
      resolveServer({
        url: line.trim(),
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

// Chromium with a profile of its own, which the returned close() removes.
// Options go to the context: viewport, hasTouch, isMobile, deviceScaleFactor.
export async function openBrowser(options = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'tolvane-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath,
    headless: true,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    viewport: { width: 480, height: 700 },
    ...options,
  });
  return {
    context,
    close: async () => {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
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
  if (touch) await page.touchscreen.tap(at.x, at.y);
  else await page.mouse.click(at.x, at.y);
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
      await page.mouse.move(at.x, at.y);
      await (words[0] === 'down' ? page.mouse.down() : page.mouse.up());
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
