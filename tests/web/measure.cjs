// Measures the built page on localhost: what it downloads (compressed) before its first picture
// and in all, the catalogs fetched after it included, when the title appears
// (first paint) and when the game's first picture is on the canvas, as the median of several
// loads; the same on a phone-like CPU (4x slower) and link (1.6 Mbit/s, 150 ms); the game's first
// picture on a second visit, served by the page's worker from its own storage; and the time the
// game's frame takes in the browser's animation callback while the board waits for a tap (the
// drawing itself is the GPU's, here a software one). Usage: node measure.cjs PAGE_DIR [RUNS]
'use strict';
const { chromium } = require('playwright-core');
const { serve } = require('./serve.cjs');

const pageDir = process.argv[2];
const runs = Number(process.argv[3] || 5);
const phone = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const median = (xs) => xs.slice().sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// A visit in a fresh context, or a second visit (the page's worker and storage kept from a first).
async function load(browser, url, slow, second = false) {
  const context = await browser.newContext(phone);
  let page = await context.newPage();
  if (second) {
    await page.goto(url);
    await page.waitForFunction(() => window.vorlans && window.vorlans.firstFrameAt > 0, null, { timeout: 60000 });
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      for (;;) {
        const names = await caches.keys();
        if (names.length === 1 && (await (await caches.open(names[0])).keys()).length >= 9) return;
        await new Promise((r) => setTimeout(r, 50));
      }
    });
    await page.close();
    page = await context.newPage();
  }
  const cdp = await context.newCDPSession(page);
  if (slow) {
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', {
      offline: false, latency: 150, downloadThroughput: (1.6 * 1024 * 1024) / 8, uploadThroughput: (750 * 1024) / 8,
    });
  }
  await page.goto(url);
  await page.waitForFunction(() => window.vorlans && window.vorlans.firstFrameAt > 0, null, { timeout: 60000 });
  const result = await page.evaluate(() => {
    const paint = performance.getEntriesByName('first-contentful-paint')[0];
    const entries = performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'));
    return {
      firstPaintMs: paint ? paint.startTime : 0,
      firstFrameMs: window.vorlans.firstFrameAt,
      bytes: entries.reduce((sum, e) => sum + e.encodedBodySize, 0),
      marks: Object.fromEntries(performance.getEntriesByType('mark').map((m) => [m.name, Math.round(m.startTime)])),
      fetched: Object.fromEntries(performance.getEntriesByType('resource').map((e) => [e.name.split('/').pop(), Math.round(e.responseEnd)])),
      sizes: Object.fromEntries(entries.map((e) => [e.name.split('/').pop() || 'index.html', e.encodedBodySize])),
    };
  });
  // With the catalogs the page fetches once it shows: everything a first visit downloads.
  await page.waitForFunction(() => {
    const names = performance.getEntriesByType('resource').map((e) => new URL(e.name).pathname);
    return window.Module.languages.every((code) => names.some((n) => n.endsWith('/lang/' + code + '.json')));
  }, null, { timeout: 60000 });
  result.allBytes = await page.evaluate(() =>
    performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'))
      .reduce((sum, e) => sum + e.encodedBodySize, 0));
  return { result, context };
}

async function frameTimes(browser, url) {
  const context = await browser.newContext(phone);
  // Times each animation callback: the game's whole frame (input, step, drawing commands).
  await context.addInitScript(() => {
    const raf = window.requestAnimationFrame.bind(window);
    window.frameTimes = [];
    window.requestAnimationFrame = (callback) =>
      raf((t) => {
        const start = performance.now();
        callback(t);
        window.frameTimes.push(performance.now() - start);
      });
  });
  const page = await context.newPage();
  await page.goto(url + '?scene=TestBoard');
  await page.waitForFunction(() => window.vorlans && window.vorlans.firstFrameAt > 0);
  await page.touchscreen.tap(422, 195);
  await page.waitForTimeout(1000);
  await page.evaluate(() => (window.frameTimes = []));
  await page.waitForTimeout(3000);
  const times = await page.evaluate(() => window.frameTimes.slice().sort((a, b) => a - b));
  await context.close();
  return {
    framesPerSecond: Math.round(times.length / 3),
    frameMsMedian: Number(median(times).toFixed(2)),
    frameMsP90: Number(times[Math.floor(times.length * 0.9)].toFixed(2)),
  };
}

async function main() {
  const { server, url } = await new Promise((resolve) => serve(pageDir, 0, (server, url) => resolve({ server, url })));
  const browser = await chromium.launch({ executablePath: process.env.VORLANS_CHROMIUM || '/usr/bin/chromium' });
  try {
    const report = {};
    for (const slow of [false, true]) {
      const paints = [], frames = [];
      let last = null;
      let bytes = 0, allBytes = 0;
      for (let i = 0; i < runs; i++) {
        const { result, context } = await load(browser, url, slow);
        paints.push(result.firstPaintMs);
        frames.push(result.firstFrameMs);
        bytes = result.bytes;
        allBytes = result.allBytes;
        last = { marks: result.marks, fetched: result.fetched, sizes: result.sizes };
        await context.close();
      }
      report[slow ? 'phoneLike' : 'localhost'] = {
        downloadBytes: bytes, downloadAllBytes: allBytes, firstPaintMs: Math.round(median(paints)), firstFrameMs: Math.round(median(frames)),
        firstFrameMsRange: [Math.round(Math.min(...frames)), Math.round(Math.max(...frames))],
        lastLoad: last,
      };
    }
    // The second visit, started from the page's own storage by its service worker.
    for (const slow of [false, true]) {
      const frames = [];
      for (let i = 0; i < runs; i++) {
        const { result, context } = await load(browser, url, slow, true);
        frames.push(result.firstFrameMs);
        await context.close();
      }
      report[slow ? 'phoneLikeSecondVisit' : 'localhostSecondVisit'] = {
        firstFrameMs: Math.round(median(frames)),
        firstFrameMsRange: [Math.round(Math.min(...frames)), Math.round(Math.max(...frames))],
      };
    }
    report.boardFrames = await frameTimes(browser, url);
    console.log(JSON.stringify(report, null, 2));
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
