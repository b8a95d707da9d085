// The page's canvas fitted to the viewport by a whole factor, centred, and
// never scrolled. (What the canvas shows is tested scenario by scenario, with
// a mouse and a finger, in scenarios.test.mjs.)
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { closeBrowser, openBrowser, openGame, requireTools, startServer } from './harness.mjs';

requireTools();
after(closeBrowser);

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
