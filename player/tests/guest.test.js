'use strict';
// The gallery as a guest in someone else's page, and as keyboard and screen-reader users meet it:
// keys, the wheel and sounds stay the host's outside the gallery; everything is reachable with the
// keyboard; photo changes are announced and leave no history entries.

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const h = require('./harness');
const fx = require('./fixtures');

let browser;
before(async () => { browser = await h.launch(); });
after(async () => { await browser?.close(); });

const state = (page) => page.$eval('.fv-root', (r) => ({ ...r.dataset }));

// A host page with a search box and text around the pasted snippet, tall enough to scroll.
async function hostGallery(plan) {
  const g = await h.galleryFor(browser, plan, { modern: true });
  fs.writeFileSync(path.join(g.dir, 'host.html'), ['<!DOCTYPE html><html lang="en"><head><meta charset="utf-8"><title>Host</title></head><body>',
    '<h1>My site</h1><label>Search <input id="search"></label><p id="text">Some text about the trip.</p>',
    fx.newSnippet(500, 462, 'myalbum.xml'), '<div style="height:3000px">More of the page</div></body></html>'].join('\n'));
  return { ...g, page: 'host.html' };
}

test('inside a host page the gallery keeps to its own keys, wheel and menu', h.LIMIT, async (t) => {
  const g = await hostGallery(h.albumsPlan(2, 30));
  await t.test('keys act only while focus is inside the gallery', async () => {
    const o = await h.openGallery(browser, g);
    try {
      await o.page.click('#search');
      await o.page.keyboard.press('ArrowRight');
      await o.page.keyboard.type(' x');
      assert.equal(await o.page.inputValue('#search'), ' x');
      await o.page.click('#text');
      await o.page.keyboard.press('ArrowRight');
      await o.page.keyboard.press('Space');
      await o.page.waitForTimeout(300);
      assert.equal((await state(o.page)).photo, '1');
      assert.equal((await state(o.page)).playing, 'false');
      assert.ok(await o.page.evaluate(() => window.scrollY) > 0, 'Space scrolled the host page');
      await o.page.focus('.fv-cell[data-index="0"]');
      await o.page.keyboard.press('ArrowRight');
      await h.waitPhoto(o.page, 1, 2);
      assert.deepEqual(o.faults, []);
    } finally { await o.close(); }
  });
  await t.test('the wheel over the strip scrolls the strip, then the page once the strip is at its end', async () => {
    const o = await h.openGallery(browser, g);
    try {
      const cell = await o.page.$eval('.fv-cell[data-index="0"]', (c) => c.getBoundingClientRect().toJSON());
      await o.page.mouse.move(cell.x + cell.width / 2, cell.y + cell.height / 2);
      const strip = () => o.page.evaluate(() => ({ x: document.querySelector('.fv-root').fotovia.scrollX, page: window.scrollY }));
      await o.page.mouse.wheel(0, 300);
      await o.page.waitForTimeout(200);
      let s = await strip();
      assert.ok(s.x > 0 && s.page === 0, JSON.stringify(s));
      for (let i = 0; i < 20; i++) await o.page.mouse.wheel(0, 400);
      await o.page.waitForTimeout(300);
      s = await strip();
      assert.ok(s.page > 0, `the page scrolled once the strip was at its end: ${JSON.stringify(s)}`);
      assert.deepEqual(o.faults, []);
    } finally { await o.close(); }
  });
  await t.test('a press outside the open album menu closes it', async () => {
    const o = await h.openGallery(browser, g);
    try {
      await o.page.click('.fv-button[data-action="showcatagories"]');
      assert.equal((await state(o.page)).menu, 'open');
      await o.page.click('#text');
      assert.equal((await state(o.page)).menu, 'closed');
      assert.deepEqual(o.faults, []);
    } finally { await o.close(); }
  });
});

test('keyboard and screen-reader users reach and hear everything', h.LIMIT, async (t) => {
  const plan = h.albumsPlan(2, 30);
  plan.albums[0].images[2].caption = 'The old bridge';
  const g = await h.galleryFor(browser, plan, { modern: true });
  await t.test('Tab reaches every thumbnail in order, Enter shows one, Home and End reach the ends', async () => {
    const o = await h.openGallery(browser, g);
    try {
      const active = () => o.page.evaluate(() => document.activeElement.dataset.index ?? document.activeElement.className);
      let seen = await active();
      for (let i = 0; i < 5 && seen !== '0'; i++) { await o.page.keyboard.press('Tab'); seen = await active(); }
      assert.equal(seen, '0', 'Tab came to the first thumbnail');
      const ring = await o.page.evaluate(() => getComputedStyle(document.activeElement).outlineStyle);
      assert.notEqual(ring, 'none', 'the focused thumbnail shows a ring');
      const order = [];
      for (let i = 1; i < 30; i++) { await o.page.keyboard.press('Tab'); order.push(await active()); }
      assert.deepEqual(order, Array.from({ length: 29 }, (_, i) => String(i + 1)));
      await o.page.keyboard.press('Enter');
      await h.waitPhoto(o.page, 1, 30);
      await o.page.keyboard.press('Home');
      await h.waitPhoto(o.page, 1, 1);
      assert.equal(await active(), '0', 'focus follows the photo');
      await o.page.keyboard.press('End');
      await h.waitPhoto(o.page, 1, 30);
      assert.equal(await active(), '29');
      assert.deepEqual(o.faults, []);
    } finally { await o.close(); }
  });
  await t.test('a polite live region announces the photo and its caption', async () => {
    const o = await h.openGallery(browser, g);
    try {
      const live = '.fv-root [aria-live="polite"]';
      await o.page.click('.fv-cell[data-index="2"]');
      await h.waitPhoto(o.page, 1, 3);
      assert.equal(await o.page.textContent(live), 'Photo 3 of 30: The old bridge');
      await o.page.click('.fv-cell[data-index="3"]');
      assert.equal(await o.page.textContent(live), 'Photo 4 of 30');
      assert.deepEqual(o.faults, []);
    } finally { await o.close(); }
  });
  await t.test('the album menu takes focus and gives it back to its button', async () => {
    const o = await h.openGallery(browser, g);
    try {
      await o.page.focus('.fv-button[data-action="showcatagories"]');
      await o.page.keyboard.press('Enter');
      assert.equal(await o.page.getAttribute('.fv-button[data-action="showcatagories"]', 'aria-expanded'), 'true');
      assert.ok(await o.page.evaluate(() => document.activeElement.classList.contains('fv-tile')));
      await o.page.keyboard.press('Escape');
      assert.equal((await state(o.page)).menu, 'closed');
      assert.equal(await o.page.evaluate(() => document.activeElement.dataset.action), 'showcatagories');
      await o.page.keyboard.press('Enter');
      await o.page.keyboard.press('Tab');
      await o.page.keyboard.press('Space'); // the second album's tile
      await h.waitPhoto(o.page, 2, 1);
      assert.equal(await o.page.evaluate(() => document.activeElement.dataset.action), 'showcatagories');
      assert.deepEqual(o.faults, []);
    } finally { await o.close(); }
  });
  await t.test('reduced motion shows photos without the fade', async () => {
    const o = await h.openGallery(browser, g);
    try {
      await o.page.emulateMedia({ reducedMotion: 'reduce' });
      assert.equal(await o.page.$eval('.fv-photo', (p) => getComputedStyle(p).transitionDuration), '0s');
      assert.deepEqual(o.faults, []);
    } finally { await o.close(); }
  });
});

test('photo changes replace the address and leave no history entries', h.LIMIT, async () => {
  const g = await h.galleryFor(browser, h.albumsPlan(1, 5), { modern: true });
  const o = await h.openGallery(browser, g);
  try {
    const before = await o.page.evaluate(() => history.length);
    for (const i of [1, 2, 3]) {
      await o.page.click(`.fv-cell[data-index="${i}"]`);
      await h.waitPhoto(o.page, 1, i + 1);
    }
    assert.equal(await o.page.evaluate(() => location.hash), '#a1p4');
    assert.equal(await o.page.evaluate(() => history.length), before);
    assert.deepEqual(o.faults, []);
  } finally { await o.close(); }
});

test('the saved page is restored from the back/forward cache', h.LIMIT, async () => {
  const cached = await h.launch({ bfcache: true });
  const g = await h.galleryFor(cached, h.albumsPlan(1, 5), { modern: true });
  fs.writeFileSync(path.join(g.dir, 'next.html'), '<!DOCTYPE html><title>next</title><p>next page');
  const server = await fx.serve(g.dir, { store: true });
  const page = await cached.context.newPage();
  try {
    await page.addInitScript(() => addEventListener('pageshow', (e) => { window.__restored = e.persisted; }));
    await page.goto(server.url + g.page);
    await page.waitForSelector('.fv-root[data-state="shown"]');
    await page.click('.fv-cell[data-index="1"]');
    await h.waitPhoto(page, 1, 2);
    await page.goto(server.url + 'next.html');
    await page.goBack({ waitUntil: 'commit' });
    await page.waitForSelector('.fv-root[data-photo="2"]');
    assert.equal(await page.evaluate(() => window.__restored), true, 'the page came back from the cache');
  } finally {
    await page.close();
    await server.close();
    await cached.close();
  }
});
