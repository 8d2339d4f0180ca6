'use strict';
// The web edition in Debian's chromium: at two phone shapes (touch, pixel ratio 3) and in a
// desktop window, the title, a first play into level 1, the tutorial's steps and a shot by
// touches, a level won by the driver's player, and the progress kept over a reload; friends'
// pictures through fetch under the desktop download's limits.
// A page error or a console error fails the test. Screenshots go to WEB_SHOTS.
const { test, describe, before, after } = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const { chromium } = require('playwright-core');
const { serve } = require('./static_server.js');
const { servePictures } = require('./picture_server.js');

const site = process.env.WEB_SITE || path.join(__dirname, '../../build-web/site');
const shots = process.env.WEB_SHOTS || path.join(__dirname, '../../build-web/screenshots');
const browserPath = process.env.CHROMIUM || '/usr/bin/chromium';
// Where WebGL comes from a CPU rasteriser the game draws in software unless told otherwise.
const onWebgl = '?args=' + encodeURIComponent('--renderer gpu');
const common = ['--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--no-first-run'];
// Without a GPU: WebGL from SwiftShader, or none at all (the game then draws in software).
const webgl = common.concat(['--enable-unsafe-swiftshader', '--use-angle=swiftshader']);
const noGpu = common.concat(['--disable-gpu', '--disable-software-rasterizer']);
// Long enough for a loaded 2-core machine; each wait ends as soon as its condition holds.
const patience = { timeout: 90000, polling: 100 };

const shapes = [
  { name: 'phone-390x844', options: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true,
                                      hasTouch: true } },
  { name: 'phone-360x800', options: { viewport: { width: 360, height: 800 }, deviceScaleFactor: 3, isMobile: true,
                                      hasTouch: true } },
  { name: 'desktop-900x1000', options: { viewport: { width: 900, height: 1000 } } },
];

let server, origin;
before(async () => {
  server = await serve(path.resolve(site));
  origin = `http://127.0.0.1:${server.address().port}/`;
  fs.mkdirSync(shots, { recursive: true });
});
after(() => server.close());

// One browser context: its own IndexedDB, kept over reloads; every error it shows is kept.
async function open(args, shape, contextOptions = {}) {
  const browser = await chromium.launch({ executablePath: browserPath, args });
  const context = await browser.newContext({ ...shape.options, ...contextOptions });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push('page error: ' + e.message));
  page.on('console', (m) => { if (m.type() === 'error') errors.push('console error: ' + m.text()); });
  return { browser, page, errors };
}

const dump = (page, what) => page.evaluate((w) => {
  const text = Module.ccall('page_dump', 'string', ['string'], [w]);
  return text ? JSON.parse(text) : null;
}, what);

function findNode(node, match, hiddenToo = false) {
  if (!node || node.visible === false && !hiddenToo) return null;
  if (match(node)) return node;
  for (const child of node.children || []) {
    const found = findNode(child, match, hiddenToo);
    if (found) return found;
  }
  return null;
}

async function waitForDump(page, what, holds, label) {
  const deadline = Date.now() + patience.timeout;
  for (;;) {
    const value = await dump(page, what).catch(() => null);
    if (value && holds(value)) return value;
    if (Date.now() > deadline) throw new Error('timed out waiting for ' + label);
    await page.waitForTimeout(patience.polling);
  }
}

// A point of the game's visible area (design units, y up) as page pixels.
async function pagePoint(page, x, y) {
  const size = await page.evaluate(() => [innerWidth, innerHeight]);
  const scale = size[1] / 1280;
  return { x: x * scale, y: size[1] - y * scale };
}

async function touch(page, shape, x, y) {
  const p = await pagePoint(page, x, y);
  if (shape.options.hasTouch) await page.touchscreen.tap(p.x, p.y);
  else await page.mouse.click(p.x, p.y);
}

const centre = (box) => [box[0] + box[2] / 2, box[1] + box[3] / 2];
const shot = (page, shape, step) => page.screenshot({ path: path.join(shots, `${shape.name}-${step}.png`) });
const sceneHas = (picture) => (d) => findNode(d.scene, (n) => n.picture === picture) !== null;

async function title(page) {
  const scene = await waitForDump(page, 'scene', sceneHas('pop_play.png'), 'the title');
  return findNode(scene.scene, (n) => n.picture === 'pop_play.png');
}

for (const shape of shapes) {
  describe(shape.name, () => {
    test('a first play, the tutorial by touches, a won level and the progress kept', async () => {
      const { browser, page, errors } = await open(webgl, shape);
      try {
        await page.goto(origin + onWebgl);
        const play = await title(page);
        await shot(page, shape, '1-title');

        await touch(page, shape, ...centre(play.box));
        let frame = await waitForDump(page, 'frame', (d) => d.level === 1, 'level 1');
        await shot(page, shape, '2-level1');

        // Each guide step waits, play stopped, for a tap inside its box.
        let steps = 0;
        for (;;) {
          frame = await waitForDump(page, 'frame', (d) => Array.isArray(d.guideBox) && !d.playing || d.playing &&
                                    d.guideBox === null && steps >= 2, 'a guide step');
          if (!Array.isArray(frame.guideBox)) break;
          const box = frame.guideBox;
          await touch(page, shape, ...centre(box));
          steps++;
          await waitForDump(page, 'frame', (d) => JSON.stringify(d.guideBox) !== JSON.stringify(box), 'the step done');
        }
        assert.ok(steps >= 2, 'level 1 guides two shots');
        await shot(page, shape, '3-tutorial');

        // A shot of the player's own: straight up from the cannon.
        const rows = JSON.stringify((await dump(page, 'board')).rows);
        const size = await page.evaluate(() => [innerWidth, innerHeight]);
        const visibleWidth = 1280 * size[0] / size[1];
        await touch(page, shape, visibleWidth / 2, 900);
        await waitForDump(page, 'board', (d) => d.flying === null && JSON.stringify(d.rows) !== rows, 'the shot docked');
        await shot(page, shape, '4-shot');

        // The driver's player wins level 1 in the same page's data, through the screens after it.
        await page.goto(origin + '?args=' + encodeURIComponent('--headless --seed 1 --autoplay 1 --soak'));
        await page.waitForFunction(() => window.gamePage.log.some((l) => l.includes('"completed"')) &&
                                   window.gamePage.stored > 0, null, patience);
        const won = await page.evaluate(() => window.gamePage.log.filter((l) => l.startsWith('{')));
        assert.ok(won.some((l) => l.includes('"level":1') && l.includes('"won":true')), won.join('\n'));
        await shot(page, shape, '5-won');

        // A reload: the map shows level 2 open and level 1's stars.
        await page.goto(origin + onWebgl);
        await touch(page, shape, ...centre((await title(page)).box));
        await waitForDump(page, 'scene', (d) => d.scene && JSON.stringify(d.scene).includes('"LevelScene"') ||
                          sceneHas('map/map.jpg')(d), 'the level map');
        const store = (await dump(page, 'store')).store;
        assert.ok(store.locknum >= 2, 'level 2 is open: ' + JSON.stringify(store));
        assert.ok(store.lv_star_1 >= 1, 'level 1 keeps its stars');
        await page.waitForTimeout(1500);
        await shot(page, shape, '6-map-after-reload');
        assert.deepStrictEqual(errors, []);
      } finally {
        await browser.close();
      }
    });
  });
}

describe('the page', () => {
  test('turned to landscape, the next screen is laid out for the new visible size', async () => {
    const shape = shapes[0];
    const { browser, page, errors } = await open(webgl, shape);
    try {
      await page.goto(origin + onWebgl);
      const play = await title(page);
      const widthOf = (d) => d.scene.box[2];
      const portrait = widthOf(await dump(page, 'scene'));
      assert.ok(Math.abs(portrait - 1280 * 390 / 844) < 1, 'portrait width ' + portrait);
      await page.setViewportSize({ width: 844, height: 390 });
      await page.waitForFunction(() => Module.canvas.width === 844 * 3, null, patience);
      // The title keeps its layout; the button sits where it was drawn.
      await touch(page, shape, ...centre(play.box));
      await waitForDump(page, 'frame', (d) => d.level === 1, 'level 1');
      await waitForDump(page, 'scene', (d) => Math.abs(widthOf(d) - 1280 * 844 / 390) < 1, 'the landscape size');
      const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
      assert.deepStrictEqual(canvas, [844 * 3, 390 * 3], 'drawn at the device pixel ratio');
      await shot(page, { name: 'landscape-844x390' }, '2-level1');
      assert.deepStrictEqual(errors, []);
    } finally {
      await browser.close();
    }
  });
});

describe('the kept progress', () => {
  test('a damaged database in IndexedDB gives a fresh store with a log line, and the game starts', async () => {
    const shape = shapes[0];
    const { browser, page, errors } = await open(webgl, shape);
    try {
      await page.goto(origin);
      await title(page);
      await page.waitForFunction(() => window.gamePage.stored > 0, null, patience);
      // Garbage where the database was, written back to IndexedDB as the page would.
      await page.evaluate(() => new Promise((resolve, reject) => {
        FS.writeFile('/data/settings.db', 'this is not a database, '.repeat(200));
        FS.syncfs(false, (e) => (e ? reject(e) : resolve()));
      }));
      await page.reload();
      await title(page);
      const log = await page.evaluate(() => window.gamePage.log.join('\n'));
      assert.match(log, /SettingsStore: \/data\/settings\.db unreadable .*moved to/);
      const store = (await dump(page, 'store')).store;
      assert.strictEqual(store.BubbleDragonExist, true, 'seeded afresh');
      assert.deepStrictEqual(errors, []);
    } finally {
      await browser.close();
    }
  });
});

describe('without a GPU', () => {
  const cases = [
    { name: 'no WebGL at all', args: noGpu },
    { name: 'WebGL from SwiftShader', args: webgl },
  ];
  for (const c of cases) {
    test(`${c.name}: the game draws the title with the software renderer by itself`, async () => {
      const shape = shapes[0];
      const { browser, page, errors } = await open(c.args, shape);
      try {
        await page.goto(origin);
        await title(page);
        await page.waitForFunction(() => window.gamePage.frames > 30, null, patience);
        const log = await page.evaluate(() => window.gamePage.log.join('\n'));
        assert.match(log, /software renderer/);
        const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
        assert.deepStrictEqual(canvas, [390, 844], 'the page\'s own size');
        await shot(page, { name: 'software-' + c.name.replace(/ /g, '-') }, '1-title');
        assert.deepStrictEqual(errors, []);
      } finally {
        await browser.close();
      }
    });
  }
});

describe('friends\' pictures', () => {
  // A 1 x 1 PNG.
  const png = Buffer.from('iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==',
                          'base64');
  // Sent as it is read, with no length announced: only counting can stop it.
  function endless(response, state) {
    const chunk = Buffer.alloc(64 * 1024, 7);
    let sent = 0;
    response.on('close', () => { state.cut = !response.writableEnded; });
    response.writeHead(200, { 'Content-Type': 'image/png' });
    const more = () => {
      while (sent < 64 << 20 && !response.destroyed) {
        sent += chunk.length;
        if (!response.write(chunk)) { response.once('drain', more); return; }
      }
      response.end();
    };
    response.write(png);
    more();
  }

  test('come through fetch under the desktop\'s limits: a PNG kept, a body over 4 MiB cut off, no picture refused',
       async () => {
    const big = { cut: null };
    const pictures = await servePictures({
      3001: (r) => { r.writeHead(200, { 'Content-Type': 'image/png' }); r.end(png); },
      3002: (r) => endless(r, big),
      3003: (r) => { r.writeHead(200, { 'Content-Type': 'image/jpeg' }); r.end('<html>no picture here</html>'); },
    });
    const shape = shapes[0];
    const { browser, page, errors } = await open(webgl, shape, { ignoreHTTPSErrors: true });
    try {
      // The picture service is a stored setting: the driver sets it in the page's own data.
      await page.goto(origin);
      await title(page);
      const script = `launch\nset fb_picture_service string https://127.0.0.1:${pictures.address().port}\nframes 1\n`;
      const friends = { profile: { id: '1001', name: 'Robin' },
                        friends: { data: { id: '3001', name: 'Ada' }, friend_2: { id: '3002', name: 'Ben' },
                                   friend_3: { id: '3003', name: 'Cy' } } };
      await page.evaluate(([s, f]) => new Promise((resolve, reject) => {
        FS.writeFile('/data/pictures.script', s);
        FS.writeFile('/data/friends.json', f);
        FS.syncfs(false, (e) => (e ? reject(e) : resolve()));
      }), [script, JSON.stringify(friends)]);
      await page.goto(origin + '?args=' + encodeURIComponent('--headless --script /data/pictures.script'));
      await page.waitForFunction(() => window.gamePage.stored > 0, null, patience);

      await page.goto(origin + '?args=' + encodeURIComponent('--renderer gpu --social-fixture /data/friends.json'));
      const scene = (await waitForDump(page, 'scene', sceneHas('pop_play.png'), 'the title')).scene;
      // The title's hidden social area logs in.
      await touch(page, shape, ...centre(findNode(scene, (n) => n.name === 'ls_34', true).box));
      const lines = [
        /FacebookMgr::OnDownloadCallback [0-9a-f]+ \[\/data\/3001\.jpg\] Size 70 70/,
        /HttpClient: request 3002\.jpg failed \(the body is over 4194304 bytes\)/,
        /FacebookMgr::OnDownloadCallback Failed \[the body is over 4194304 bytes\]/,
        /FacebookMgr::OnDownloadCallback \[3003\.jpg\] is not a picture \(no PNG or JPEG of at most 2048 pixels a side\), dropped/,
      ];
      await page.waitForFunction((sources) => sources.every((s) => window.gamePage.log.some((l) => new RegExp(s).test(l))),
                                 lines.map((l) => l.source), patience).catch(async (e) => {
        const seen = await page.evaluate(() => window.gamePage.log.filter((l) => /Facebook|HttpClient/.test(l)));
        throw new Error(e.message + '\n' + seen.join('\n'));
      });
      const kept = await page.evaluate(() => ['3001.jpg', '3002.jpg', '3003.jpg', '3002.jpg.part', '3003.jpg.part']
        .filter((name) => FS.analyzePath('/data/' + name).exists));
      assert.deepStrictEqual(kept, ['3001.jpg'], 'only the picture is kept');
      assert.deepStrictEqual(pictures.asked.sort(), ['3001', '3002', '3003']);
      for (let i = 0; big.cut === null && i < 900; i++) await page.waitForTimeout(100);
      assert.strictEqual(big.cut, true, 'the long body is ended as it arrives');
      assert.deepStrictEqual(errors, []);
    } finally {
      await browser.close();
      pictures.close();
    }
  });
});

describe('the page in the background', () => {
  // Headless chromium keeps every tab visible (another tab in front or a minimised window
  // change nothing), so the page is told it is hidden as a browser tells it.
  const setHidden = (page, hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  const animating = (page) => page.evaluate(() => Module._page_animating() === 1);

  test('hidden, the game stops its loop and the store is written; shown again, it plays on', async () => {
    const shape = shapes[0];
    const { browser, page, errors } = await open(webgl, shape);
    try {
      await page.goto(origin + onWebgl);
      await title(page);
      assert.strictEqual(await animating(page), true);
      const stored = await page.evaluate(() => window.gamePage.stored);
      await setHidden(page, true);
      await page.waitForFunction(() => Module._page_animating() === 0, null, patience);
      await page.waitForFunction((n) => window.gamePage.stored > n, stored, patience);
      await setHidden(page, false);
      await page.waitForFunction(() => Module._page_animating() === 1, null, patience);
      // Played on: a tap on the title's button still opens level 1.
      await touch(page, shape, ...centre((await title(page)).box));
      await waitForDump(page, 'frame', (d) => d.level === 1, 'level 1');
      assert.deepStrictEqual(errors, []);
    } finally {
      await browser.close();
    }
  });
});

describe('two fingers', () => {
  // Touch points through the browser's own input, as a phone's screen sends them: the
  // first finger down, the second down, moved and lifted, then the first lifted.
  async function twoFingers(page, first, second, secondTo) {
    const cdp = await page.context().newCDPSession(page);
    const a = { id: 0, ...first };
    const send = (type, touchPoints) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
    await send('touchStart', [a]);
    await send('touchStart', [a, { id: 1, ...second }]);
    await send('touchMove', [a, { id: 1, ...secondTo }]);
    await send('touchEnd', [a]);
    await send('touchEnd', []);
  }
  const cases = [
    { name: 'the second finger on the button is ignored', onButton: 'second', opensLevel: false },
    { name: 'the first finger keeps its press while a second moves', onButton: 'first', opensLevel: true },
  ];
  for (const c of cases) {
    test(c.name, async () => {
      const shape = shapes[0];
      const { browser, page, errors } = await open(webgl, shape);
      try {
        await page.goto(origin + onWebgl);
        const button = await pagePoint(page, ...centre((await title(page)).box));
        const away = await pagePoint(page, 120, 200);
        const awayToo = await pagePoint(page, 160, 260);
        if (c.onButton === 'second') await twoFingers(page, away, button, button);
        else await twoFingers(page, button, away, awayToo);
        if (c.opensLevel) {
          await waitForDump(page, 'frame', (d) => d.level === 1, 'level 1');
        } else {
          // Long enough in frames for a pressed button to have opened the level.
          const frames = await page.evaluate(() => window.gamePage.frames);
          await page.waitForFunction((n) => window.gamePage.frames > n + 120, frames, patience);
          assert.ok(sceneHas('pop_play.png')(await dump(page, 'scene')), 'still the title');
        }
        assert.deepStrictEqual(errors, []);
      } finally {
        await browser.close();
      }
    });
  }
});
