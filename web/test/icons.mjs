// The app's PNG icons from icons/matice.svg, drawn by headless Chromium at
// the sizes that the manifest names. The PNGs are kept in the repository;
// run this after changing the SVG: node test/icons.mjs
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

import { launchBrowser, repositoryRoot } from './browser.mjs';

const icons = join(repositoryRoot, 'web', 'icons');
const svg = readFileSync(join(icons, 'matice.svg'), 'utf8');
const chromium = await launchBrowser();
try {
  const page = await chromium.browser.newPage();
  for (const size of [192, 512]) {
    await page.setViewport({ width: size, height: size });
    await page.setContent(`<style>body{margin:0}svg{display:block;width:${size}px;height:${size}px}</style>${svg}`);
    const output = join(icons, `matice-${size}.png`);
    await page.screenshot({ path: output, omitBackground: true });
    console.log(`wrote ${output}`);
  }
} finally {
  await chromium.close();
}
