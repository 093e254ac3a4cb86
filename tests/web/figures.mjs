// The web build's figures for BENCHMARKS.md, in the same Chromium the tests use: file sizes,
// time to the first frame (cold, then from the offline worker's cache) and the engine's time
// per frame on a running level.
//   node tests/web/figures.mjs [--site DIR] [--runs R] [--frames N]
import {readFile, readdir, stat} from 'node:fs/promises';
import {join, resolve} from 'node:path';
import {setTimeout as sleep} from 'node:timers/promises';
import {fileURLToPath} from 'node:url';
import {gzipSync} from 'node:zlib';
import puppeteer from 'puppeteer-core';

import * as game from './game_page.mjs';
import {serve} from './static_server.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const options = {site: resolve(here, '../../build-web/site'), runs: 7, frames: 300};
for (let i = 2; i < process.argv.length; i += 2) {
  const name = process.argv[i].replace(/^--/, '');
  options[name] = name === 'site' ? resolve(process.argv[i + 1]) : Number(process.argv[i + 1]);
}
// Level 8 (a 9×9 board), the level the desktop's frame figure runs.
const kSaveAtLevel8 = 'glisse-prefs 1\nint\tLEVELGROUP_UNLOCKED_0\t7\n';

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const quantile = (values, q) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(values.length * q))];
const kilobytes = (bytes) => `${(bytes / 1024).toFixed(0)} KB`;

async function sizes() {
  const rows = [];
  let total = 0;
  let totalGzip = 0;
  const files = [];
  const walk = async (folder) => {
    for (const entry of await readdir(folder, {withFileTypes: true})) {
      const path = join(folder, entry.name);
      if (entry.isDirectory()) await walk(path);
      else files.push(path);
    }
  };
  await walk(options.site);
  for (const file of files) {
    const bytes = (await stat(file)).size;
    const gzip = gzipSync(await readFile(file), {level: 9}).length;
    total += bytes;
    totalGzip += gzip;
    const name = file.slice(options.site.length + 1);
    if (name === 'glisse.wasm' || name === 'glisse.js') rows.push([name, bytes, gzip]);
  }
  rows.push(['the whole folder', total, totalGzip]);
  return rows;
}

async function firstFrame(page) {
  await page.waitForFunction(() => performance.getEntriesByName('glisse-first-frame').length > 0, {timeout: 30000});
  return page.evaluate(() => performance.getEntriesByName('glisse-first-frame')[0].startTime);
}

// Cold: a fresh profile each time. Cached: the same page reloaded once the worker serves it.
async function loadTimes(browser, url, device) {
  const cold = [];
  const cached = [];
  for (let run = 0; run < options.runs; run++) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport(device);
    await page.goto(url);
    cold.push(await firstFrame(page));
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null || (location.reload(), false),
                               {timeout: 20000}).catch(() => {});
    await page.reload();
    cached.push(await firstFrame(page));
    await context.close();
  }
  return {cold: median(cold), cached: median(cached)};
}

async function frameTimes(browser, url, device) {
  const context = await browser.createBrowserContext();
  const page = await game.openGame(context, url, device, kSaveAtLevel8);
  await game.tapText(page, 'Jouer', device.hasTouch);
  await game.tapText(page, '8', device.hasTouch);
  await game.waitForBoard(page);
  await sleep(1000 + (options.frames / 60) * 1000);
  const times = await page.evaluate((frames) => {
    const first = _glisse_frame_milliseconds() >> 2;
    const n = _glisse_timed_frames();
    return Array.from(HEAPF32.subarray(first + Math.max(0, n - frames), first + n));
  }, options.frames);
  const rate = await page.evaluate(() => new Promise((done) => {
    let frames = 0;
    const start = performance.now();
    const tick = () => (++frames, performance.now() - start < 2000 ? requestAnimationFrame(tick) : done(frames / 2));
    requestAnimationFrame(tick);
  }));
  await context.close();
  return {median: median(times), p95: quantile(times, 0.95), fps: rate};
}

const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader'],
});
const server = await serve(options.site);
try {
  console.log('| File | Raw | gzip -9 |\n|---|---|---|');
  for (const [name, bytes, gzip] of await sizes()) console.log(`| ${name} | ${kilobytes(bytes)} | ${kilobytes(gzip)} |`);
  console.log('\n| Viewport | First frame, cold | First frame, cached | Engine frame, level 8 (median / 95th) | Frames per second |\n|---|---|---|---|---|');
  const devices = [
    ['phone 390×844, ratio 3, touch', game.kPhone],
    ['phone 390×844, ratio 1, touch', {...game.kPhone, deviceScaleFactor: 1}],
    ['desktop 1600×900, ratio 1, mouse', game.kDesktop],
  ];
  for (const [name, device] of devices) {
    const load = await loadTimes(browser, server.url, device);
    const frame = await frameTimes(browser, server.url, device);
    console.log(`| ${name} | ${load.cold.toFixed(0)} ms | ${load.cached.toFixed(0)} ms | ` +
                `${frame.median.toFixed(2)} / ${frame.p95.toFixed(2)} ms | ${frame.fps.toFixed(0)} |`);
  }
} finally {
  await server.close();
  await browser.close();
}
