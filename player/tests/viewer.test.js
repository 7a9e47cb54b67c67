'use strict';
// The viewer: the current photo over the whole window with zoom, pan, swipes, keys, the caption and
// a download; and pinches on the gallery's own photo, which are zooms, never photo changes.

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness');

let browser;
before(async () => { browser = await h.launch(); });
after(async () => { await browser?.close(); });

const state = (page) => page.$eval('.fv-root', (r) => ({ ...r.dataset }));
const zoom = (page) => page.$eval('.fv-viewer', (v) => +v.dataset.zoom);

// Touches through the browser's own input pipeline, as a phone's fingers arrive.
async function fingers(page) {
  const cdp = await page.context().newCDPSession(page);
  // Each touch carries its own time, 40 ms apart, however long the browser takes to handle it.
  let clock = Date.now() / 1000;
  const send = (type, points) => cdp.send('Input.dispatchTouchEvent', {
    type, timestamp: (clock += 0.04), touchPoints: points.map(([x, y], id) => ({ x, y, id, radiusX: 1, radiusY: 1, force: 1 })),
  });
  return {
    async pinch(cx, cy, from, to) {
      const at = (d) => [[cx - d, cy], [cx + d, cy]];
      await send('touchStart', at(from));
      for (let i = 1; i <= 8; i++) await send('touchMove', at(from + (to - from) * i / 8));
      await send('touchEnd', []);
    },
    async tap(x, y) { await send('touchStart', [[x, y]]); await send('touchEnd', []); },
    async swipe(x, y, dx) {
      await send('touchStart', [[x, y]]);
      for (let i = 1; i <= 6; i++) await send('touchMove', [[x + dx * i / 6, y]]);
      await send('touchEnd', []);
    },
  };
}

const plan = () => {
  const p = h.albumsPlan(1, 4);
  p.albums[0].images[0].caption = 'Harbour at dawn';
  return p;
};

test('the viewer opens from its button, follows the keys and closes with Escape', h.LIMIT, async () => {
  await h.withGallery(browser, plan(), {}, async ({ page, faults }) => {
    await page.focus('.fv-full');
    await page.keyboard.press('Enter');
    await page.waitForSelector('.fv-viewer');
    assert.equal((await state(page)).viewer, 'open');
    assert.equal(await page.textContent('.fv-vcap'), 'Harbour at dawn');
    assert.match(await page.getAttribute('.fv-vimg', 'src'), /\/images\/photo1\.jpg$/);
    const save = await page.$eval('a.fv-vbtn[download]', (a) => ({ href: a.href, name: a.getAttribute('download') }));
    assert.match(save.href, /\/images\/photo1\.jpg$/);
    assert.equal(save.name, 'photo1.jpg');
    await page.keyboard.press('ArrowRight');
    await h.waitPhoto(page, 1, 2);
    assert.match(await page.getAttribute('.fv-vimg', 'src'), /\/images\/photo2\.jpg$/);
    await page.keyboard.press('Escape');
    assert.equal(await page.$('.fv-viewer'), null);
    assert.equal(await page.evaluate(() => document.fullscreenElement), null);
    assert.equal(await page.evaluate(() => document.activeElement.className), 'fv-full', 'focus went back to the button');
    assert.deepEqual(faults, []);
  });
});

test('full screen is asked for where allowed and leaving it closes the viewer', h.LIMIT, async () => {
  await h.withGallery(browser, plan(), {}, async ({ page, faults }) => {
    await page.click('.fv-full');
    await page.waitForFunction(() => document.fullscreenElement?.classList.contains('fv-viewer'));
    await page.evaluate(() => document.exitFullscreen());
    await page.waitForSelector('.fv-viewer', { state: 'detached' });
    assert.deepEqual(faults, []);
  });
});

test('in the viewer a pinch and a double tap zoom, a drag pans, a swipe turns the photo', h.LIMIT, async () => {
  await h.withGallery(browser, plan(), {}, async ({ page, faults }) => {
    await page.dblclick('.fv-link');
    await page.waitForSelector('.fv-viewer');
    const f = await fingers(page);
    await f.pinch(500, 350, 40, 160);
    assert.ok(await zoom(page) > 2.5, `pinched to ${await zoom(page)}`);
    assert.equal((await state(page)).photo, '1', 'a pinch never changes the photo');
    await f.pinch(500, 350, 160, 10);
    assert.equal(await zoom(page), 1);
    await f.tap(500, 350);
    await f.tap(500, 350);
    assert.equal(await zoom(page), 2.5);
    const before = await page.$eval('.fv-vimg', (i) => i.style.transform);
    await f.swipe(500, 350, -200);
    assert.notEqual(await page.$eval('.fv-vimg', (i) => i.style.transform), before, 'the drag panned');
    assert.equal((await state(page)).photo, '1', 'a zoomed photo pans instead of turning');
    await f.tap(500, 350);
    await f.tap(500, 350);
    assert.equal(await zoom(page), 1);
    await f.swipe(700, 350, -300);
    await h.waitPhoto(page, 1, 2);
    assert.deepEqual(faults, []);
  });
});

test('on the gallery a pinch zooms the page, never the photo; a double tap opens the viewer', h.LIMIT, async () => {
  await h.withGallery(browser, plan(), {}, async ({ page, faults }) => {
    const box = await page.$eval('.fv-display', (d) => d.getBoundingClientRect().toJSON());
    const cx = box.x + box.width / 2, cy = box.y + box.height / 2;
    const f = await fingers(page);
    await f.tap(cx, cy);
    await f.tap(cx, cy);
    await page.waitForSelector('.fv-viewer');
    await page.keyboard.press('Escape');
    await page.waitForSelector('.fv-viewer', { state: 'detached' });
    assert.match(await page.$eval('.fv-display', (d) => getComputedStyle(d).touchAction), /pinch-zoom/);
    await f.pinch(cx, cy, 30, 120);
    await page.waitForTimeout(600);
    assert.equal((await state(page)).photo, '1');
    assert.deepEqual(faults, []);
  });
});

test('a gallery with large copies gives them to sharp screens through srcset and to the viewer', h.LIMIT, async () => {
  const p = h.albumsPlan(1, 3, { gallery: { largecopies: 't' } });
  const g = await h.galleryFor(browser, p);
  const server = await require('./fixtures').serve(g.dir);
  const page = await browser.context.newPage();
  try {
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Emulation.setDeviceMetricsOverride', { width: 1000, height: 700, deviceScaleFactor: 2, mobile: false });
    await page.goto(server.url + g.page);
    await page.waitForSelector('.fv-root[data-state="shown"]');
    const photo = await page.$eval('.fv-photo.fv-in', (i) => ({ srcset: i.srcset, current: i.currentSrc, w: i.getBoundingClientRect().width }));
    assert.match(photo.srcset, /photo1\.jpg 1x, .*\/images\/photo1_2x\.jpg 2x$/);
    assert.match(photo.current, /\/images\/photo1_2x\.jpg$/);
    assert.equal(Math.round(photo.w), 480, 'the large copy shows at the designed size');
    await page.click('.fv-full');
    assert.match(await page.getAttribute('.fv-vimg', 'src'), /\/images\/photo1_2x\.jpg$/);
    assert.match(await page.getAttribute('a.fv-vbtn[download]', 'href'), /\/images\/photo1_2x\.jpg$/);
  } finally {
    await page.close();
    await server.close();
  }
});

test('a gallery without large copies asks for none', h.LIMIT, async () => {
  await h.withGallery(browser, h.albumsPlan(1, 2), {}, async ({ page, server, faults }) => {
    assert.equal(await page.$eval('.fv-photo', (i) => i.getAttribute('srcset')), null);
    await page.click('.fv-full');
    assert.ok(!server.requests.some((r) => /_2x/.test(r)));
    assert.deepEqual(faults, []);
  });
});
