// A virtual X server for a browser that needs one, on a display number the
// server picks itself (-displayfd), so that parallel runs never collide.
// -noreset: the server must outlive its first client's disconnection.
import { spawn } from 'node:child_process';
import { existsSync } from 'node:fs';
import { createInterface } from 'node:readline';

export const XvfbPath = '/usr/bin/Xvfb';

export function haveXvfb() { return existsSync(XvfbPath); }

// Resolves to { display: ':N', stop() } once the server accepts clients.
export function startXvfb() {
  const server = spawn(XvfbPath, ['-displayfd', '3', '-noreset', '-nolisten', 'tcp', '-screen', '0', '1280x1024x24'],
                       { stdio: ['ignore', 'ignore', 'pipe', 'pipe'] });
  let complaint = '';
  server.stderr.on('data', (chunk) => { complaint += chunk; });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.once('exit', (code) => reject(new Error(`Xvfb ended with ${code}: ${complaint.trim()}`)));
    createInterface({ input: server.stdio[3] }).once('line', (line) => {
      server.removeAllListeners('exit');
      resolve({
        display: `:${line.trim()}`,
        stop: () => new Promise((done) => {
          if (server.exitCode !== null || server.signalCode !== null) return done();
          server.once('exit', () => done());
          server.kill('SIGTERM');
        }),
      });
    });
  });
}
