// Offline and installable: after one visit the service worker has kept the
// game's files, so with the server stopped the page still loads and plays;
// the manifest names the icon at 192 and 512 pixels; the page states its version.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';

import {
  canvasPixels, firstDifference, openBrowser, openGame, play, replayPicture, requireTools, siteDir, sourceDir,
  startServer,
} from './harness.mjs';

requireTools({ replay: true });

test('after one visit the page loads and plays with the server stopped', async () => {
  const server = await startServer();
  const browser = await openBrowser();
  try {
    const url = `${server.url}?seed=7`;
    const page = await openGame(browser.context, url);
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    await server.stop();
    await page.reload();
    await page.waitForFunction(() => window.TolvanePage && TolvanePage.frames > 0 && TolvanePage.idle());
    const lines = ['tap 50 250', 'tap 30 10'];
    await play(page, lines);
    assert.equal(firstDifference(await canvasPixels(page), replayPicture(7, lines).picture), null);
  } finally {
    await browser.close();
    await server.stop();
  }
});

test('the manifest names the icon at 192 and 512 pixels, and the page states its version', async () => {
  const manifest = JSON.parse(readFileSync(join(siteDir, 'manifest.webmanifest'), 'utf8'));
  const sizes = manifest.icons.map((icon) => icon.sizes).sort();
  assert.deepEqual(sizes, ['192x192', '512x512']);
  for (const icon of manifest.icons) {
    const png = readFileSync(join(siteDir, icon.src));
    assert.equal(`${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`, icon.sizes, icon.src);
  }
  const version = /project\(Tolvane VERSION ([0-9.]+)/.exec(readFileSync(join(sourceDir, 'CMakeLists.txt'), 'utf8'))[1];
  assert.match(readFileSync(join(siteDir, 'index.html'), 'utf8'), new RegExp(`Tolvane ${version.replace(/\./g, '\\.')}`));
});
