// A new version behind a server that lets browsers cache every file for an
// hour: the service worker fetches it whole, past the HTTP cache, while the
// old one plays; it takes over at the next start, which says "updated" once;
// no start ever runs one version's page, script and module mixed.
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, test } from 'node:test';

import {
  closeBrowser, consoleErrors, openBrowser, openGame, requireTools, siteDir, startServer,
} from './harness.mjs';

requireTools();
after(closeBrowser);

const Next = 'next';

// A WebAssembly custom section (id 0) named "tolvane-test" holding the text.
function customSection(text) {
  const name = Buffer.from('tolvane-test');
  const body = Buffer.concat([Buffer.from([name.length]), name, Buffer.from(text)]);
  return Buffer.concat([Buffer.from([0, body.length]), body]);
}

// Writes the next version over the served folder: every file the players
// could mix marked, and a service worker with a cache of its own.
function publishNext(folder) {
  const html = join(folder, 'index.html');
  writeFileSync(html, readFileSync(html, 'utf8').replace(/<p id="version">Tolvane [^ <]+/, `<p id="version">Tolvane ${Next}`));
  const script = join(folder, 'tolvane.js');
  writeFileSync(script, readFileSync(script, 'utf8') + `\nwindow.TolvaneScriptVersion = '${Next}';\n`);
  const module = join(folder, 'tolvane.wasm');
  writeFileSync(module, Buffer.concat([readFileSync(module), customSection(Next)]));
  const worker = join(folder, 'sw.js');
  writeFileSync(worker, readFileSync(worker, 'utf8').replace(/const CacheName = '[^']*'/, `const CacheName = 'tolvane-${Next}'`));
}

// Runs in the page before its scripts: notes the custom section of the module it compiles.
function noteModuleVersion() {
  const note = (module) => {
    const sections = WebAssembly.Module.customSections(module, 'tolvane-test');
    window.TolvaneModuleVersion = sections.length > 0 ? new TextDecoder().decode(sections[0]) : 'old';
  };
  // The page compiles the module itself (start.js), streaming or from the whole download.
  for (const name of ['compile', 'compileStreaming']) {
    const original = WebAssembly[name];
    WebAssembly[name] = function (...args) {
      return original.apply(this, args).then((module) => {
        note(module);
        return module;
      });
    };
  }
}

// What one start runs: the page's version, its script's and its module's.
async function versions(page) {
  return page.evaluate(() => ({
    page: document.getElementById('version').firstChild.textContent.trim() === 'Tolvane next' ? 'next' : 'old',
    script: window.TolvaneScriptVersion || 'old',
    module: window.TolvaneModuleVersion,
    note: document.getElementById('version-note').hidden ? '' : document.getElementById('version-note').textContent,
  }));
}

test('a new version cached for an hour by HTTP reaches the player whole by the second start', async () => {
  const folder = mkdtempSync(join(tmpdir(), 'tolvane-site-'));
  cpSync(siteDir, folder, { recursive: true });
  const server = await startServer(folder, { maxAge: 3600 });
  const browser = await openBrowser();
  try {
    await browser.context.addInitScript(noteModuleVersion);
    const page = await openGame(browser.context, `${server.url}?seed=7`);
    const errors = consoleErrors(page);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    assert.deepEqual(await versions(page), { page: 'old', script: 'old', module: 'old', note: '' });

    publishNext(folder);
    server.requests.length = 0;
    const starts = [];
    for (let start = 1; start <= 3; ++start) {
      await page.reload();
      await page.waitForFunction(() => window.TolvanePage && TolvanePage.frames > 0 && TolvanePage.idle());
      if (start <= 2) {
        // The old version plays; the new one is fetched meanwhile and said to
        // be ready. The next start says "updated" once the worker has answered
        // the page, which it asks only after the game's first picture.
        await page.waitForFunction(() => document.getElementById('version-note').textContent !== '');
      }
      starts.push(await versions(page));
    }
    assert.deepEqual(starts, [
      { page: 'old', script: 'old', module: 'old', note: 'new version at next start' },
      { page: Next, script: Next, module: Next, note: 'updated' },
      { page: Next, script: Next, module: Next, note: '' },
    ]);
    for (const file of ['/tolvane.js', '/tolvane.wasm', '/index.html']) {
      assert.ok(server.requests.includes(file), `the new ${file} was fetched from the server: ${server.requests}`);
    }
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
    await server.stop();
    rmSync(folder, { recursive: true, force: true });
  }
});
