'use strict';
// The page and snippet as Fotovia saves them (an HTML5 page with a container for the gallery), and
// the old pages with their <object>, which the player still upgrades.

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness');
const fx = require('./fixtures');

let browser;
before(async () => { browser = await h.launch(); });
after(async () => { await browser?.close(); });

const NAME = 'my "best" #1 & co';

async function openNamed(plan, name, modern) {
  const g = await h.galleryFor(browser, plan, { name, modern });
  const server = await fx.serve(g.dir);
  const { page, faults } = await h.open(browser.context, server.url + encodeURIComponent(name + '.html'));
  await page.waitForSelector('.fv-root[data-state="shown"]', { timeout: 10000 });
  return { page, faults, server, close: async () => { await page.close(); await server.close(); } };
}

test('a gallery whose name holds quotes, # and & plays from its page', h.LIMIT, async (t) => {
  // Old pages wrote the name raw into the object's attributes, where a quote ended it: those with a
  // # or & in the name still play.
  for (const [modern, name] of [[true, NAME], [false, 'photos #1 & co']]) {
    await t.test(modern ? 'the page as saved now' : 'an old page with its object', async () => {
      const o = await openNamed(h.albumsPlan(1, 3), name, modern);
      try {
        await h.waitPhoto(o.page, 1, 1);
        assert.ok(o.server.requests.includes(`/${name}.xml`), o.server.requests.join(' '));
        assert.ok(!o.server.requests.some((r) => /\.swf/.test(r)), 'nothing asks for a movie');
        if (modern) {
          assert.equal(await o.page.title(), name);
          assert.equal(await o.page.$$eval('object,embed', (n) => n.length), 0);
        }
        assert.deepEqual(o.faults, []);
      } finally {
        await o.close();
      }
    });
  }
});

test('the page hints the gallery file and the first photo, each fetched once', h.LIMIT, async () => {
  const o = await openNamed(h.albumsPlan(1, 3), 'hints', true);
  try {
    await h.waitPhoto(o.page, 1, 1);
    const count = (p) => o.server.requests.filter((r) => r === p).length;
    assert.equal(count('/hints.xml'), 1);
    assert.equal(count('/images/photo1.jpg'), 1);
    // The photo was asked for before the gallery file had arrived, let alone been read.
    const timing = await o.page.evaluate(() => Object.fromEntries(performance.getEntriesByType('resource')
      .map((r) => [new URL(r.name).pathname, { start: r.startTime, end: r.responseEnd }])));
    assert.ok(timing['/images/photo1.jpg'].start <= timing['/hints.xml'].end, JSON.stringify(timing));
    assert.deepEqual(o.faults, []);
  } finally {
    await o.close();
  }
});

test('the container scales the gallery to its column, down on a phone and up on a wide screen', h.LIMIT, async (t) => {
  const cases = [
    { name: 'phone', width: 360, height: 740, expect: 360 },
    { name: 'a column a little wider than the design', width: 520, height: 900, expect: 520 },
    { name: 'wide and tall', width: 1400, height: 1200, expect: 1000 },
    { name: 'wide but short', width: 1400, height: 600, expect: 519.4 },
    { name: 'a window only a little taller than the design', width: 1400, height: 540, expect: 500 },
  ];
  const g = await h.galleryFor(browser, h.albumsPlan(1, 3), { modern: true });
  for (const c of cases) {
    await t.test(c.name, async () => {
      const o = await h.openGallery(browser, g, { width: c.width, height: c.height });
      try {
        const box = await h.stageOrigin(o.page);
        assert.ok(Math.abs(box.width - c.expect) <= 1, `width ${box.width}, expected ${c.expect}`);
        assert.ok(Math.abs(box.height - box.width * 462 / 500) <= 1.5, `height ${box.height} keeps the proportions`);
        const stage = await o.page.$eval('.fv-stage', (s) => s.getBoundingClientRect().width);
        assert.ok(Math.abs(stage - box.width) <= 1);
        assert.deepEqual(o.faults, []);
      } finally {
        await o.close();
      }
    });
  }
});

test('on a phone every button and thumbnail keeps a 24 px target', h.LIMIT, async () => {
  const g = await h.galleryFor(browser, h.albumsPlan(2, 6), { modern: true });
  const o = await h.openGallery(browser, g, { width: 320, height: 640 });
  try {
    const small = await o.page.evaluate(() => {
      const out = [];
      for (const b of document.querySelectorAll('.fv-button,.fv-full,.fv-cell')) {
        const r = b.getBoundingClientRect(), cx = r.left + r.width / 2, cy = r.top + r.height / 2;
        // Only thumbnails wholly in the strip's view: the one cut at its edge is partly hidden.
        const view = document.querySelector('.fv-view').getBoundingClientRect();
        if (b.matches('.fv-cell') && (r.left < view.left || r.right > view.right)) continue;
        for (const [dx, dy] of [[-11.5, 0], [11.5, 0], [0, -11.5], [0, 11.5]]) {
          const root = document.querySelector('.fv-stage').getBoundingClientRect();
          if (cy + dy > root.bottom || cx + dx > root.right) continue; // the gallery's own edge
          const hit = document.elementFromPoint(cx + dx, cy + dy);
          // Buttons the design stacks closer than 24 px share the space between them.
          const other = dy && hit && hit.closest('.fv-button,.fv-full,.fv-cell');
          if (!hit || (!b.contains(hit) && !other)) out.push(`${b.className} ${b.dataset.action ?? b.dataset.index ?? ''} at ${dx},${dy}`);
        }
      }
      return out;
    });
    assert.deepEqual(small, []);
    assert.deepEqual(o.faults, []);
  } finally { await o.close(); }
});

test('the first photo shows without a fade and the closed album menu fetches nothing first', h.LIMIT, async () => {
  const g = await h.galleryFor(browser, h.albumsPlan(3, 4), { modern: true });
  const o = await h.openGallery(browser, g);
  try {
    assert.equal(await o.page.$eval('.fv-photo', (p) => p.style.transition), 'none');
    // The other albums' covers are their first thumbnails: not asked for while the menu is shut.
    assert.ok(!o.server.requests.includes('/images/photo5_s.jpg'), o.server.requests.join(' '));
    await o.page.click('.fv-button[data-action="showcatagories"]');
    await o.page.waitForFunction(() => [...document.querySelectorAll('.fv-cover')].every((c) => c.complete && c.naturalWidth));
    assert.ok(o.server.requests.includes('/images/photo5_s.jpg'));
    await o.page.click('.fv-tile[data-album="2"]');
    await h.waitPhoto(o.page, 2, 1);
    assert.notEqual(await o.page.$eval('.fv-photo.fv-in', (p) => p.style.transition), 'none', 'later photos fade in');
    assert.deepEqual(o.faults, []);
  } finally { await o.close(); }
});
