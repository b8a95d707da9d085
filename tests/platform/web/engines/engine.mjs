// The one small interface through which the cross-engine tests and the
// measurements drive a browser, whatever drives it underneath:
//
//   engine.name                      'chromium', 'firefox' or 'webkit'
//   engine.missing()                 what this machine lacks to run it (empty when it can)
//   engine.pointerKinds              'mouse', and 'finger' where the engine can be driven by touch
//   engine.launch({ viewport, finger })
//                                    a browser of its own, with a fresh profile; finger: a
//                                    phone's viewport (360x740 CSS pixels, 3 device pixels
//                                    each, touch) whose pages tap with a finger
//   browser.open(url)                a new page at that address, loaded
//   browser.openCold(url, { beforeLoad })
//                                    the same in a fresh context (nothing cached or stored:
//                                    a first visit), beforeLoad run in each document first
//   browser.close()                  ends the browser and everything it started
//   page.goto(url), page.reload()
//   page.evaluate(fn, ...args)       fn's JSON-able result, run in the page
//   page.waitFor(fn, ...args)        until fn, run in the page, is true
//   page.nextFrames()                until the page has drawn two more frames: a browser's own
//                                    follow-ups to an input (a tap's click) have come by then
//   page.clickAt(x, y)               a mouse click at the canvas's picture pixel (x, y)
//   page.tapAt(x, y)                 the same by the browser's pointer: a finger's tap on a
//                                    phone's viewport, else the mouse's click
//   page.pressAt(x, y), page.releaseAt(x, y)
//                                    the mouse button alone, down or up there
//   page.canvasPixels()              the canvas's 240x320 RGBA bytes
//   page.consoleErrors()             the errors the page has written to its console so far
//   page.close()
//
// Each driver supplies only its primitives (Page below: evaluateSource,
// mouseClick at a page point, navigate, reload, errors, close); what they
// share is written here once.
import { Height, Width } from '../harness.mjs';

// Waits on a condition, never on a fixed time: a machine shared with builds
// can be slow, so the bound only turns a page that never gets there into a
// clear failure.
const WaitBound = 120_000;
const PollEvery = 20;

const pause = (milliseconds) => new Promise((done) => setTimeout(done, milliseconds));

// Run in the page: the canvas's picture as base64, which every driver's
// channel carries far faster than an array of 307,200 numbers.
function canvasBase64() {
  const canvas = document.getElementById('screen');
  const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
  let text = '';
  for (let i = 0; i < data.length; i += 0x8000) text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
  return btoa(text);
}

// Run in the page: where the canvas lies, in CSS pixels of the viewport.
function canvasBox() {
  const box = document.getElementById('screen').getBoundingClientRect();
  return { left: box.left, top: box.top, width: box.width, height: box.height };
}

// The phone a finger is tried on.
export const PhoneViewport = { width: 360, height: 740 };
export const PhoneScale = 3;

export class Page {
  finger = false;

  // Primitives a driver supplies:
  //   evaluateSource(source, args): the result of the function whose source is given, applied to args
  //   mouseClick(x, y), mouseDown(x, y), mouseUp(x, y): the left button at that
  //     point of the viewport (CSS pixels)
  //   fingerTap(x, y): a finger's tap there (only where the engine offers 'finger')
  //   navigate(url), reloadPage(), errors(), closePage()
  // and sets finger when its browser was launched with a phone's viewport.

  evaluate(fn, ...args) { return this.evaluateSource(fn.toString(), args); }

  async waitFor(fn, ...args) {
    const source = fn.toString();
    const until = Date.now() + WaitBound;
    for (;;) {
      if (await this.evaluateSource(source, args)) return;
      if (Date.now() > until) throw new Error(`the page never came to: ${source}`);
      await pause(PollEvery);
    }
  }

  async nextFrames() {
    await this.evaluate(() => {
      window.tolvaneFramesDrawn = false;
      requestAnimationFrame(() => requestAnimationFrame(() => { window.tolvaneFramesDrawn = true; }));
    });
    await this.waitFor(() => window.tolvaneFramesDrawn);
  }

  // The viewport point over a picture pixel's centre.
  async pointOf(x, y) {
    const box = await this.evaluate(canvasBox);
    return { x: box.left + (x + 0.5) * box.width / Width, y: box.top + (y + 0.5) * box.height / Height };
  }

  async clickAt(x, y) {
    const at = await this.pointOf(x, y);
    await this.mouseClick(at.x, at.y);
  }

  async tapAt(x, y) {
    const at = await this.pointOf(x, y);
    await (this.finger ? this.fingerTap(at.x, at.y) : this.mouseClick(at.x, at.y));
  }

  async pressAt(x, y) {
    const at = await this.pointOf(x, y);
    await this.mouseDown(at.x, at.y);
  }

  async releaseAt(x, y) {
    const at = await this.pointOf(x, y);
    await this.mouseUp(at.x, at.y);
  }

  async canvasPixels() {
    const bytes = Buffer.from(await this.evaluate(canvasBase64), 'base64');
    if (bytes.length !== Width * Height * 4) throw new Error(`the canvas gave ${bytes.length} bytes`);
    return new Uint8Array(bytes);
  }

  goto(url) { return this.navigate(url); }
  reload() { return this.reloadPage(); }
  consoleErrors() { return this.errors(); }
  close() { return this.closePage(); }
}

// The primitives over a page of playwright or puppeteer, which speak alike of
// the mouse, the touchscreen, navigation and the page's console; a driver over
// either adds only evaluateSource, where the two pass arguments differently.
export class AutomatedPage extends Page {
  constructor(page, { closing = () => page.close(), finger = false } = {}) {
    super();
    this.page = page;
    this.closing = closing;
    this.finger = finger;
    this.written = [];
    page.on('console', (message) => { if (message.type() === 'error') this.written.push(message.text()); });
    page.on('pageerror', (error) => this.written.push(`uncaught: ${error.message}`));
  }

  mouseClick(x, y) { return this.page.mouse.click(x, y); }
  fingerTap(x, y) { return this.page.touchscreen.tap(x, y); }

  async mouseDown(x, y) {
    await this.page.mouse.move(x, y);
    await this.page.mouse.down();
  }

  async mouseUp(x, y) {
    await this.page.mouse.move(x, y);
    await this.page.mouse.up();
  }

  async navigate(url) { await this.page.goto(url); }
  async reloadPage() { await this.page.reload(); }
  errors() { return [...this.written]; }
  closePage() { return this.closing(); }
}
