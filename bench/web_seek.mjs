// Measures the viewer of run links in Chromium: how long the page takes to
// show a chosen position of a 1,000-event run (the slider moved to the
// picture on the canvas: the game run afresh from its start to there), over
// positions spread through the run, against the goal of 200 ms, and against
// the native replay tool running the same events in the same run (what the
// browser's module costs beside it).
// Usage (after scripts/build-web --tests): node bench/web_seek.mjs [--seeks N]
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { closeBrowser, openBrowser, replayTool, requireTools, startServer } from '../tests/platform/web/harness.mjs';

requireTools({ replay: true });

const Events = 1000;
const GoalMilliseconds = 200;
const Seeks = process.argv.includes('--seeks') ? Number(process.argv[process.argv.indexOf('--seeks') + 1]) : 40;

// A run of a started game and 999 taps on the board, the same every time.
function record() {
  const lines = ['# seed 5', 'tap 50 250'];
  let state = 5;
  while (lines.length < Events + 1) {
    state = (state * 1103515245 + 12345) % 2147483648;
    lines.push(`tap ${state % 240} ${(state >> 8) % 240}`);
  }
  return lines.join('\n') + '\n';
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = (value) => `${value.toFixed(1)} ms`;

const work = mkdtempSync(join(tmpdir(), 'tolvane-seek-'));
const server = await startServer();
try {
  const file = join(work, 'run.txt');
  writeFileSync(file, record());
  const link = spawnSync(replayTool, ['--link', file], { encoding: 'utf8' }).stdout.trim();

  // The native tool over the whole run, several times: its best.
  const native = [];
  for (let i = 0; i < 5; ++i) {
    const start = process.hrtime.bigint();
    spawnSync(replayTool, ['--script', file, '--png', join(work, 'out.png')]);
    native.push(Number(process.hrtime.bigint() - start) / 1e6);
  }

  const browser = await openBrowser();
  const page = browser.context.pages()[0];
  await page.goto(server.url + link.slice(link.indexOf('#run=')));
  await page.waitForFunction(() => window.TolvanePage && TolvanePage.viewer && TolvanePage.viewer.position === 0 &&
                                   !TolvanePage.viewer.busy);
  // Positions spread through the run, far apart and in no order, the end among them.
  const positions = [Events];
  for (let i = 1; i < Seeks; ++i) positions.push(Math.floor(((i * 617) % Events)));
  const times = [];
  for (const position of positions) {
    const took = await page.evaluate((k) => new Promise((done) => {
      const slider = document.getElementById('view-position');
      const start = performance.now();
      slider.value = String(k);
      slider.dispatchEvent(new Event('input'));
      const check = () => {
        const viewer = TolvanePage.viewer;
        if (viewer.position === k && !viewer.busy) done(viewer.drawnAt - start);
        else setTimeout(check, 1);
      };
      check();
    }), position);
    times.push(took);
  }
  await browser.close();
  console.log(`viewer: each position (ms): ${positions.map((p, i) => `${p}:${times[i].toFixed(0)}`).join(" ")}`);
  const worst = Math.max(...times);
  console.log(`viewer: a position of a ${Events}-event run, slider to picture, over ${times.length} positions: ` +
              `median ${ms(median(times))}, worst ${ms(worst)} (goal <= ${GoalMilliseconds} ms); ` +
              `ratio ${(worst / GoalMilliseconds).toFixed(2)}`);
  console.log(`viewer: the native replay tool over the whole run (process included): best ${ms(Math.min(...native))}; ` +
              `the page's median against it: ${(median(times) / Math.min(...native)).toFixed(2)}`);
} finally {
  await closeBrowser();
  await server.stop();
  rmSync(work, { recursive: true, force: true });
}
