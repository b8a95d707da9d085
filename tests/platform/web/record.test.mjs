// The page keeps its session as a replay script: played with a mouse or with
// a finger, hidden and brought back, then saved through "Save a record", the
// record names the page's own seed (no ?seed in the address) and replays in
// tolvane-replay to the page's final picture, pixel for pixel.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import {
  canvasPixels, closeBrowser, firstDifference, openBrowser, tellHidden, openGame, play, pointOf, replayTool, requireTools, settled, startServer,
} from './harness.mjs';
import { readPng } from './png.mjs';

requireTools({ replay: true });

let server;
before(async () => { server = await startServer(); });
after(async () => { await server.stop(); });
after(closeBrowser);


// A tap (or a click) in the middle of an element of the page.
async function tapElement(page, selector, touch) {
  const box = await page.locator(selector).boundingBox();
  const x = box.x + box.width / 2, y = box.y + box.height / 2;
  if (touch) await page.touchscreen.tap(x, y);
  else await page.mouse.click(x, y);
}

// The replay tool's picture and state of a record file, from its own seed line.
function replayRecord(record) {
  const work = mkdtempSync(join(tmpdir(), 'tolvane-record-'));
  try {
    const png = join(work, 'out.png');
    const state = join(work, 'state.json');
    const run = spawnSync(replayTool, ['--script', record, '--png', png, '--state', state], { encoding: 'utf8' });
    assert.equal(run.status, 0, `tolvane-replay refused the record: ${run.stderr}`);
    return { picture: readPng(png).rgba, state: JSON.parse(readFileSync(state, 'utf8')) };
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
}

const before_ = ['tap 50 250', 'tap 10 10', 'tap 30 10', 'tap 50 10'];  // a game, and three blocks
const after_ = ['tap 30 30', 'tap 50 280', 'tap 211 229', 'tap 70 30'];  // more, the help opened and closed

const ways = [
  { name: 'with a mouse', options: {}, touch: false },
  { name: 'with a finger on a phone', touch: true,
    options: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true } },
];

for (const way of ways) {
  test(`a session played ${way.name}, saved from the page, replays to the page's picture`, async () => {
    const browser = await openBrowser(way.options);
    try {
      const page = await openGame(browser.context, server.url);
      assert.ok(await page.locator('#save-record').isVisible(), 'the page offers its record');
      await play(page, before_, { touch: way.touch });
      await tellHidden(page, true);
      await settled(page);
      await tellHidden(page, false);
      await tapElement(page, '#cover', way.touch);
      await page.waitForFunction(() => document.getElementById('cover').hidden);
      await settled(page);
      await play(page, after_, { touch: way.touch });
      const shown = await canvasPixels(page);

      const [download] = await Promise.all([page.waitForEvent('download'),
                                            tapElement(page, '#save-record', way.touch)]);
      assert.match(download.suggestedFilename(), /^tolvane-session-\d{4}-\d\d-\d\d-\d{6}\.txt$/);
      const record = await download.path();
      const lines = readFileSync(record, 'utf8').split('\n');
      assert.match(lines[0], /^# seed \d+$/);
      assert.equal(lines.at(-1), '', 'the record ends on a whole line');
      const events = lines.slice(1, -1);
      assert.equal(events.filter((line) => line === 'killfocus').length, 1, events.join(', '));
      assert.equal(events.filter((line) => line === 'restore').length, 1, events.join(', '));
      assert.equal(events.filter((line) => line.startsWith('down ')).length, before_.length + after_.length);

      const replayed = replayRecord(record);
      assert.equal(firstDifference(shown, replayed.picture), null);
      assert.equal(replayed.state.Level, 1);
      assert.equal(await page.evaluate(() => document.getElementById('cover').hidden), true);
    } finally {
      await browser.close();
    }
  });
}

test('a page that only brings another back keeps no record to offer', async () => {
  const browser = await openBrowser();
  try {
    const first = await openGame(browser.context, server.url);
    const second = await browser.context.newPage();
    await second.goto(server.url);
    await second.waitForFunction(() => document.body.dataset.state === 'elsewhere');
    assert.equal(await second.locator('#save-record').isVisible(), false);
    assert.ok(await first.locator('#save-record').isVisible());
  } finally {
    await browser.close();
  }
});
