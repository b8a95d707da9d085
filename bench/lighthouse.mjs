// Audits the page with Lighthouse's default mobile profile (a mid-range phone
// on slow 4G, its load simulated from one real load in Debian's Chromium)
// and prints, for each run, the four category scores, the largest paint and
// the layout shift, then their medians. The page is served by
// scripts/serve-web, gzipped, as a player would get it.
// Usage (after scripts/build-web --tests, which installs Lighthouse):
//   node bench/lighthouse.mjs [--runs N] [--url URL] [--save FOLDER]
// --runs: audits one after another, each in a new Chromium with an empty
//   profile (3 by default); --url: audit that address instead of serving
//   build/web/site; --save: keep each run's whole report there as JSON.
// CHROME_PATH or TOLVANE_CHROMIUM names another Chromium.
import { mkdirSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

import { Switches } from '../tests/platform/web/engines/chromium_switches.mjs';
import { chromiumPath, sourceDir, startServer } from '../tests/platform/web/harness.mjs';

// Lighthouse is one of the web tests' npm packages (pinned in their lockfile).
const packages = createRequire(join(sourceDir, 'tests', 'platform', 'web', 'package.json'));
async function load(name) {
  try {
    return await import(pathToFileURL(packages.resolve(name)).href);
  } catch {
    console.error(`lighthouse: ${name} is missing: run scripts/build-web --tests (npm ci in tests/platform/web)`);
    process.exit(1);
  }
}
const lighthouse = (await load('lighthouse')).default;
const launcher = await load('chrome-launcher');

const option = (name, fallback) => {
  const at = process.argv.indexOf(name);
  return at >= 0 ? process.argv[at + 1] : fallback;
};
const Runs = Number(option('--runs', '3'));
const saveFolder = option('--save', null);
const Categories = ['performance', 'accessibility', 'best-practices', 'seo'];

// The switches of every Chromium of the tests, the headless mode the
// Lighthouse documents for audits, besides chrome-launcher's own (no
// extensions, no background tabs throttled).
const chromeFlags = ['--headless=new', ...Switches.filter((flag) => flag !== '--headless')];

async function audit(url) {
  const chrome = await launcher.launch({ chromePath: process.env.CHROME_PATH || chromiumPath, chromeFlags });
  try {
    const result = await lighthouse(url, { port: chrome.port, output: 'json', logLevel: 'error' });
    return result.lhr;
  } finally {
    await chrome.kill();
  }
}

// What kept a category below full marks: its scored audits that fell short.
function shortfalls(report) {
  const found = [];
  for (const name of Categories) {
    for (const ref of report.categories[name].auditRefs) {
      const item = report.audits[ref.id];
      if (ref.weight > 0 && item.score !== null && item.score < 1) {
        found.push(`${name}: ${ref.id} ${item.score}${item.displayValue ? ` (${item.displayValue})` : ''}`);
      }
    }
  }
  return found;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const server = option('--url', null) === null ? await startServer() : null;
const url = server ? server.url : option('--url');
const runs = [];
try {
  if (saveFolder) mkdirSync(saveFolder, { recursive: true });
  for (let run = 1; run <= Runs; ++run) {
    const report = await audit(url);
    if (saveFolder) writeFileSync(join(saveFolder, `lighthouse-${run}.json`), JSON.stringify(report));
    if (report.runtimeError) {
      console.log(`run ${run}: Lighthouse failed: ${report.runtimeError.code} ${report.runtimeError.message}`);
      continue;
    }
    const metric = (id) => report.audits[id].numericValue;
    const figures = {
      scores: Categories.map((name) => Math.round(report.categories[name].score * 100)),
      lcp: metric('largest-contentful-paint'),
      cls: metric('cumulative-layout-shift'),
      fcp: metric('first-contentful-paint'),
      tbt: metric('total-blocking-time'),
    };
    runs.push(figures);
    if (run === 1) console.log(`Lighthouse ${report.lighthouseVersion}, ${report.configSettings.formFactor} profile, ` +
                               `${report.environment.hostUserAgent.match(/Chrome\/[\d.]+/)[0]}, ${url}`);
    console.log(`run ${run}: ` + Categories.map((name, i) => `${name} ${figures.scores[i]}`).join(', ') +
                `; largest paint ${(figures.lcp / 1000).toFixed(2)} s, layout shift ${figures.cls.toFixed(3)}` +
                ` (first paint ${(figures.fcp / 1000).toFixed(2)} s, blocking time ${figures.tbt.toFixed(0)} ms)`);
    for (const line of shortfalls(report)) console.log(`    short of full marks: ${line}`);
  }
} finally {
  if (server) await server.stop();
}
if (runs.length > 0) {
  console.log(`median of ${runs.length}: ` +
              Categories.map((name, i) => `${name} ${median(runs.map((r) => r.scores[i]))}`).join(', ') +
              ` (goal 100 each); largest paint ${(median(runs.map((r) => r.lcp)) / 1000).toFixed(2)} s (goal <= 1.5 s); ` +
              `layout shift ${median(runs.map((r) => r.cls)).toFixed(3)} (goal 0)`);
}
