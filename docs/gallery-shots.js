'use strict';
// Screenshots of a saved gallery as visitors see it: a desktop browser window and a phone.
// Usage: node docs/gallery-shots.js GALLERY_FOLDER PAGE.html OUT_FOLDER  (from the source folder)

const path = require('node:path');
const fs = require('node:fs');
const os = require('node:os');
const { chromium } = require('../player/node_modules/playwright-core');
const fx = require('../player/tests/fixtures');

async function main() {
  const [folder, page, out] = process.argv.slice(2);
  const server = await fx.serve(path.resolve(folder));
  const browser = await chromium.launch({ executablePath: process.env.FOTOVIA_CHROMIUM || '/usr/bin/chromium',
    headless: true, args: ['--no-sandbox', '--disable-gpu'] });
  const shots = [
    ['gallery-desktop.png', { viewport: { width: 1000, height: 640 }, deviceScaleFactor: 1 }],
    ['gallery-phone.png', { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true }],
  ];
  for (const [name, options] of shots) {
    const context = await browser.newContext(options);
    const tab = await context.newPage();
    await tab.goto(server.url + page);
    await tab.waitForSelector('.fv-root[data-state="shown"]', { timeout: 15000 });
    await tab.waitForTimeout(1500);
    await tab.screenshot({ path: path.join(out, name) });
    await context.close();
  }
  await browser.close();
  await server.close();
}

main().catch((e) => { console.error(e); process.exit(1); });
