// The engines the page is held to, by name: each module is one driver behind
// the interface that engine.mjs describes.
import * as chromium from './chromium.mjs';
import * as firefox from './firefox.mjs';
import * as webkit from './webkit.mjs';

export const engines = { chromium, firefox, webkit };

export function engineNamed(name) {
  const engine = engines[name];
  if (!engine) throw new Error(`no engine named "${name}" (${Object.keys(engines).join(', ')})`);
  return engine;
}
