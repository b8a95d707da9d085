// One seed, one game: a script of taps played through the page with ?seed=S
// ends with the canvas equal, pixel for pixel, to the replay tool's picture
// of the same script on the headless backend.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import {
  canvasPixels, firstDifference, openBrowser, openGame, play, replayPicture, requireTools, startServer,
} from './harness.mjs';

requireTools({ replay: true });

const scripts = join(dirname(fileURLToPath(import.meta.url)), 'scripts');

let server;
before(async () => { server = await startServer(); });
after(async () => { await server.stop(); });

const games = [
  { name: 'a short game with the help opened on the way', seed: 7, script: 'game.txt' },
  { name: 'another seed lays out other levels, the same on both', seed: 123456789, script: 'game.txt' },
];

for (const game of games) {
  test(game.name, async () => {
    const lines = readFileSync(join(scripts, game.script), 'utf8').split('\n');
    const expected = replayPicture(game.seed, lines).picture;
    const browser = await openBrowser();
    try {
      const page = await openGame(browser.context, `${server.url}?seed=${game.seed}`);
      await play(page, lines);
      assert.equal(firstDifference(await canvasPixels(page), expected), null);
    } finally {
      await browser.close();
    }
  });
}
