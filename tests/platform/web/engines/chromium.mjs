// Debian's Chromium through playwright-core, behind the engines' interface
// (engine.mjs), with the switches that keep it off the network.
import { existsSync } from 'node:fs';

import { Switches } from './chromium_switches.mjs';
import { AutomatedPage, PhoneScale, PhoneViewport } from './engine.mjs';

export const name = 'chromium';
export const pointerKinds = ['mouse', 'finger'];
const executable = process.env.TOLVANE_CHROMIUM || '/usr/bin/chromium';

let playwright = null;
try {
  playwright = await import('playwright-core');
} catch {
  playwright = null;
}

export function missing() {
  const absent = [];
  if (playwright === null) absent.push('playwright-core (npm ci in tests/platform/web)');
  if (!existsSync(executable)) absent.push(`Chromium (${executable}; Debian package chromium)`);
  return absent;
}

class ChromiumPage extends AutomatedPage {
  evaluateSource(source, args) {
    return this.page.evaluate(([text, values]) => (0, eval)(`(${text})`)(...values), [source, args]);
  }
}

export async function launch({ viewport = { width: 480, height: 700 }, finger = false } = {}) {
  const browser = await playwright.chromium.launch({ executablePath: executable, args: Switches });
  const options = finger
    ? { viewport: PhoneViewport, deviceScaleFactor: PhoneScale, hasTouch: true, isMobile: true }
    : { viewport };
  const context = await browser.newContext(options);
  const made = (page, closing) => new ChromiumPage(page, { closing, finger });
  return {
    version: browser.version(),
    async open(url) {
      const page = made(await context.newPage());
      await page.goto(url);
      return page;
    },
    async openCold(url, { beforeLoad } = {}) {
      const fresh = await browser.newContext(options);
      if (beforeLoad) await fresh.addInitScript(beforeLoad);
      const page = made(await fresh.newPage(), () => fresh.close());
      await page.goto(url);
      return page;
    },
    close: () => browser.close(),
  };
}
