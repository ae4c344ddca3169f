// For a test file or suite: the site served and a browser launched before
// its tests, both closed after them. The fields are set once `before` ran.
import { after, before } from 'node:test';

import { launchBrowser, serveSite } from './browser.mjs';

export function servedPage() {
  const served = { site: null, chromium: null };
  before(async () => {
    served.site = await serveSite();
    served.chromium = await launchBrowser();
  });
  after(async () => {
    await served.chromium?.close();
    served.site?.close();
  });
  return served;
}
