// The runs the link tests open in the page: records as the programs write
// them (a seed line, then one event a line), each made into a run link by the
// replay tool (--link), and broken links of every kind a reader refuses.
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { deflateRawSync, inflateRawSync } from 'node:zlib';

import { replayTool, sourceDir } from './harness.mjs';

const StartStop = 'tap 50 250';
const Minimise = 'tap 194 307';
const Help = 'tap 211 229';

// The short game of scripts/game.txt, its taps as a page records them.
const gameTaps = readFileSync(join(sourceDir, 'tests', 'platform', 'web', 'scripts', 'game.txt'), 'utf8')
  .split('\n').filter((line) => line.startsWith('tap '));
const asRecorded = (taps) => taps.flatMap((tap) => {
  const [, x, y] = tap.split(' ');
  return [`down ${x} ${y}`, `up ${x} ${y}`];
});

// A run's many taps on the board, the same every time.
function boardTaps(count, seed) {
  let state = seed;
  const taps = [];
  for (let i = 0; i < count; ++i) {
    state = (state * 1103515245 + 12345) % 2147483648;
    taps.push(`tap ${state % 240} ${(state >> 8) % 240}`);
  }
  return taps;
}

// The recorded sessions that the replay tool's own link tests replay
// (tests/tools/replay/sessions), each at its start and end, around its middle,
// and just after each loss of the screen and each restore.
const sessionsDir = join(sourceDir, 'tests', 'tools', 'replay', 'sessions');
function recordedSession(file) {
  const lines = readFileSync(join(sessionsDir, file), 'utf8').split('\n').filter((line) => line !== '');
  const seed = Number(/^# seed (\d+)$/.exec(lines[0])[1]);
  const events = lines.slice(1).filter((line) => !line.startsWith('#'));
  const n = events.length;
  const around = events.flatMap((line, i) => (/^(killfocus|restore|close)$/.test(line) ? [i + 1] : []));
  const positions = [...new Set([0, 1, Math.floor(n / 3), Math.floor(n / 2), ...around, n - 1, n])];
  return { name: `the recorded session ${file}`, seed, events, positions };
}
const sessions = ['minimise_and_restore.txt', 'help_while_hidden.txt', 'exit_declined_then_closed.txt', 'sixty_taps.txt']
  .filter((file) => existsSync(join(sessionsDir, file))).map(recordedSession);

export const runs = [
  { name: 'a short game, its help looked at on the way', seed: 7, events: asRecorded(gameTaps),
    positions: [0, 1, 2, 9, 17, 24] },
  { name: 'minimised by the game and by another app, and restored', seed: 11,
    events: [...asRecorded([StartStop, 'tap 10 10', 'tap 30 10', Minimise]), 'restore',
             ...asRecorded(['tap 50 10']), 'killfocus', 'restore', ...asRecorded(['tap 70 10', Help, 'tap 70 30'])],
    positions: [7, 8, 9, 12, 13, 14, 18, 19] },
  { name: 'a press dragged off a button, taps, and the window closed', seed: 3,
    events: [StartStop, 'down 10 10', 'up 40 60', 'tap 10 30', 'down 211 229', 'up 100 100', 'tap 220 305',
             'tap 60 200', 'close', 'tap 10 10'],
    positions: [2, 3, 5, 6, 8, 9, 10] },
  { name: 'three hundred taps on the board', seed: 5, events: [StartStop, ...boardTaps(299, 5)],
    positions: [300, 150, 299, 1] },
  ...sessions,
];

// A record's text, as the programs write it.
export function recordText(run) {
  return `# seed ${run.seed}\n${run.events.join('\n')}\n`;
}

// The run link of a record, made by the replay tool: "#run=...".
export function linkOf(run) {
  const work = mkdtempSync(join(tmpdir(), 'tolvane-link-'));
  try {
    const record = join(work, 'record.txt');
    writeFileSync(record, recordText(run));
    const made = spawnSync(replayTool, ['--link', record], { encoding: 'utf8' });
    if (made.status !== 0) throw new Error(`tolvane-replay --link failed (${made.status}): ${made.stderr}`);
    const link = made.stdout.trim();
    return link.slice(link.indexOf('#run='));
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
}

// --- Broken links -----------------------------------------------------------------

function crc32(bytes) {
  let crc = 0xFFFFFFFF;
  for (const byte of bytes) {
    crc ^= byte;
    for (let k = 0; k < 8; ++k) crc = (crc & 1) ? (0xEDB88320 ^ (crc >>> 1)) : (crc >>> 1);
  }
  return (crc ^ 0xFFFFFFFF) >>> 0;
}

const base64Url = (bytes) => Buffer.from(bytes).toString('base64url');
const packedOf = (link) => new Uint8Array(inflateRawSync(Buffer.from(link.slice('#run='.length), 'base64url')));

// The packed bytes changed by `change`, with their check made to match again,
// so that only the change itself is wrong.
function rechecked(link, change) {
  const packed = packedOf(link);
  const body = packed.slice(0, packed.length - 4);
  change(body);
  const check = crc32(body);
  const whole = new Uint8Array(body.length + 4);
  whole.set(body);
  for (let i = 0; i < 4; ++i) whole[body.length + i] = (check >>> (8 * i)) & 0xFF;
  return '#run=' + base64Url(deflateRawSync(whole));
}

// Where the number of events lies: after the two versions and the seed's varint.
function countAt(body) {
  let at = 2;
  while (body[at] & 0x80) ++at;
  return at + 1;
}

// Each kind of broken link, with what the page's notice must name.
export function brokenLinks() {
  const good = linkOf(runs[0]);
  const middle = Math.floor(good.length / 2);
  const changed = good[middle] === 'A' ? 'B' : 'A';
  return [
    { name: 'cut short', link: good.slice(0, good.length - 7), reason: /cut short|damaged/i },
    { name: 'a character changed', link: good.slice(0, middle) + changed + good.slice(middle + 1),
      reason: /damaged|cut short/i },
    { name: 'a character no link has', link: good.slice(0, middle) + '*' + good.slice(middle + 1),
      reason: /character that is not base64url/i },
    { name: 'bytes past the end', link: '#run=' + base64Url(Buffer.concat([deflateRawSync(packedOf(good)), Buffer.from([1, 2, 3])])),
      reason: /goes on past|damaged/i },
    { name: 'no deflate data at all', link: '#run=' + base64Url(Buffer.from([0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF])),
      reason: /not deflate data|damaged|cut short/i },
    { name: 'a later format version', link: rechecked(good, (body) => { body[0] = 99; }), reason: /version/i },
    { name: 'a later rule version', link: rechecked(good, (body) => { body[1] = 99; }), reason: /version|rule/i },
    { name: 'inflating past the bound', link: '#run=' + base64Url(deflateRawSync(new Uint8Array(2 << 20))),
      reason: /inflates past/i },
    { name: 'more events counted than it holds', link: rechecked(good, (body) => { body[countAt(body)] += 1; }),
      reason: /event|count|short|end/i },
    { name: 'a place off the picture', link: rechecked(good, (body) => { body[countAt(body) + 2] = 250; }),
      reason: /picture|off|place|outside/i },
    { name: 'over 64 KB', link: '#run=' + 'A'.repeat(70000), reason: /longer than 64 KB/ },
    { name: 'empty', link: '#run=', reason: /no run/ },
  ];
}
