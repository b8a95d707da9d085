// WebKitGTK (Debian's webkit2gtk-driver: WebKitWebDriver starting MiniBrowser)
// through selenium-webdriver, behind the engines' interface (engine.mjs).
//
// What this engine does differently, and how the driver meets it:
// - MiniBrowser needs an X server: without DISPLAY the driver starts Xvfb
//   and stops it again at the end.
// - Its automation session shows nothing of the page's console, so each
//   document is hooked as soon as it has loaded: console.error, uncaught
//   errors and rejections are kept in the page and read from there. Errors
//   written before the load has finished are not seen.
// - Ending WebKitWebDriver alone leaves MiniBrowser behind: the driver runs
//   in a process group of its own, which is ended as a whole.
// - Under Xvfb it turns touch actions into mouse events, so only the mouse is
//   offered here.
import { spawn } from 'node:child_process';
import { existsSync, readdirSync } from 'node:fs';
import { createServer } from 'node:net';
import { join } from 'node:path';

import { Page } from './engine.mjs';
import { haveXvfb, startXvfb } from './xvfb.mjs';

export const name = 'webkit';
export const pointerKinds = ['mouse'];  // touch arrives as the mouse (above)
const driverPath = process.env.TOLVANE_WEBKIT_DRIVER || '/usr/bin/WebKitWebDriver';

let selenium = null;
try {
  selenium = await import('selenium-webdriver');
} catch {
  selenium = null;
}

// MiniBrowser lies in the library's folder, which names the architecture.
function miniBrowser() {
  if (process.env.TOLVANE_MINIBROWSER) return process.env.TOLVANE_MINIBROWSER;
  for (const lib of ['/usr/lib', ...safeList('/usr/lib').map((entry) => join('/usr/lib', entry))]) {
    for (const entry of safeList(lib)) {
      const candidate = join(lib, entry, 'MiniBrowser');
      if (entry.startsWith('webkit2gtk-') && existsSync(candidate)) return candidate;
    }
  }
  return null;
}

function safeList(folder) {
  try {
    return readdirSync(folder);
  } catch {
    return [];
  }
}

export function missing() {
  const absent = [];
  if (selenium === null) absent.push('selenium-webdriver (npm ci in tests/platform/web)');
  if (!existsSync(driverPath)) absent.push(`WebKitWebDriver (${driverPath}; Debian package webkit2gtk-driver)`);
  if (miniBrowser() === null) absent.push('MiniBrowser (Debian package libwebkit2gtk-4.1-0)');
  if (!process.env.DISPLAY && !haveXvfb()) absent.push('an X server: DISPLAY is unset and Xvfb is missing (Debian package xvfb)');
  return absent;
}

// Run in the page once it has loaded: keeps what would have gone to its console.
function hookConsole() {
  if (window.__engineErrors) return;
  const kept = [];
  window.__engineErrors = kept;
  const write = console.error.bind(console);
  console.error = (...values) => {
    kept.push(values.map(String).join(' '));
    write(...values);
  };
  window.addEventListener('error', (event) => kept.push(`uncaught: ${event.message}`));
  window.addEventListener('unhandledrejection', (event) => kept.push(`unhandled rejection: ${event.reason}`));
}

const takeErrors = () => (window.__engineErrors ? window.__engineErrors.splice(0) : []);

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = createServer();
    probe.once('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// Until the driver answers on its port (or has ended, which is an error).
async function driverReady(url, driverProcess) {
  const until = Date.now() + 60_000;
  for (;;) {
    if (driverProcess.exitCode !== null) throw new Error(`WebKitWebDriver ended with ${driverProcess.exitCode}`);
    try {
      const answer = await fetch(`${url}/status`);
      if (answer.ok) return;
    } catch {
      // not listening yet
    }
    if (Date.now() > until) throw new Error('WebKitWebDriver never answered');
    await new Promise((done) => setTimeout(done, 20));
  }
}

class WebKitPage extends Page {
  constructor(driver) {
    super();
    this.driver = driver;
    this.earlier = [];  // errors of documents already left
  }

  evaluateSource(source, args) {
    return this.driver.executeScript(`return (${source}).apply(null, arguments);`, ...args);
  }

  async mouseClick(x, y) {
    const { Origin } = selenium;
    await this.driver.actions({ async: true })
      .move({ x: Math.round(x), y: Math.round(y), origin: Origin.VIEWPORT })
      .press().release().perform();
  }

  async mouseDown(x, y) {
    const { Origin } = selenium;
    await this.driver.actions({ async: true }).move({ x: Math.round(x), y: Math.round(y), origin: Origin.VIEWPORT })
      .press().perform();
  }

  async mouseUp(x, y) {
    const { Origin } = selenium;
    await this.driver.actions({ async: true }).move({ x: Math.round(x), y: Math.round(y), origin: Origin.VIEWPORT })
      .release().perform();
  }

  async harvest() {
    try {
      this.earlier.push(...await this.evaluate(takeErrors));
    } catch {
      // no document to ask
    }
  }

  async navigate(url) {
    await this.harvest();
    await this.driver.get(url);
    await this.evaluate(hookConsole);
  }

  async reloadPage() {
    await this.harvest();
    await this.driver.navigate().refresh();
    await this.evaluate(hookConsole);
  }

  async errors() {
    await this.harvest();
    return [...this.earlier];
  }

  // The session has one window: leaving the page ends it (and frees its lock).
  async closePage() {
    await this.driver.get('about:blank');
  }
}

export async function launch({ viewport = { width: 480, height: 700 } } = {}) {
  const xvfb = process.env.DISPLAY ? null : await startXvfb();
  const port = await freePort();
  const url = `http://127.0.0.1:${port}`;
  const driverProcess = spawn(driverPath, [`--port=${port}`], {
    detached: true,  // a process group of its own, ended as a whole with MiniBrowser in it
    stdio: ['ignore', 'ignore', 'ignore'],
    env: { ...process.env, ...(xvfb ? { DISPLAY: xvfb.display } : {}) },
  });
  const ended = new Promise((done) => driverProcess.once('exit', done));
  const stop = async () => {
    if (driverProcess.exitCode === null && driverProcess.signalCode === null) {
      try {
        process.kill(-driverProcess.pid, 'SIGTERM');
      } catch {
        // already gone
      }
      await ended;
    }
    if (xvfb) await xvfb.stop();
  };
  let driver;
  try {
    await driverReady(url, driverProcess);
    driver = await new selenium.Builder().usingServer(url).withCapabilities({
      browserName: 'MiniBrowser',
      'webkitgtk:browserOptions': { binary: miniBrowser(), args: ['--automation'] },
    }).build();
    // The window's outer size: the page gets that less MiniBrowser's own bars.
    await driver.manage().window().setRect({ width: viewport.width, height: viewport.height });
  } catch (error) {
    await stop();
    throw error;
  }
  const capabilities = await driver.getCapabilities();
  return {
    version: `${capabilities.get('browserName')} ${capabilities.get('browserVersion')}`,
    async open(address) {
      const page = new WebKitPage(driver);
      await page.goto(address);
      return page;
    },
    // One window, one profile: a cold load is not offered here.
    openCold() { throw new Error('WebKitGTK\'s driver offers no fresh context for a cold load'); },
    async close() {
      try {
        await driver.quit();
      } finally {
        await stop();
      }
    },
  };
}
