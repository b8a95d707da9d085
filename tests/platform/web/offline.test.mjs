// Installable: the manifest names the icon at 192 and 512 pixels; the page
// states its version. (The offline reload is a scenario of scenarios.test.mjs.)
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';

import { requireTools, siteDir, sourceDir } from './harness.mjs';

requireTools();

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
