// Debian's Firefox ESR through puppeteer-core over WebDriver BiDi, behind the
// engines' interface (engine.mjs). Headless, with a profile of its own that
// puppeteer makes and removes, and preferences that keep it off the network.
import { existsSync } from 'node:fs';

import { AutomatedPage, PhoneScale, PhoneViewport } from './engine.mjs';

export const name = 'firefox';
// Over WebDriver BiDi a touch action is a finger to the page: touch pointer
// events, touch events, then the compatibility mouse events and click.
export const pointerKinds = ['mouse', 'finger'];
const executable = process.env.TOLVANE_FIREFOX || '/usr/bin/firefox-esr';

let puppeteer = null;
try {
  puppeteer = (await import('puppeteer-core')).default;
} catch {
  puppeteer = null;
}

export function missing() {
  const absent = [];
  if (puppeteer === null) absent.push('puppeteer-core (npm ci in tests/platform/web)');
  if (!existsSync(executable)) absent.push(`Firefox (${executable}; Debian package firefox-esr)`);
  return absent;
}

// Beyond puppeteer's own test profile (no updates, no safe browsing, no
// reporting): nothing that would reach for a network this machine lacks.
const QuietPreferences = {
  'app.update.auto': false,
  'app.update.enabled': false,
  'browser.ping-centre.telemetry': false,
  'browser.region.network.url': '',
  'browser.region.update.enabled': false,
  'captivedetect.canonicalURL': '',
  'network.captive-portal-service.enabled': false,
  'network.connectivity-service.enabled': false,
  'network.dns.disablePrefetch': true,
  'network.prefetch-next': false,
  'network.trr.mode': 5,
  'toolkit.telemetry.enabled': false,
  'toolkit.telemetry.server': '',
  'toolkit.telemetry.unified': false,
  'extensions.blocklist.enabled': false,
  'extensions.systemAddon.update.enabled': false,
  'browser.newtabpage.activity-stream.feeds.snippets': false,
  'browser.newtabpage.activity-stream.telemetry': false,
  'services.sync.engine.addons': false,
  'identity.fxaccounts.enabled': false,
  // Whole milliseconds would make a press's few milliseconds unmeasurable
  // (bench/web_measurements.mjs times them from the event's time stamp).
  'privacy.reduceTimerPrecision': false,
};

class FirefoxPage extends AutomatedPage {
  evaluateSource(source, args) {
    return this.page.evaluate((text, values) => (0, eval)(`(${text})`)(...values), source, args);
  }
}

export async function launch({ viewport = { width: 480, height: 700 }, finger = false } = {}) {
  const shape = finger
    ? { ...PhoneViewport, deviceScaleFactor: PhoneScale, hasTouch: true, isMobile: true }
    : viewport;
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: executable,
    headless: true,
    defaultViewport: shape,
    extraPrefsFirefox: QuietPreferences,
  });
  return {
    version: await browser.version(),
    async open(url) {
      // A new tab: the default viewport is not applied to Firefox's first one,
      // and each page is set to it again all the same.
      const tab = await browser.newPage();
      await tab.setViewport(shape);
      const page = new FirefoxPage(tab, { finger });
      await page.goto(url);
      return page;
    },
    async openCold(url, { beforeLoad } = {}) {
      const fresh = await browser.createBrowserContext();
      const tab = await fresh.newPage();
      await tab.setViewport(shape);
      if (beforeLoad) await tab.evaluateOnNewDocument(beforeLoad);
      const page = new FirefoxPage(tab, { closing: () => fresh.close(), finger });
      await page.goto(url);
      return page;
    },
    close: () => browser.close(),
  };
}
