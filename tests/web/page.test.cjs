// The browser game on emulated phones (journeys of steps, below): the built page is served on localhost and opened in
// headless Chromium; a tap starts it, taps play a move on the board, the phone's back is the
// game's back, gestures stay in the game, the run is saved, and after a reload it is still there;
// a second phone is held upright first, turned, and starts the campaign.
// Usage: node page.test.cjs PAGE_DIR [SHOTS_DIR]
// (playwright-core on NODE_PATH; VORLANS_CHROMIUM names the browser, /usr/bin/chromium by default).
'use strict';
const assert = require('assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { chromium } = require('playwright-core');
const { serve } = require('./serve.cjs');
const { decodePng } = require('./png.cjs');

const pageDir = process.argv[2];
const shotsDir = process.argv[3] || path.join(pageDir, '..', 'shots');
const phone = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
// A phone of another shape, at a device scale that is not a whole number, held upright at first.
const upright = { viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };
// Everything the page downloads, the catalogs and the rest of the data fetched once it shows
// included, brotli as served: no more than today (the goal is 300 KB; the page is about 328 KB).
const kMaxDownload = 340 * 1000;
// The title screen's way to a map: a new adventure, once its generated map is in the game's data;
// until then the page is opened on the test board.
const kMapScene = 'RandLevel';
const kMapByMenus = fs.existsSync(path.join(__dirname, '..', '..', 'data', 'scenes', kMapScene + '.scene.json'));
const kWayToAMap = ['New Adventure'];

const steps = [];
async function step(name, body) {
  process.stdout.write(`- ${name} ... `);
  const began = Date.now();
  try {
    const result = await body();
    console.log(`ok (${((Date.now() - began) / 1000).toFixed(1)} s)`);
    steps.push(name);
    return result;
  } catch (e) {
    console.log('FAILED');
    throw e;
  }
}

async function until(what, test, timeoutMs = 15000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

const probe = (page) => page.evaluate(() => window.vorlans.probe());

// Every button on show at least a finger's 44 x 44 CSS pixels, every text at least 12 CSS pixels
// tall, as the page really shows them.
async function expectFingerSized(page, where) {
  const shown = await page.evaluate(() => window.vorlans.interfaceOnShow());
  assert.ok(shown && shown.length > 0, `nothing on show on ${where}`);
  const small = shown.filter((e) => (e.button && (e.box[2] < 44 - 0.01 || e.box[3] < 44 - 0.01)) ||
                                    (e.text !== null && e.text < 12 - 0.01));
  assert.deepStrictEqual(small, [], `too small on ${where}`);
  process.stdout.write(`(${where}: ${shown.filter((e) => e.button).length} buttons, ${shown.filter((e) => e.text !== null).length} texts) `);
}

async function open(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.vorlans && window.vorlans.firstFrameAt > 0, null, { timeout: 30000 });
  return page.evaluate(() => {
    const paint = performance.getEntriesByName('first-contentful-paint')[0];
    // Bytes as they came over the wire, compressed, of the page and everything it fetched.
    const entries = performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'));
    const bytes = entries.reduce((sum, e) => sum + e.encodedBodySize, 0);
    return { firstPaintMs: paint ? paint.startTime : null, firstFrameMs: window.vorlans.firstFrameAt, bytes };
  });
}

// The bytes the page has downloaded, compressed as they came; 0 while `allCatalogs` is asked for
// and a catalog of the game's languages has yet to come.
function downloaded(page, allCatalogs) {
  return page.evaluate((allCatalogs) => {
    const entries = performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'));
    const come = (code) => entries.some((e) => new URL(e.name).pathname.endsWith('/lang/' + code + '.json'));
    if (allCatalogs && !window.Module.languages.every(come)) return 0;
    return entries.reduce((sum, e) => sum + e.encodedBodySize, 0);
  }, allCatalogs);
}

async function tapCss(page, point) {
  const box = await page.locator('#canvas').boundingBox();
  await page.touchscreen.tap(box.x + point[0], box.y + point[1]);
}


async function screenshot(page, name) {
  fs.mkdirSync(shotsDir, { recursive: true });
  const file = path.join(shotsDir, name);
  const png = await page.screenshot({ path: file });
  return decodePng(png);
}

async function tapToStart(page) {
  // The title shows before the rest of the game is in; the page takes a tap once it is.
  await until('the page to take a tap', () => page.evaluate(() => window.vorlans.ready));
  const size = page.viewportSize();
  await page.touchscreen.tap(size.width / 2, size.height / 2);
  await until('the start screen to go', () =>
    page.evaluate(() => document.getElementById('start').classList.contains('hidden')));
}

// Every board cell lies on the canvas and shows something other than the background around the
// board, at its centre or at points around it (a figure's dark boots may stand on the centre).
async function expectBoardDrawn(page, shotName) {
  const shot = await screenshot(page, shotName);
  const box = await page.locator('#canvas').boundingBox();
  const ratio = await page.evaluate(() => devicePixelRatio);
  const background = shot.pixel(Math.round((box.x + 2) * ratio), Math.round((box.y + 2) * ratio));
  const bare = [];
  const off = [];
  const around = [[0, 0], [0.25, 0], [-0.25, 0], [0, 0.25], [0, -0.25]];
  const points = await page.evaluate((around) => {
    const all = [];
    for (let bx = 0; bx < 7; bx++)
      for (let by = 0; by < 7; by++) all.push(around.map(([dx, dy]) => window.vorlans.cellPoint(bx + dx, by + dy)));
    return all;
  }, around);
  for (let bx = 0; bx < 7; bx++) {
    for (let by = 0; by < 7; by++) {
      let shown = false;
      for (let k = 0; k < around.length; k++) {
        const [dx, dy] = around[k];
        const at = points[bx * 7 + by][k];
        if (at[0] < 0 || at[1] < 0 || at[0] >= box.width || at[1] >= box.height) {
          off.push([bx + dx, by + dy]);
          continue;
        }
        const pixel = shot.pixel(Math.round((box.x + at[0]) * ratio), Math.round((box.y + at[1]) * ratio));
        shown = shown || pixel.some((v, k) => Math.abs(v - background[k]) >= 8);
      }
      if (!shown) bare.push([bx, by]);
    }
  }
  assert.deepStrictEqual(off, [], 'points of the board off the canvas');
  assert.deepStrictEqual(bare, [], 'cells showing only the background');
}

// The canvas holds one pixel per device pixel of its box, so the browser scales nothing.
async function expectRealPixels(page) {
  const sizes = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return {
      canvas: [c.width, c.height],
      device: [Math.round(r.width * devicePixelRatio), Math.round(r.height * devicePixelRatio)],
      turn: getComputedStyle(document.getElementById('turn')).display,
    };
  });
  assert.deepStrictEqual(sizes.canvas, sizes.device, 'canvas pixels against device pixels');
  return sizes;
}

const turnShown = (page) => page.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none');

// The phone's back button or gesture, as the browser sees it: a step back in its history.
async function pressBack(page) {
  await page.goBack({ waitUntil: 'commit', timeout: 5000 }).catch(() => null);
}
const menuShown = (page) => page.evaluate(() => window.vorlans.buttonPoint('Resume') !== null);

// Raw touch points through the browser's input pipeline, as a phone's screen sends them.
async function touches(cdp, tracks, holdMs = 0) {
  const at = (k) => tracks.map((t, id) => ({ x: t[0][0] + (t[1][0] - t[0][0]) * k, y: t[0][1] + (t[1][1] - t[0][1]) * k, id }));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: at(0) });
  if (holdMs) await new Promise((r) => setTimeout(r, holdMs));
  for (let i = 1; i <= 10; i++) await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: at(i / 10) });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

// Presses the given cell, or else a free lit one, and waits for a soldier to walk there.
async function playAMove(page, press, cell = null) {
  const before = await probe(page);
  const target = cell
    ? before.highlights.find((h) => String(h.cell) === String(cell))
    : before.highlights.find((h) => !before.pieces.some((p) => String(p.cell) === String(h.cell)));
  assert.ok(target, 'no free lit cell: ' + JSON.stringify(before.highlights));
  const at = await page.evaluate(([x, y]) => window.vorlans.cellPoint(x, y), target.cell);
  const box = await page.locator('#canvas').boundingBox();
  await press([box.x + at[0], box.y + at[1]]);
  await until('a soldier to stand on the chosen cell', async () =>
    (await probe(page)).pieces.some((p) => p.tag === 'PlayerUnit' && String(p.cell) === String(target.cell)));
}

// The soldiers on the board, each by name and cell, in a fixed order.
const soldiersOf = (state) =>
  state.pieces.filter((p) => p.tag === 'PlayerUnit').map((p) => p.name + '@' + p.cell).sort();

// Taps through the menus until a board waits for the player's choice.
async function reachMap(page, way = kWayToAMap) {
  for (let i = 0; i < 100; i++) {
    const state = await probe(page);
    if (state.dialogue) {
      await tapCss(page, [20, 20]); // reads the next line
      await page.waitForTimeout(150);
      continue;
    }
    if (state.pieces.some((p) => p.tag === 'PlayerUnit') && state.highlights.length > 0) return state;
    for (const text of way) {
      const at = await page.evaluate((t) => window.vorlans.buttonPoint(t), text);
      if (at) {
        await tapCss(page, at);
        break;
      }
    }
    await page.waitForTimeout(500);
  }
  throw new Error('no map came up: ' + JSON.stringify(await probe(page)));
}

// The journeys: each opens its own browser context (a phone, a desktop) and plays its steps in
// order; a step is a named function of the journey's state `t` (browser, url, context, page and
// whatever earlier steps kept on it). A new check is a new step in the journey it belongs to, or
// a new journey. VORLANS_WEB_ONLY=word runs only the journeys whose name holds the word.
const journeys = [];
const journey = (name, device, ...list) => journeys.push({ name, device, steps: list });
const check = (name, body) => ({ name, body });

journey('a phone lying sideways', phone,
  check('the page opens and the game draws its first screen', async (t) => {
    t.times = await open(t.page, t.url);
  }),

  check('it fills the phone lying sideways, in real pixels, and asks for nothing to be turned', async ({ page }) => {
    const canvas = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { width: c.width, height: c.height, turn: getComputedStyle(document.getElementById('turn')).display };
    });
    assert.deepStrictEqual(canvas, { width: 844 * 3, height: 390 * 3, turn: 'none' });
  }),

  check(`everything it downloads, every catalog too, weighs under ${kMaxDownload / 1000} KB compressed`, async ({ page }) => {
    const bytes = await until('every catalog to come', () => downloaded(page, true));
    assert.ok(bytes < kMaxDownload, `downloaded ${bytes} bytes`);
  }),

  check('a phone can put it on its home screen: the manifest and its icons load', async ({ page }) => {
    const home = await page.evaluate(async () => {
      const manifestUrl = new URL(document.querySelector('link[rel=manifest]').href, location.href);
      const manifest = await (await fetch(manifestUrl)).json();
      const icons = await Promise.all(
        manifest.icons.map(async (icon) => (await fetch(new URL(icon.src, manifestUrl))).ok)
      );
      return { display: manifest.display, orientation: manifest.orientation, icons };
    });
    assert.strictEqual(home.display, 'fullscreen');
    assert.strictEqual(home.orientation, 'landscape');
    assert.ok(home.icons.length > 0 && home.icons.every(Boolean), 'icons: ' + home.icons);
  }),

  check('a tap starts it, with sound, on the title screen', async ({ page }) => {
    await screenshot(page, 'web-start.png');
    await tapToStart(page);
    const audio = await until('the sound to start', () =>
      page.evaluate(() => window.vorlans.audio.context && window.vorlans.audio.context.state === 'running'));
    assert.ok(audio);
    assert.strictEqual((await probe(page)).scene, 'TitleScreen');
    await until('the title music to sound', () =>
      page.evaluate(() => Object.values(window.vorlans.audio.voices).some((v) => v.loop && v.node)));
    await page.waitForTimeout(300);
    await screenshot(page, 'web-title.png');
    await expectFingerSized(page, 'the title screen');
    // The music is handed over in pieces a little ahead of what is heard, never whole.
    await page.waitForTimeout(2500);
    const held = await page.evaluate(() => {
      const a = window.vorlans.audio;
      const music = Object.values(a.voices).find((v) => v.loop && v.streamed);
      return { bytes: a.bytes(), queued: music ? music.next - a.context.currentTime : -1, pieces: music ? music.nodes.length : 0 };
    });
    assert.ok(held.queued > 0 && held.queued < 3, 'the title music queued ' + held.queued + ' s ahead');
    assert.ok(held.pieces > 0 && held.bytes < 8 * 1024 * 1024, JSON.stringify(held));
  }),

  check(kMapByMenus ? 'taps lead to a map' : 'the test board opens', async (t) => {
    if (!kMapByMenus) {
      console.log(`(no ${kMapScene} scene yet: opening the test board) `);
      await open(t.page, t.url + '?scene=TestBoard');
      await tapToStart(t.page);
    }
    t.atMap = await reachMap(t.page);
  }),

  check('the board is drawn: every cell shows something other than the background', async ({ page, atMap }) => {
    await page.waitForTimeout(300);
    await expectBoardDrawn(page, 'web-board.png');
    assert.ok(atMap.quads >= 49, `only ${atMap.quads} pictures drawn`);
    await expectFingerSized(page, 'the board');
  }),

  check('a tap on a lit cell plays the move', async ({ page }) => {
    await playAMove(page, (at) => page.touchscreen.tap(at[0], at[1]));
    await screenshot(page, 'web-move.png');
  }),

  check("the phone's back opens the map's menu and closes it again, and the page stays", async ({ page }) => {
    const before = page.url();
    assert.strictEqual(await menuShown(page), false);
    await pressBack(page);
    await until('the menu', () => menuShown(page));
    await expectFingerSized(page, "the map's menu");
    await pressBack(page);
    await until('the menu to close', async () => !(await menuShown(page)));
    assert.strictEqual(page.url(), before);
    assert.notStrictEqual(await page.evaluate(() => window.vorlans.game), 0);
  }),

  check('pinching, swiping and long-pressing the board neither zoom, scroll, select nor open a menu', async ({ page, context }) => {
    const cdp = await context.newCDPSession(page);
    const box = await page.locator('#canvas').boundingBox();
    const [x, y] = [box.x + box.width / 2, box.y + box.height / 2];
    await touches(cdp, [[[x - 20, y], [x - 250, y]], [[x + 20, y], [x + 250, y]]]);
    await touches(cdp, [[[x, y + 120], [x, y - 120]]]);
    await touches(cdp, [[[x, y], [x, y]]], 900);
    const after = await page.evaluate(() => ({
      zoom: visualViewport.scale,
      scrolled: [scrollX, scrollY, document.scrollingElement.scrollTop],
      selected: getSelection().toString(),
      menuRefused: !document.getElementById('canvas').dispatchEvent(new MouseEvent('contextmenu', { bubbles: true, cancelable: true })),
    }));
    assert.deepStrictEqual(after, { zoom: 1, scrolled: [0, 0, 0], selected: '', menuRefused: true });
    await cdp.detach();
  }),

  check('the picture comes back after the browser takes the GPU away and returns it', async ({ page }) => {
    const drawn = (await probe(page)).drawn;
    await page.evaluate(() => {
      window.loseContext = document.getElementById('canvas').getContext('webgl').getExtension('WEBGL_lose_context');
      window.loseContext.loseContext();
    });
    await page.waitForTimeout(200);
    await page.evaluate(() => window.loseContext.restoreContext());
    await until('a new picture', async () => (await probe(page)).drawn > drawn);
    await page.waitForTimeout(200);
    await expectBoardDrawn(page, 'web-restored.png');
  }),

  check(kMapByMenus ? 'the map began by saving the run to IndexedDB' : 'the run is saved to IndexedDB', async (t) => {
    const { page } = t;
    if (kMapByMenus) {
      await until('the game to save the new run', async () => {
        const state = await probe(page);
        return state.saved && state.saved.GameType === 1;
      });
    } else {
      const flushes = await page.evaluate(() => window.vorlans.flushes);
      assert.deepStrictEqual(await page.evaluate(() => window.vorlans.save()), { ok: true });
      await until('the save to start for IndexedDB', () => page.evaluate((n) => window.vorlans.flushes > n || window.vorlans.flushing, flushes));
    }
    await until('the save to reach IndexedDB', () =>
      page.evaluate(() => window.vorlans.flushes > 0 && !window.vorlans.flushing));
    t.saved = (await probe(page)).saved;
  }),

  ...(kMapByMenus ? [check('the move made on the map is kept in IndexedDB too, with the map in play', async (t) => {
    await until('the map in play to reach IndexedDB', () => t.page.evaluate(() => !window.vorlans.flushing));
    t.soldiers = soldiersOf(await probe(t.page));
    assert.ok(t.soldiers.length > 0);
  })] : []),

  check('after a reload the run is still there, and the title screen offers to continue it', async ({ page, url, saved }) => {
    await open(page, url);
    await tapToStart(page);
    const state = await probe(page);
    assert.deepStrictEqual(state.saved, saved);
    await until('the Continue button', () => page.evaluate(() => window.vorlans.buttonPoint('Continue')));
    await page.waitForTimeout(1000); // the title screen fades in
    await screenshot(page, 'web-continue.png');
  }),

  ...(kMapByMenus ? [check('Continue takes the run back to its map', async ({ page }) => {
    await tapCss(page, await page.evaluate(() => window.vorlans.buttonPoint('Continue')));
    const state = await reachMap(page, []);
    assert.strictEqual(state.scene, kMapScene);
    await expectBoardDrawn(page, 'web-continued.png');
  }),

  check('the map comes back as it was left, the move made; Take back puts the soldier back', async ({ page, soldiers, atMap }) => {
    const back = await probe(page);
    assert.deepStrictEqual(soldiersOf(back), soldiers);
    const at = await page.evaluate(() => window.vorlans.buttonPoint('Take back'));
    if (at) await tapCss(page, at);
    else await page.keyboard.press('z');
    await until('the soldiers to stand where the map began', async () =>
      JSON.stringify(soldiersOf(await probe(page))) === JSON.stringify(soldiersOf(atMap)));
  })] : []),

  check('turned upright the page asks to turn the phone; turned back, the board is laid out again', async ({ page }) => {
    await page.setViewportSize({ width: 390, height: 844 });
    await until('the turn message', () => turnShown(page));
    await screenshot(page, 'web-upright.png');
    await page.setViewportSize(phone.viewport);
    await until('the turn message to go', async () => !(await turnShown(page)));
    await until('the canvas to be laid out again', async () => (await probe(page)).screen[0] > 1280);
    await expectRealPixels(page);
    await page.waitForTimeout(300);
    await expectBoardDrawn(page, 'web-turned-back.png');
  }),
);

const soundRunning = (p) => p.evaluate(() => !!window.vorlans.audio.context && window.vorlans.audio.context.state === 'running');

journey('a phone held upright at first', upright,
  check('a phone held upright at first shows the turn message over the game in real pixels, silent', async ({ page, url }) => {
    await page.goto(url + 'elsewhere.html'); // a page to go back to
    await open(page, url);
    assert.ok(await turnShown(page));
    const sizes = await expectRealPixels(page);
    assert.ok(sizes.canvas[1] > sizes.canvas[0], 'an upright canvas: ' + sizes.canvas);
    assert.strictEqual(await soundRunning(page), false);
  }),

  check('turned sideways it fills the screen in real pixels, and the first touch starts the sound', async ({ page }) => {
    await page.setViewportSize({ width: upright.viewport.height, height: upright.viewport.width });
    await until('the turn message to go', async () => !(await turnShown(page)));
    await until('the canvas to be laid out again', async () => (await probe(page)).screen[0] > 1280);
    await expectRealPixels(page);
    assert.strictEqual(await soundRunning(page), false);
    await tapToStart(page);
    await until('the sound to start', () => soundRunning(page));
  }),

  check("on the title screen with nothing open, the phone's back leaves the game", async ({ page }) => {
    await pressBack(page);
    await until('the page before', () => page.url().endsWith('elsewhere.html'));
  }),

  check('taps start a campaign; a page reloaded while its first save is on its way keeps the run', async ({ page, url }) => {
    await open(page, url);
    await tapToStart(page);
    // The reload comes the moment the game hands its save to IndexedDB, before that can finish.
    await page.evaluate(() => {
      const flush = window.vorlans.flush;
      window.beforeReload = true;
      window.vorlans.flush = () => {
        flush();
        window.vorlans.flush = flush;
        location.reload();
      };
    });
    await until('the campaign to start and save', async () => {
      const at = await page.evaluate(() => window.beforeReload && window.vorlans.buttonPoint('New Campaign')).catch(() => null);
      if (at) await tapCss(page, at).catch(() => {});
      await page.waitForTimeout(300);
      return page.evaluate(() => !window.beforeReload).catch(() => false);
    }, 30000);
    await page.waitForFunction(() => window.vorlans && window.vorlans.firstFrameAt > 0, null, { timeout: 30000 });
    await tapToStart(page);
    const state = await probe(page);
    assert.ok(state.saved && state.saved.GameType === 0, 'the campaign run after the reload: ' + JSON.stringify(state.saved));
    await until('the Continue button', () => page.evaluate(() => window.vorlans.buttonPoint('Continue')));
  }),

  check('a journal that cannot be read is passed over, and the run kept in IndexedDB stays', async ({ page }) => {
    const saved = (await probe(page)).saved;
    await page.evaluate(() => localStorage.setItem('vorlans-save-journal', '{"n": 7, "files": '));
    await open(page, page.url());
    await tapToStart(page);
    assert.deepStrictEqual((await probe(page)).saved, saved);
    await until('the Continue button', () => page.evaluate(() => window.vorlans.buttonPoint('Continue')));
  }),

  check('Continue opens the tutorial; its lines are read and its move played by taps', async ({ page }) => {
    await page.waitForTimeout(1000); // the title screen fades in
    await tapCss(page, await page.evaluate(() => window.vorlans.buttonPoint('Continue')));
    // While a line types itself out, the speaker's name plate keeps showing the name.
    const speaker = await until('the first line', async () => {
      const state = await probe(page);
      return state.dialogue && state.speaker && (await page.evaluate((t) => window.vorlans.textBox(t), state.speaker));
    });
    const plate = async (name) => {
      const shot = await screenshot(page, name);
      const box = await page.locator('#canvas').boundingBox();
      const ratio = upright.deviceScaleFactor;
      const pixels = [];
      for (let y = speaker[1]; y < speaker[1] + speaker[3]; y += 2)
        for (let x = speaker[0]; x < speaker[0] + speaker[2]; x += 2)
          pixels.push(shot.pixel(Math.round((box.x + x) * ratio), Math.round((box.y + y) * ratio)).join());
      return pixels;
    };
    const early = await plate('web-line-early.png');
    await page.waitForTimeout(400);
    assert.ok((await probe(page)).dialogue, 'the line is still typing');
    assert.ok(early.join('|') === (await plate('web-line-later.png')).join('|'), 'the name plate changed while the line typed');
    const state = await reachMap(page, []);
    assert.strictEqual(state.scene, 'Tutorial1');
    await expectBoardDrawn(page, 'web-tutorial.png');
    // The tutorial prescribes its moves: the first of its winning line.
    const line = fs.readFileSync(path.join(__dirname, '..', '..', 'tools', 'campaign', 'lines', 'Tutorial1.sim'), 'utf8');
    const first = /^play (\d) (\d)$/m.exec(line).slice(1).map(Number);
    await playAMove(page, (at) => page.touchscreen.tap(at[0], at[1]), first);
  }),
);

// The page served from a copy of its folder that a step may change, as a host publishes a new
// build; the paths it was asked for are kept in order.
async function ownCopy(t) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vorlans-page-'));
  fs.cpSync(pageDir, dir, { recursive: true });
  const asked = [];
  const { server, url } = await new Promise((resolve) =>
    serve(dir, 0, (server, url) => resolve({ server, url }), (name) => asked.push(name)));
  t.copy = { dir, asked, server };
  t.url = url;
}
// The build of the worker serving the page, as it says itself.
const workerBuild = (page) => page.evaluate(() => new Promise((resolve) => {
  navigator.serviceWorker.addEventListener('message', (e) => resolve(e.data.build), { once: true });
  navigator.serviceWorker.ready.then(() => navigator.serviceWorker.controller.postMessage('build'));
}));
const pageCaches = (page) => page.evaluate(async () => {
  const all = {};
  for (const name of await caches.keys())
    all[name] = (await (await caches.open(name)).keys()).map((r) => new URL(r.url).pathname.split('/').pop()).sort();
  return all;
});
// A new build on the host: a changed start page, and the worker listing it.
function publish(dir, { page = true, worker = true }) {
  const index = path.join(dir, 'index.html');
  if (page) {
    fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<title>', '<meta name="vorlans-test-build" content="2">\n<title>'));
    for (const suffix of ['.br', '.gz']) fs.rmSync(index + suffix, { force: true });
  }
  if (worker) {
    const staging = fs.mkdtempSync(path.join(os.tmpdir(), 'vorlans-worker-'));
    fs.cpSync(dir, staging, { recursive: true });
    if (!page) fs.writeFileSync(path.join(staging, 'index.html'),
      fs.readFileSync(index, 'utf8').replace('<title>', '<meta name="vorlans-test-build" content="2">\n<title>'));
    execFileSync('python3', [path.join(__dirname, '..', '..', 'src', 'platform', 'web', 'make_worker.py'), staging,
      path.join(__dirname, '..', '..', 'src', 'platform', 'web', 'page', 'sw.js')]);
    fs.copyFileSync(path.join(staging, 'sw.js'), path.join(dir, 'sw.js'));
    for (const suffix of ['.br', '.gz']) fs.rmSync(path.join(dir, 'sw.js' + suffix), { force: true });
    fs.rmSync(staging, { recursive: true, force: true });
  }
}
// Waits, with no page of the game open, until no worker waits to take over: the browser lets a
// waiting worker in once the last page of the old build has gone, which a loaded machine may
// take a moment to notice.
async function untilNoWorkerWaits(context) {
  const blank = await context.newPage();
  const cdp = await context.newCDPSession(blank);
  const versions = new Map();
  cdp.on('ServiceWorker.workerVersionUpdated', (e) => e.versions.forEach((v) => versions.set(v.versionId, v)));
  await cdp.send('ServiceWorker.enable');
  await until('the waiting worker to take over', async () => {
    const all = [...versions.values()];
    return all.some((v) => v.status === 'activated') && !all.some((v) => v.status === 'installed');
  });
  await blank.close();
}
const newBuildShown = (page) => page.evaluate(() => !!document.querySelector('meta[name=vorlans-test-build]'));
// Asks the browser to look for a new worker now, and says how its install ended.
const lookForUpdate = (page) => page.evaluate(async () => {
  const registration = await navigator.serviceWorker.getRegistration();
  await registration.update().catch(() => {});
  const worker = registration.installing;
  if (!worker) return registration.waiting ? 'installed' : 'none';
  await new Promise((resolve) => {
    const done = () => (worker.state === 'installed' || worker.state === 'redundant') && resolve();
    worker.addEventListener('statechange', done);
    done();
  });
  return worker.state;
});

journey('offline and installed', phone,
  check('the first visit keeps every file of the page for the next, in a cache of its build', async (t) => {
    await ownCopy(t);
    await open(t.page, t.url);
    const kept = await until('the cache to hold the page', async () => {
      const all = Object.entries(await pageCaches(t.page));
      return all.length === 1 && all[0][1].length === 12 && all[0];
    });
    // The catalogs (lang/de.json, lang/es.json) too: a language switched to offline still shows.
    assert.deepStrictEqual(kept[1], ['de.json', 'es.json', 'icon-128.png', 'icon-256.png', 'icon-64.png', 'icon.svg',
      'index.html', 'manifest.webmanifest', 'vorlans-later.pack', 'vorlans.data', 'vorlans.js', 'vorlans.wasm']);
    t.build = kept[0].replace(/^vorlans-/, '');
    await tapToStart(t.page);
    await reachMap(t.page); // a new run, saved as its map begins
    await until('the run to reach IndexedDB', async () => {
      const state = await probe(t.page);
      return state.saved && (await t.page.evaluate(() => window.vorlans.flushes > 0 && !window.vorlans.flushing));
    });
    t.saved = (await probe(t.page)).saved;
  }),

  check("a second visit starts from the phone's storage, asking the network for nothing but news of the worker", async (t) => {
    t.copy.asked.length = 0;
    await open(t.page, t.url);
    assert.strictEqual(await workerBuild(t.page), t.build, 'the page is not served by its worker');
    assert.deepStrictEqual(t.copy.asked.filter((name) => name !== '/sw.js'), []);
  }),

  check('with the network cut, the page starts, continues the saved run and saves it again', async (t) => {
    await t.context.setOffline(true);
    await open(t.page, t.url);
    await tapToStart(t.page);
    assert.deepStrictEqual((await probe(t.page)).saved, t.saved);
    await t.page.waitForTimeout(1000); // the title screen fades in
    await tapCss(t.page, await until('the Continue button', () => t.page.evaluate(() => window.vorlans.buttonPoint('Continue'))));
    const state = await reachMap(t.page, []);
    assert.strictEqual(state.scene, kMapScene);
    const flushes = await t.page.evaluate(() => window.vorlans.flushes);
    await playAMove(t.page, (at) => t.page.touchscreen.tap(at[0], at[1]));
    assert.deepStrictEqual(await t.page.evaluate(() => window.vorlans.save()), { ok: true });
    await until('the save to reach IndexedDB', () =>
      t.page.evaluate((n) => window.vorlans.flushes > n && !window.vorlans.flushing, flushes));
    await open(t.page, t.url);
    await tapToStart(t.page);
    assert.deepStrictEqual((await probe(t.page)).saved, t.saved);
    await t.context.setOffline(false);
  }),

  check('a worker whose files the host does not hold yet is refused, and the old build plays on', async (t) => {
    publish(t.copy.dir, { page: false });
    await open(t.page, t.url);
    assert.strictEqual(await lookForUpdate(t.page), 'redundant');
    await t.page.close();
    t.page = await t.context.newPage();
    await open(t.page, t.url);
    assert.strictEqual(await newBuildShown(t.page), false);
    assert.strictEqual(await workerBuild(t.page), t.build);
  }),

  check('an updated build is fetched in the background and takes over at the next start, alone', async (t) => {
    publish(t.copy.dir, {});
    await open(t.page, t.url);
    assert.strictEqual(await lookForUpdate(t.page), 'installed');
    assert.strictEqual(await newBuildShown(t.page), false, 'the running page kept its build');
    await t.page.close();
    await untilNoWorkerWaits(t.context);
    t.page = await t.context.newPage();
    await open(t.page, t.url);
    assert.strictEqual(await newBuildShown(t.page), true, 'the next start shows the new build');
    const build = await workerBuild(t.page);
    assert.notStrictEqual(build, t.build);
    await until('the old build to go', async () => JSON.stringify(Object.keys(await pageCaches(t.page))) === JSON.stringify(['vorlans-' + build]));
    await tapToStart(t.page);
    assert.deepStrictEqual((await probe(t.page)).saved, t.saved);
    t.copy.server.close();
  }),
);

journey('a phone set to German', { ...phone, locale: 'de-DE' },
  check('the page and the game speak German from the first screen', async ({ page, url }) => {
    await open(page, url);
    assert.strictEqual(await page.evaluate(() => document.getElementById('status').textContent), 'Tippen zum Starten');
    assert.strictEqual((await probe(page)).language, 'de');
    await tapToStart(page);
    assert.ok(await page.evaluate(() => window.vorlans.buttonPoint('New Adventure')), 'no New Adventure button');
  }),
);

journey('a desktop browser', { viewport: { width: 1280, height: 720 } },
  check('on a desktop browser the mouse plays too', async ({ page, url }) => {
    await open(page, url + '?scene=TestBoard');
    await page.mouse.click(640, 360);
    await until('the start screen to go', () =>
      page.evaluate(() => document.getElementById('start').classList.contains('hidden')));
    await reachMap(page);
    await playAMove(page, (at) => page.mouse.click(at[0], at[1]));
  }),
);

// Keys and a pad alone, no pointer anywhere: Enter (or a pad's first press) starts the page; on
// the test board the first key shows the cursor on the soldier, C (or the right shoulder) jumps it
// to the next lit tile and Enter (or A) takes it.
// The emulated pad: navigator.getGamepads answers one pad in the standard layout, whose buttons
// the test presses and lets go through window.testPad.
const kEmulatedPad = () => {
  const pad = {
    id: 'test pad', index: 0, connected: true, mapping: 'standard', timestamp: 0,
    buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
    axes: [0, 0, 0, 0],
  };
  window.testPad = {
    press: (i) => { pad.buttons[i] = { pressed: true, touched: true, value: 1 }; pad.timestamp++; },
    release: (i) => { pad.buttons[i] = { pressed: false, touched: false, value: 0 }; pad.timestamp++; },
    plugIn: () => window.dispatchEvent(new Event('gamepadconnected')),
  };
  navigator.getGamepads = () => [pad];
};
// A press held over a few frames, as a finger on a button is.
async function padPress(page, button) {
  await page.evaluate((b) => window.testPad.press(b), button);
  await page.waitForTimeout(120);
  await page.evaluate((b) => window.testPad.release(b), button);
  await page.waitForTimeout(120);
}
// The soldiers' cells and the tiles on offer: a taken turn changes them.
const turnState = async (page) => {
  const s = await probe(page);
  return JSON.stringify([s.pieces.filter((p) => p.tag === 'PlayerUnit').map((p) => p.cell), s.highlights]);
};
async function playByKeys(page, press) {
  await until('a turn on offer', async () => (await probe(page)).highlights.length > 0);
  const before = await turnState(page);
  await press('show');
  await press('jump');
  await press('take');
  await until('the turn to be taken', async () => (await turnState(page)) !== before);
}

journey('keys and a pad, no pointer', { viewport: { width: 1280, height: 720 } },
  check('the keyboard alone starts the page and plays a map\'s first turns', async ({ page, url }) => {
    await open(page, url + '?scene=TestBoard');
    await page.keyboard.press('Enter');
    await until('the start screen to go', () =>
      page.evaluate(() => document.getElementById('start').classList.contains('hidden')));
    const keys = { show: 'ArrowUp', jump: 'c', take: 'Enter' };
    // Pressed as fast as the browser sends them: on a slow frame several keys arrive at once.
    for (let turn = 0; turn < 2; turn++) await playByKeys(page, (what) => page.keyboard.press(keys[what]));
    // The board's buttons name the key now, on a cap.
    await until('the Intents button to name its key', () => page.evaluate(() => window.vorlans.textBox('I') !== null));
  }),
  check('an emulated gamepad alone does the same', async (t) => {
    await t.page.close();
    t.page = await t.context.newPage();
    await t.page.addInitScript(kEmulatedPad);
    await open(t.page, t.url + '?scene=TestBoard');
    await t.page.evaluate(() => window.testPad.plugIn());
    await padPress(t.page, 0);
    await until('the start screen to go', () =>
      t.page.evaluate(() => document.getElementById('start').classList.contains('hidden')));
    const buttons = { show: 12, jump: 5, take: 0 };
    for (let turn = 0; turn < 2; turn++) await playByKeys(t.page, (what) => padPress(t.page, buttons[what]));
    await until('the Intents button to name the pad\'s button', () => t.page.evaluate(() => window.vorlans.textBox('Y') !== null));
  }),
);

async function main() {
  const { server, url } = await new Promise((resolve) => serve(pageDir, 0, (server, url) => resolve({ server, url })));
  const browser = await chromium.launch({ executablePath: process.env.VORLANS_CHROMIUM || '/usr/bin/chromium' });
  const errors = [];
  const only = process.env.VORLANS_WEB_ONLY || '';
  let first = null;
  try {
    for (const { name, device, steps: list } of journeys) {
      if (!name.includes(only)) continue;
      console.log(`${name}:`);
      const context = await browser.newContext(device);
      context.on('page', (p) => p.on('pageerror', (e) => errors.push(`${name}: ${e.message}`)));
      const page = await context.newPage();
      const t = { browser, server, url, context, page, errors };
      try {
        for (const { name: stepName, body } of list) await step(stepName, () => body(t));
      } finally {
        await context.close();
      }
      first = first || t.times;
    }
    assert.deepStrictEqual(errors, [], 'errors in the page');
    if (first) console.log(JSON.stringify({ downloadBytes: first.bytes, firstPaintMs: first.firstPaintMs, firstFrameMs: first.firstFrameMs }));
  } finally {
    await browser.close();
    server.close();
  }
}

main().then(
  () => console.log(`web test: ${steps.length} steps passed`),
  (e) => {
    console.error(e && e.stack ? e.stack : e);
    process.exit(1);
  }
);
