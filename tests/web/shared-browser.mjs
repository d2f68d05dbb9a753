// shared-browser.mjs -- the page's server and one headless browser for a test file's tests.
import { after, before } from 'node:test';

import { launch, serve } from './phone.mjs';

// The page's server and a browser for one test file: started before its tests, closed after them.
export function browserForTests() {
  const shared = { server: null, chromium: null };
  before(async () => {
    shared.server = await serve();
    shared.chromium = await launch();
  });
  after(async () => {
    await shared.chromium?.close();
    shared.server?.stop();
  });
  return shared;
}
