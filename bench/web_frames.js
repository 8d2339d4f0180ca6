'use strict';
// The web edition's frame figures through the page: the game's own --frame-stats lines
// (presents a second, CPU a frame) on a screen, on WebGL (SwiftShader) and on the software path.
// Also the time from navigation to the loading screen's first frame and to the title, and what
// the page downloads. Run it pinned to cores to compare with the native window
// (bench/web_frames.sh does both).
// Usage: node bench/web_frames.js [SITE] [--screen game:1] [--size 390x844] [--dpr 1] [--seconds 10]
//                                  [--paths webgl,auto,software]
const path = require('path');
const zlib = require('zlib');
const fs = require('fs');
const { chromium } = require('playwright-core');
const { serve } = require('../tests/web/static_server.js');

const argv = process.argv.slice(2);
const option = (name, fallback) => {
  const i = argv.indexOf(name);
  return i >= 0 ? argv[i + 1] : fallback;
};
const site = path.resolve(argv[0] && !argv[0].startsWith('--') ? argv[0] : path.join(__dirname, '../build-web/site'));
const screen = option('--screen', 'game:1');
const [width, height] = option('--size', '390x844').split('x').map(Number);
const dpr = Number(option('--dpr', '1'));
const seconds = Number(option('--seconds', '10'));
const common = ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'];
const swiftshader = common.concat(['--enable-unsafe-swiftshader', '--use-angle=swiftshader']);
// The browser's flags and the game's: WebGL (SwiftShader) forced, the game's own choice there
// (the software renderer), and a browser with no WebGL at all.
const paths = {
  webgl: { browser: swiftshader, game: '--renderer gpu' },
  auto: { browser: swiftshader, game: '' },
  software: { browser: common.concat(['--disable-gpu', '--disable-software-rasterizer']), game: '' },
};

function downloadSize() {
  let raw = 0, gz = 0;
  for (const name of ['index.html', 'game.js', 'game.wasm', 'game.data']) {
    const bytes = fs.readFileSync(path.join(site, name));
    raw += bytes.length;
    gz += zlib.gzipSync(bytes, { level: 9 }).length;
  }
  return { rawMB: +(raw / 1e6).toFixed(2), gzipMB: +(gz / 1e6).toFixed(2) };
}

async function launch(args) {
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args });
  const page = await (await browser.newContext({ viewport: { width, height }, deviceScaleFactor: dpr })).newPage();
  return { browser, page };
}

// From navigation to the loading screen's first frame, and to the title's play button.
async function startTimes(server, args, game) {
  const { browser, page } = await launch(args);
  const started = Date.now();
  await page.goto(`http://127.0.0.1:${server.address().port}/?args=` + encodeURIComponent(game));
  await page.waitForFunction(() => window.gamePage.frames > 0 && Module.ccall('page_dump', 'string', ['string'], ['scene']).includes('pop_play.png'),
                             null, { timeout: 60000, polling: 16 });
  const titleMs = Date.now() - started;
  const loadingScreenMs = await page.evaluate(() => Math.round(window.gamePage.firstFrameAt));
  await browser.close();
  return { loadingScreenMs, titleMs };
}

async function measure(server, name, { browser: args, game }) {
  const times = await startTimes(server, args, game);
  const { browser, page } = await launch(args);
  await page.goto(`http://127.0.0.1:${server.address().port}/?args=` +
                  encodeURIComponent(`${game} --frame-stats --open ${screen}`.trim()));
  const wanted = Math.max(2, Math.round(seconds / 2)) + 1;
  await page.waitForFunction((n) => window.gamePage.stats.length >= n, wanted, { timeout: 120000 });
  // The first span holds the loading.
  const stats = await page.evaluate(() => window.gamePage.stats.slice(1));
  await browser.close();
  return { path: name, ...times, stats };
}

(async () => {
  const server = await serve(site);
  console.log(JSON.stringify({ site, screen, size: `${width}x${height}`, dpr, download: downloadSize() }));
  const wanted = option('--paths', Object.keys(paths).join(',')).split(',');
  for (const [name, path] of Object.entries(paths).filter(([n]) => wanted.includes(n))) console.log(JSON.stringify(await measure(server, name, path)));
  server.close();
})();
