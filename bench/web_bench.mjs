// The browser build's figures: what a page load downloads (each file as it is, gzip'd and brotli'd, the
// code apart from the content; the service worker, the manifest and its icons count), how long the page
// takes from the start of loading to its first frame and to the first frame with every picture decoded, and
// the game's own work per frame, in headless Chromium over several fresh page loads; and the same first
// frame on the next visit, from the service worker's cache, with the network and without. `make bench-web`
// runs it; by hand:
//
//   node bench/web_bench.mjs [build-web] [loads]
import { readFileSync, readdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';
import { launchChromium } from '../tests/web/browser.mjs';
import { serve } from '../tests/web/serve.mjs';

const site = resolve(process.argv[2] || 'build-web');
const loads = Number(process.argv[3] || 10);
const kCodeTarget = 300 * 1024, kBundleTarget = 2 * 1024 * 1024, kFirstFrameTarget = 500;

const kb = (n) => `${(n / 1024).toFixed(1)} KB`;
const files = readdirSync(site).filter((f) => /\.(html|js|wasm|data|png|webmanifest)$/.test(f)).sort();
const rows = files.map((name) => {
  const bytes = readFileSync(join(site, name));
  return {
    name, raw: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length,
    brotli: brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length,
  };
});
const sum = (list, key) => list.reduce((n, r) => n + r[key], 0);
const code = rows.filter((r) => /\.(js|wasm)$/.test(r.name));
console.log('file                 raw         gzip        brotli');
for (const r of [...rows, { name: 'code (wasm + js)', ...Object.fromEntries(['raw', 'gzip', 'brotli'].map((k) => [k, sum(code, k)])) },
  { name: 'whole bundle', ...Object.fromEntries(['raw', 'gzip', 'brotli'].map((k) => [k, sum(rows, k)])) }])
  console.log(`${r.name.padEnd(20)} ${kb(r.raw).padEnd(11)} ${kb(r.gzip).padEnd(11)} ${kb(r.brotli)}`);
console.log(`targets: code under ${kb(kCodeTarget)} compressed (gzip ${sum(code, 'gzip') < kCodeTarget ? 'met' : 'MISSED'}),` +
  ` bundle under ${kb(kBundleTarget)} compressed (gzip ${sum(rows, 'gzip') < kBundleTarget ? 'met' : 'MISSED'})`);

// How many files the service worker keeps: the bundle's list in sw.js.
const bundleFiles = (readFileSync(join(site, 'sw.js'), 'utf8').match(/"sha256"/g) || []).length;
const server = await serve(site);
const browser = await launchChromium();
const first = [], complete = [], perFrame = [], most = [], cached = [], offline = [];
const started = () => window.mythquizStats && window.mythquizStats.firstCompleteFrame !== null;
// The next visit: the page loaded again once the worker holds the whole bundle.
async function again(page) {
  await page.reload();
  await page.waitForFunction(started, null, { timeout: 30000 });
  return page.evaluate(() => window.mythquizStats.firstFrame);
}
try {
  for (let i = 0; i < loads; i++) {
    // A new context each time: nothing cached, as on a first visit.
    const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
    const page = await context.newPage();
    await page.goto(server.url);
    await page.waitForFunction(() => window.mythquizStats && window.mythquizStats.firstCompleteFrame !== null,
      null, { timeout: 30000 });
    // Two seconds of the menu (its scenery scrolls): the frames the game draws in that time.
    await page.waitForFunction(() => window.mythquizStats.frames >= 120, null, { timeout: 30000 });
    const s = await page.evaluate(() => window.mythquizStats);
    first.push(s.firstFrame);
    complete.push(s.firstCompleteFrame);
    perFrame.push(s.frameMsTotal / s.frames);
    most.push(s.frameMsMost);
    await page.evaluate(async (count) => {
      const reg = await navigator.serviceWorker.ready;
      for (;;) {
        const names = (await caches.keys()).filter((k) => k.startsWith('mythquiz-'));
        if (reg.active.state === 'activated' && names.length === 1 &&
            (await (await caches.open(names[0])).keys()).length >= count) return;
        await new Promise((done) => setTimeout(done, 50));
      }
    }, bundleFiles);
    cached.push(await again(page));
    await context.setOffline(true);
    offline.push(await again(page));
    await context.close();
  }
} finally {
  await browser.close();
  await server.close();
}
const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
const ms = (v) => `${v.toFixed(1)} ms`;
console.log(`\n${loads} fresh loads of the menu on this machine (headless Chromium, software drawing):`);
console.log(`  to the first frame:                      median ${ms(median(first))}, best ${ms(Math.min(...first))}, worst ${ms(Math.max(...first))}`);
console.log(`  to the first frame with every picture:   median ${ms(median(complete))}, best ${ms(Math.min(...complete))}, worst ${ms(Math.max(...complete))}`);
console.log(`  next visit, from the cache (network on):  median ${ms(median(cached))}, best ${ms(Math.min(...cached))}, worst ${ms(Math.max(...cached))}`);
console.log(`  next visit, from the cache (network off): median ${ms(median(offline))}, best ${ms(Math.min(...offline))}, worst ${ms(Math.max(...offline))}`);
console.log(`  the game's work per frame (tick + draw): median ${ms(median(perFrame))}, longest single frame ${ms(Math.max(...most))}`);
console.log(`target: first frame under ${kFirstFrameTarget} ms (${median(first) < kFirstFrameTarget ? 'met' : 'MISSED'})`);
