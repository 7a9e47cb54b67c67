'use strict';
// A gallery folder made by fotovia-cli itself, served as a web server would, plays in the browser.
// FOTOVIA_CLI names the built tool; CTest sets it.

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const h = require('./harness');
const fx = require('./fixtures');

const cli = process.env.FOTOVIA_CLI;
let browser;
before(async () => { if (cli) browser = await h.launch(); });
after(async () => { await browser?.close(); });

test('a gallery built by fotovia-cli plays its photos', { ...h.LIMIT, skip: !cli && 'FOTOVIA_CLI is not set' }, async () => {
  const root = fx.tempDir();
  const photos = path.join(root, 'photos');
  const site = path.join(root, 'site');
  fs.mkdirSync(photos);
  fs.mkdirSync(site);
  const colours = [fx.photoColor(0), fx.photoColor(1), fx.photoColor(2)];
  colours.forEach((rgb, i) => fs.writeFileSync(path.join(photos, `photo ${i + 1}.png`), fx.encodePng(320, 240, rgb)));
  execFileSync(cli, ['build', photos, path.join(site, 'gallery.xml'), '--album', 'Colours'], { stdio: 'pipe' });
  assert.ok(fs.existsSync(path.join(site, 'fotovia-player.js')), 'the saved folder carries the player');
  const shipped = fs.readFileSync(path.join(site, 'fotovia-player.js'), 'utf8');
  assert.ok(shipped.length < 60 * 1024, `the player visitors download is ${shipped.length} bytes`);
  assert.ok(!/\brequire\(|\bimport\s|<script/.test(shipped), 'the player loads nothing else');
  assert.ok(fs.existsSync(path.join(site, 'images', 'photo_2.jpg')));

  const g = { dir: site, page: 'gallery.html', xml: 'gallery.xml' };
  // A window as wide as the design, so that the gallery keeps its designed size.
  const o = await h.openGallery(browser, g, { width: 500, height: 700 });
  try {
    const head = await o.page.evaluate(() => ({
      doctype: document.doctype && document.doctype.name, lang: document.documentElement.lang, title: document.title,
      charset: document.characterSet, viewport: document.querySelector('meta[name="viewport"]')?.content,
      description: document.querySelector('meta[name="description"]')?.content,
      plugins: document.querySelectorAll('object,embed').length,
    }));
    assert.deepEqual(head, {
      doctype: 'html', lang: 'en', title: 'gallery', charset: 'UTF-8', viewport: 'width=device-width, initial-scale=1',
      description: 'Photo gallery: gallery', plugins: 0,
    });
    const stage = await h.stageOrigin(o.page);
    assert.deepEqual([stage.width, stage.height], [500, 462]);
    // The new gallery's black fill, and the first photo in the middle of the image display.
    assert.ok(h.near(await h.stagePixel(o.page, 5, 5), [0, 0, 0]));
    await h.waitPhoto(o.page, 1, 1);
    await o.page.waitForTimeout(1200); // let the cross-fade finish
    assert.ok(h.near(await h.stagePixel(o.page, 250, 190), colours[0], 12));
    await o.page.click('.fv-cell[data-index="1"]');
    await h.waitPhoto(o.page, 1, 2);
    await o.page.waitForTimeout(1200);
    assert.ok(h.near(await h.stagePixel(o.page, 250, 190), colours[1], 12));
    assert.deepEqual(o.faults, []);
  } finally {
    await o.close();
  }
});

// Compares the image display of the designer's canvas (as `fotovia-cli render` draws it) with the
// same part of the page in the browser; returns the share of pixels that differ visibly.
function displayDifference(canvas, shot, box) {
  let differing = 0;
  for (let y = 0; y < box.height; y++) {
    for (let x = 0; x < box.width; x++) {
      const a = canvas.pixel(box.x + x, box.y + y), b = shot.pixel(x, y);
      if (a.some((v, i) => Math.abs(v - b[i]) > 40)) differing++;
    }
  }
  return differing / (box.width * box.height);
}

test('the canvas draws a portrait photo as the browser shows it', { ...h.LIMIT, skip: !cli && 'FOTOVIA_CLI is not set' }, async (t) => {
  const root = fx.tempDir();
  const photos = path.join(root, 'photos');
  const site = path.join(root, 'site');
  fs.mkdirSync(photos);
  // Four quarters of different colours: a stretched, shifted or flipped photo shows.
  const quarters = [[230, 120, 20], [20, 150, 160], [200, 30, 140], [240, 230, 60]];
  fs.writeFileSync(path.join(photos, 'portrait.png'),
    fx.encodePng(240, 360, (x, y) => quarters[(x < 120 ? 0 : 1) + (y < 180 ? 0 : 2)]));
  const xml = path.join(site, 'gallery.xml');
  execFileSync(cli, ['build', photos, xml], { stdio: 'pipe' });
  const cases = [
    ['a new gallery keeps the proportions', 't'],
    ['a file that says aspratio="f" stretches the photo', 'f'],
  ];
  const edgeColours = {};
  for (const [name, aspratio] of cases) {
    await t.test(name, async () => {
      fs.writeFileSync(xml, fs.readFileSync(xml, 'utf8').replace(/aspratio="[tf]"/, `aspratio="${aspratio}"`));
      const png = path.join(root, `canvas-${aspratio}.png`);
      execFileSync(cli, ['render', xml, png], { stdio: 'pipe' });
      const canvas = fx.decodePng(fs.readFileSync(png));
      const o = await h.openGallery(browser, { dir: site, page: 'gallery.html', xml: 'gallery.xml' }, { width: 500, height: 700 });
      try {
        await h.waitPhoto(o.page, 1, 1);
        await o.page.waitForTimeout(1200); // let the fade-in finish
        const stage = await h.stageOrigin(o.page);
        assert.deepEqual([stage.width, stage.height], [canvas.width, canvas.height]);
        const box = await o.page.evaluate(() => {
          const s = document.querySelector('.fv-root').getBoundingClientRect();
          const d = document.querySelector('.fv-display').getBoundingClientRect();
          return { x: Math.round(d.left - s.left), y: Math.round(d.top - s.top), width: Math.round(d.width), height: Math.round(d.height) };
        });
        const shot = fx.decodePng(await o.page.screenshot({
          clip: { x: Math.round(stage.x) + box.x, y: Math.round(stage.y) + box.y, width: box.width, height: box.height } }));
        const share = displayDifference(canvas, shot, box);
        assert.ok(share < 0.01, `${(share * 100).toFixed(2)}% of the display's pixels differ`);
        edgeColours[aspratio] = shot.pixel(20, Math.round(box.height / 4));
        assert.deepEqual(o.faults, []);
      } finally {
        await o.close();
      }
    });
  }
  // The two cases really differ: kept proportions leave bars at the sides, stretching fills them.
  assert.ok(h.near(edgeColours.f, quarters[0], 16), `stretched photo at the left edge: ${edgeColours.f}`);
  assert.ok(!h.near(edgeColours.t, quarters[0], 16), `kept proportions at the left edge: ${edgeColours.t}`);
});
