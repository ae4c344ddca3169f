// The page without the network and without the browser's cache: the wasm
// fetched once per page load however the server forbids caching, a page
// once visited starting and starting again from its service worker when
// the server is gone, a Slovak message when the program cannot be loaded,
// and a manifest that lets the browser install the page as an app.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { launchBrowser, serveSite, typeLines, waitForStatus } from './browser.mjs';
import { openPage, waitForFirstQuestion, waitForMenu } from './page-steps.mjs';
import { MENU2 } from './screens.mjs';

// Ends the run at the menu of two matrices and starts a new one.
async function runAgain(page) {
  await typeLines(page, '2');
  await waitForMenu(page, MENU2, ['', '', '']);
  await page.keyboard.press('z');
  assert.equal(await waitForStatus(page), '0');
  await page.click('#new-run');
  await waitForFirstQuestion(page);
}

// Resolves once a service worker has cached the site and controls `page`.
function controlledByServiceWorker(page) {
  return page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 10000 });
}

function loadError(page) {
  return page.$eval('#load-error', (element) => (element.hidden ? null : element.textContent));
}

describe('the page offline', () => {
  test('fetches the wasm once per page load, each new run starting from it', async () => {
    const site = await serveSite(undefined, { headers: { 'Cache-Control': 'no-cache, no-store' } });
    const chromium = await launchBrowser();
    try {
      const page = await openPage(chromium.browser, site.url, (tab) => tab.setBypassServiceWorker(true));
      // The service worker caches its own copy, once.
      await page.evaluate(() => navigator.serviceWorker.ready);
      const fetched = () => site.requests.get('/matice.wasm');
      const atLoad = fetched();
      for (let run = 0; run < 3; run++) await runAgain(page);
      assert.equal(fetched(), atLoad, 'no run fetched it again');
      await page.reload();
      await waitForFirstQuestion(page);
      for (let run = 0; run < 2; run++) await runAgain(page);
      assert.equal(fetched(), atLoad + 1, 'the new page load fetched it once');
      assert.deepEqual(page.errors, []);
    } finally {
      await chromium.close();
      site.close();
    }
  });

  test('starts and starts again once visited, with the server gone', async () => {
    const site = await serveSite(undefined, { headers: { 'Cache-Control': 'no-cache' } });
    const chromium = await launchBrowser();
    try {
      const page = await openPage(chromium.browser, site.url);
      await controlledByServiceWorker(page);
      site.close();

      await page.reload();
      await waitForFirstQuestion(page);
      await runAgain(page);
      const another = await openPage(chromium.browser, site.url);
      await runAgain(another);
      assert.equal(await loadError(another), null);
      assert.deepEqual([...page.errors, ...another.errors], []);
    } finally {
      await chromium.close();
      site.close();
    }
  });

  for (const missing of ['/matice.wasm', '/matice.js']) {
    test(`says in Slovak that the program did not load without ${missing.slice(1)}`, async () => {
      const site = await serveSite(undefined, { missing: [missing] });
      const chromium = await launchBrowser();
      try {
        const page = await chromium.browser.newPage();
        await page.setBypassServiceWorker(true);
        await page.goto(site.url);
        await page.waitForSelector('#load-error:not([hidden])', { timeout: 5000 });
        assert.match(await loadError(page), /^Program sa nepodarilo načítať\./);
        assert.equal(await page.$eval('#load-error', (element) => element.getAttribute('role')), 'alert');
      } finally {
        await chromium.close();
        site.close();
      }
    });
  }
});

describe('the page as an app', () => {
  test('has a manifest, icons and a service worker that make it installable', async () => {
    const site = await serveSite();
    const chromium = await launchBrowser();
    try {
      const page = await openPage(chromium.browser, site.url);
      await controlledByServiceWorker(page);
      const cdp = await page.createCDPSession();
      const manifest = await cdp.send('Page.getAppManifest');
      assert.deepEqual(manifest.errors, []);
      const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors, []);
      const parsed = JSON.parse(manifest.data);
      assert.equal(parsed.lang, 'sk');
      for (const icon of parsed.icons) {
        assert.equal(site.requests.has(`/${icon.src}`), true, `${icon.src} is cached for offline use`);
      }
    } finally {
      await chromium.close();
      site.close();
    }
  });
});
