// Installable: the manifest names the icon at 192 and 512 pixels; the page
// states its version; the local server sends the page's files as a static host
// should, gzipped where the browser accepts it. (The offline reload is a
// scenario of scenarios.test.mjs.)
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { once } from 'node:events';
import { get } from 'node:http';
import { connect } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { gunzipSync } from 'node:zlib';

import { requireTools, siteDir, sourceDir, startServer } from './harness.mjs';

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

test('the page links the licence, which the site carries as it stands in the tree and keeps offline', () => {
  assert.match(readFileSync(join(siteDir, 'index.html'), 'utf8'), /<a href="LICENSE\.txt"[^>]*>MIT licence<\/a>/);
  assert.equal(readFileSync(join(siteDir, 'LICENSE.txt'), 'utf8'), readFileSync(join(sourceDir, 'LICENSE'), 'utf8'));
  assert.match(readFileSync(join(siteDir, 'sw.js'), 'utf8'), /LICENSE\.txt/);
});

// The raw answer, undecoded: status, headers and body bytes.
function fetchRaw(url, acceptEncoding) {
  const headers = acceptEncoding === null ? {} : { 'Accept-Encoding': acceptEncoding };
  return new Promise((done, fail) => {
    get(url, { headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => done({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
      response.on('error', fail);
    }).on('error', fail);
  });
}

test('scripts/serve-web sends text and the module gzipped only to a browser that accepts gzip', async () => {
  const folder = mkdtempSync(join(tmpdir(), 'tolvane-site-'));
  cpSync(siteDir, folder, { recursive: true });
  const server = await startServer(folder);
  try {
    const cases = [
      { path: 'tolvane.wasm', file: 'tolvane.wasm', accept: 'gzip, deflate, br', gzipped: true },
      { path: 'tolvane.js', file: 'tolvane.js', accept: 'deflate, gzip;q=0.5', gzipped: true },
      { path: '', file: 'index.html', accept: '*', gzipped: true },
      { path: 'tolvane.wasm', file: 'tolvane.wasm', accept: 'gzip;q=0, deflate', gzipped: false },
      { path: 'tolvane.wasm', file: 'tolvane.wasm', accept: null, gzipped: false },
      { path: 'tolvane.js', file: 'tolvane.js', accept: 'identity', gzipped: false },
      { path: 'icon-192.png', file: 'icon-192.png', accept: 'gzip', gzipped: false },  // compressed already
    ];
    for (const { path, file, accept, gzipped } of cases) {
      const what = `${path || '/'} with Accept-Encoding ${accept}`;
      const answer = await fetchRaw(server.url + path, accept);
      assert.equal(answer.status, 200, what);
      assert.equal(Number(answer.headers['content-length']), answer.body.length, what);
      assert.equal(answer.headers['content-encoding'], gzipped ? 'gzip' : undefined, what);
      const content = gzipped ? gunzipSync(answer.body) : answer.body;
      assert.ok(content.equals(readFileSync(join(folder, file))), `${what}: the file itself`);
      if (!file.endsWith('.png')) assert.equal(answer.headers.vary, 'Accept-Encoding', what);
    }
    // A file changed since it was first sent is compressed afresh, never sent stale.
    const before = gunzipSync((await fetchRaw(server.url + 'viewer.js', 'gzip')).body).toString();
    writeFileSync(join(folder, 'viewer.js'), `${before}\n// changed\n`);
    const after = gunzipSync((await fetchRaw(server.url + 'viewer.js', 'gzip')).body).toString();
    assert.equal(after, `${before}\n// changed\n`);
  } finally {
    await server.stop();
    rmSync(folder, { recursive: true, force: true });
  }
});

// As static hosts do, one connection carries a page's requests one after
// another, whatever each answer was (a file, gzipped or not; a file unchanged;
// only the headers); an error's answer may close it.
test('scripts/serve-web keeps a connection open for the next request', async () => {
  const server = await startServer();
  const { port } = new URL(server.url);
  const socket = connect(Number(port), '127.0.0.1');
  try {
    await once(socket, 'connect');
    const received = [];
    const answers = () => Buffer.concat(received).toString('latin1').match(/HTTP\/1\.1 \d{3}/g) || [];
    const asks = [['GET', '/tolvane.js', 'Accept-Encoding: gzip'], ['HEAD', '/index.html', ''],
                  ['GET', '/tolvane.js', 'If-Modified-Since: Fri, 01 Jan 2100 00:00:00 GMT'],
                  ['GET', '/icon-192.png', ''], ['GET', '/missing.js', '']];
    for (const [method, path, header] of asks) {
      socket.write(`${method} ${path} HTTP/1.1\r\nHost: localhost\r\n${header ? header + '\r\n' : ''}\r\n`);
    }
    // Read until every answer is in or the server has closed the connection.
    await new Promise((done) => {
      socket.on('data', (chunk) => {
        received.push(chunk);
        if (answers().length >= asks.length) done();
      });
      socket.on('end', done);
    });
    assert.deepEqual(answers(), ['HTTP/1.1 200', 'HTTP/1.1 200', 'HTTP/1.1 304', 'HTTP/1.1 200', 'HTTP/1.1 404']);
  } finally {
    socket.destroy();
    await server.stop();
  }
});
