// The browser build on a phone: Debian's Chromium, headless, as a 390 x 844
// touch screen at pixel ratio 3, driven by playwright-core. The page is served
// from loopback by tools/web/serve.py; the test taps where the engine says
// its objects are (the test build's read-only hooks,
// src/platform/web/test_hooks.js), and checks that the player's build has
// none of them.
//
//   node --test phone_test.js   with LS_WEB_SITE (the test build's site),
//   LS_WEB_PLAYER_SITE (the player's), LS_WEB_OUT (screenshots, browser
//   profile) and LS_CHROMIUM (default /usr/bin/chromium)
//
// Each case opens a browser of its own on a fresh profile, serves the site
// itself and sets up what it needs (a game played to turn the sound off, an
// offline copy installed), so that any one of them can run alone
// (node --test --test-name-pattern=...).
"use strict";
const { test, after } = require("node:test");
const assert = require("node:assert");
const { spawn, spawnSync } = require("node:child_process");
const fs = require("node:fs");
const path = require("node:path");
const { chromium } = require("playwright-core");
const { decode } = require("./png.js");

const site = process.env.LS_WEB_SITE;
const playerSite = process.env.LS_WEB_PLAYER_SITE;
const out = process.env.LS_WEB_OUT;
const executablePath = process.env.LS_CHROMIUM || "/usr/bin/chromium";
assert.ok(site && playerSite && out, "LS_WEB_SITE, LS_WEB_PLAYER_SITE and LS_WEB_OUT must be set");
fs.mkdirSync(out, { recursive: true });
const profile = path.join(out, "profile");
fs.rmSync(profile, { recursive: true, force: true });

const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
// The GPU watchdog would take a loaded test machine's slow software GL for a hang.
const args = ["--use-gl=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist", "--disable-gpu-watchdog"];
// Chromium's sandbox cannot start as root (CI); anyone else keeps it.
if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");

// The server of ./play web: it sends the precompressed copies of the build.
const serveScript = path.join(__dirname, "..", "..", "tools", "web", "serve.py");
const figures = {};
let server = null;
let base = "";
let context = null;

// --- the server

// Serves dir (the built site unless given) on port (a free one unless given:
// the same port keeps the origin, and with it the offline copy and records).
function startServer(dir = site, port = 0) {
  return new Promise((resolve, reject) => {
    const p = spawn("python3", [serveScript, String(port), "--bind", "127.0.0.1", "--directory", dir],
                    { stdio: ["ignore", "pipe", "pipe"] });
    let seen = "";
    const timer = setTimeout(() => reject(new Error("the server did not start: " + seen)), 15000);
    p.stdout.on("data", (d) => {
      seen += d;
      const m = /port (\d+)/.exec(seen);
      if (m && !server) {
        clearTimeout(timer);
        server = p;
        base = `http://127.0.0.1:${m[1]}/`;
        resolve();
      }
    });
    p.stderr.on("data", () => {});  // one line per request
    p.on("exit", (code) => { if (!server) reject(new Error(`the server ended (${code}): ${seen}`)); });
  });
}

function stopServer() {
  if (!server) return Promise.resolve();
  const p = server;
  server = null;
  return new Promise((resolve) => { p.on("exit", resolve); p.kill("SIGTERM"); });
}

after(async () => {
  if (context) await context.close().catch(() => {});
  await stopServer();
  if (Object.keys(figures).length) {
    fs.writeFileSync(path.join(out, "figures.json"), JSON.stringify(figures, null, 2) + "\n");
    console.log("web figures: " + JSON.stringify(figures));
  }
});

// --- the page

async function openBrowser(init, dir = profile, initArg = undefined) {
  const c = await chromium.launchPersistentContext(dir, { executablePath, headless: true, args, ...phone });
  if (init) await c.addInitScript(init, initArg);
  return c;
}

function watchLog(page) {
  const lines = [];
  page.on("console", (m) => lines.push(m.text()));
  page.on("pageerror", (e) => lines.push("page error: " + e.message));
  return lines;
}

async function waitFor(page, what, fn, arg, timeout = 60000) {
  try {
    await page.waitForFunction(fn, arg, { timeout, polling: 100 });
  } catch (e) {
    const state = await page.evaluate(() => window.layerSolitaire && layerSolitaire.state()).catch(() => null);
    throw new Error(`waiting for ${what}: ${e.message.split("\n")[0]}; the game: ${JSON.stringify(state)}`);
  }
}

async function waitForScene(page, scene) {
  await waitFor(page, `the ${scene} screen`,
                (s) => window.layerSolitaire && layerSolitaire.ready() && (layerSolitaire.state() || {}).scene === s,
                scene);
  await page.waitForTimeout(300);  // the new screen's components start and draw
}

async function uiRect(page, objectPath) {
  const r = await page.evaluate((p) => layerSolitaire.uiRect(p), objectPath);
  assert.ok(r, `no UI object ${objectPath}`);
  return r;
}

async function tapUi(page, objectPath) {
  await waitFor(page, `${objectPath} shown`, (p) => { const r = layerSolitaire.uiRect(p); return r && r.shown; },
                objectPath, 20000);
  const r = await uiRect(page, objectPath);
  await page.touchscreen.tap(r.x + r.w / 2, r.y + r.h / 2);
}

// The board's cards by name prefix, as the board camera sees them.
function cards(page, prefix) {
  return page.evaluate((p) => layerSolitaire.objects(p, "Main Camera"), prefix);
}

// Waits until no card moves between two looks: the deal is over.
async function waitForStillBoard(page) {
  let last = "";
  for (let i = 0; i < 120; ++i) {
    const now = JSON.stringify(await cards(page, "F"));
    if (now === last && now !== "[]") return;
    last = now;
    await page.waitForTimeout(400);
  }
  throw new Error("the cards never came to rest");
}

// Shares of a screenshot's region: card faces (near white), card backs
// (blue) and felt (green).
function looks(png, region) {
  const { width, height, pixels } = decode(png);
  const x0 = Math.floor(region.x0 * width), x1 = Math.floor(region.x1 * width);
  const y0 = Math.floor(region.y0 * height), y1 = Math.floor(region.y1 * height);
  let white = 0, blue = 0, green = 0, all = 0;
  for (let y = y0; y < y1; y += 2) {
    for (let x = x0; x < x1; x += 2) {
      const i = (y * width + x) * 4, r = pixels[i], g = pixels[i + 1], b = pixels[i + 2];
      ++all;
      if (r > 215 && g > 215 && b > 215) ++white;
      else if (b > r + 40 && b > g + 20) ++blue;
      else if (g > r + 25 && g > b + 10) ++green;
    }
  }
  return { white: white / all, blue: blue / all, green: green / all };
}

// Every shown button of these is a thumb's target: 44 CSS pixels or more
// in each direction.
async function expectThumbWide(page, paths) {
  for (const p of paths) {
    const r = await uiRect(page, p);
    if (!r.shown) continue;
    assert.ok(r.w >= 44 && r.h >= 44, `${p} is ${r.w.toFixed(1)} x ${r.h.toFixed(1)} CSS px`);
  }
}
const menuButtons = ["MenuDialog/Canvas/PB_Play", "MenuDialog/Canvas/PB_Help", "MenuDialog/Canvas/PB_Stats"];
const panelButtons = ["ScoreDialog/PB_Exit", "ScoreDialog/PB_Hint", "ScoreDialog/PB_SoundOn", "ScoreDialog/PB_SoundOff"];
const levelButtons = ["MenuDialog/Canvas/PB_Left", "MenuDialog/Canvas/PB_Home", "MenuDialog/Canvas/PB_Right"];
const statsButtons = ["StatsDialog/PB_Back", "StatsDialog/PB_Reset", "StatsDialog/Panel/PB_Left", "StatsDialog/Panel/PB_Right",
                      "StatsDialog/Panel/PB_View"];
const chartButtons = ["StatsDialog/Panel/Charts/PB_ScopeLevel", "StatsDialog/Panel/Charts/PB_ScopeAll"];

// How tall, in CSS pixels, the corner rank of the face-up card `card` is
// drawn in the screenshot: the first run of rows with ink (black or red) from
// the top of the card's top-left corner. A card's width is measured by the
// layout's columns (a card is 41.4 world units wide, 36 x 50 in proportion;
// columns lie 20 apart).
async function rankHeight(page, png, top) {
  const layout = await cards(page, "FR:");
  const byColumn = new Map();
  for (const c of layout) byColumn.set(Number(c.name.split(":")[2]), c.x);
  const columns = [...byColumn.keys()].sort((a, b) => a - b);
  const first = columns[0], last = columns[columns.length - 1];
  const cardW = ((byColumn.get(last) - byColumn.get(first)) / (last - first)) * (41.4 / 20);
  const cardH = (cardW * 50) / 36;
  const { width, pixels } = decode(png);
  const k = width / (await page.evaluate(() => innerWidth));
  const x0 = Math.round((top.x - cardW * 0.46) * k), x1 = Math.round((top.x - cardW * 0.2) * k);
  const y0 = Math.round((top.y - cardH * 0.48) * k), y1 = Math.round((top.y - cardH * 0.15) * k);
  let first_ = -1, lastInk = -1;
  for (let y = y0; y < y1; ++y) {
    let ink = false;
    for (let x = x0; x < x1 && !ink; ++x) {
      const i = (y * width + x) * 4, r = pixels[i], g = pixels[i + 1], b = pixels[i + 2];
      ink = (r < 90 && g < 90 && b < 90) || (r > 150 && g < 90 && b < 90);
    }
    if (ink && first_ < 0) first_ = y;
    if (ink) lastInk = y;
    if (!ink && first_ >= 0) break;
  }
  return { height: (lastInk - first_ + 1) / k, cardWidth: cardW, card: top.name };
}

async function enterLevelOne(page) {
  await waitForScene(page, "Menu");
  await tapUi(page, "MenuDialog/Canvas/PB_Play");
  await waitForScene(page, "LevelClassic");
  await tapUi(page, "MenuDialog/Canvas/Cells0");
  await waitForScene(page, "MainGame");
}

// Empties the browser's HTTP cache, so that what loads without the server
// can only come from the service worker's copy.
async function clearHttpCache(page) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Network.clearBrowserCache");
  await cdp.detach();
}

// A profile of its own for one case, empty.
function freshProfile(name) {
  const dir = path.join(out, "profile-" + name);
  fs.rmSync(dir, { recursive: true, force: true });
  return dir;
}

// Opens a fresh browser on the site, served on a free port, for one case;
// closes both when fn is done.
async function inOwnBrowser(name, fn) {
  await startServer();
  const dir = freshProfile(name);
  context = await openBrowser(null, dir);
  try {
    const page = context.pages()[0] || (await context.newPage());
    await fn(page, dir);
  } finally {
    if (context) await context.close().catch(() => {});
    context = null;
    await stopServer();
  }
}

// Plays into level 1 and turns the sound off on the panel, as a player
// would; the game stores the setting when the player leaves. Ends on the
// level select with the offline copy in place.
async function turnSoundOffInGame(page) {
  await page.goto(base);
  await enterLevelOne(page);
  await tapUi(page, "ScoreDialog/PB_SoundOn");
  await waitFor(page, "the sound-off button", () => layerSolitaire.uiRect("ScoreDialog/PB_SoundOff").shown);
  await tapUi(page, "ScoreDialog/PB_Exit");
  await waitForScene(page, "LevelClassic");
  assert.strictEqual(await stored(page, "SelSound"), "i:1", "the sound setting is stored as off");
  await page.evaluate(() => navigator.serviceWorker.ready);
}

function stored(page, key) {
  return page.evaluate((k) => localStorage.getItem("LayerSolitaire/" + k), key);
}

// Opens the level select on a fresh profile whose storage already holds
// values (key to stored text, as earlier games would have left them) when the
// page starts, and waits for the UI object at readyPath to show. Gives the
// page, its log and done(), which closes the browser (and the server, if this
// started it).
async function levelSelectWithStored(values, readyPath) {
  fs.rmSync(profile, { recursive: true, force: true });
  const started = !server;
  if (started) await startServer();
  context = await openBrowser((seed) => {
    try {
      if (location.protocol !== "http:" || localStorage.getItem("LayerSolitaire/RecordRunMax1")) return;
      for (const [k, v] of Object.entries(seed)) localStorage.setItem("LayerSolitaire/" + k, v);
    } catch (e) {}
  }, profile, values);
  const page = context.pages()[0] || (await context.newPage());
  const log = watchLog(page);
  await page.goto(base);
  await waitForScene(page, "Menu");
  await tapUi(page, "MenuDialog/Canvas/PB_Play");
  await waitForScene(page, "LevelClassic");
  await waitFor(page, "the level cells", (p) => (layerSolitaire.uiRect(p) || {}).shown, readyPath);
  const done = async () => {
    await context.close();
    context = null;
    if (started) await stopServer();
  };
  return { page, log, done };
}

// The bytes a first visit moved (the resource timings of the page and of its
// service worker, headers included), against those that came before the
// first frame: the offline copy is made from what the page fetched, not
// downloaded a second time.
async function firstVisitBytes(page) {
  const entries = () => performance.getEntriesByType("navigation").concat(performance.getEntriesByType("resource"))
    .map((e) => ({ name: e.name, bytes: e.transferSize, end: e.responseEnd }));
  const first = await page.evaluate(() => layerSolitaire.firstFrameMs());
  const pageEntries = await page.evaluate(entries);
  const workers = page.context().serviceWorkers();
  assert.strictEqual(workers.length, 1, "one service worker");
  const workerEntries = await workers[0].evaluate(entries);
  const sum = (list) => list.reduce((n, e) => n + e.bytes, 0);
  const beforeFrame = sum(pageEntries.filter((e) => e.end <= first));
  const all = sum(pageEntries) + sum(workerEntries);
  figures.firstFrameKiB = Math.round(beforeFrame / 1024);
  figures.firstVisitKiB = Math.round(all / 1024);
  figures.firstVisitRatio = Math.round((all / beforeFrame) * 100) / 100;
  assert.ok(workerEntries.length >= 6, `the worker fetched the copy: ${JSON.stringify(workerEntries)}`);
  assert.ok(all <= 1.1 * beforeFrame,
            `a first visit moves ${all} bytes, against ${beforeFrame} before the first frame: ` +
            JSON.stringify(workerEntries.filter((e) => e.bytes > 2048)));
}

// --- the tests

test("a storage that refuses every write costs one log line, and the game goes on", async () => {
  await startServer();
  context = await openBrowser(() => {
    Storage.prototype.setItem = function () {
      throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
    };
  });
  const page = context.pages()[0] || (await context.newPage());
  const log = watchLog(page);
  await page.goto(base);
  await enterLevelOne(page);  // the level select stores the chosen level
  await tapUi(page, "ScoreDialog/PB_SoundOn");
  await tapUi(page, "ScoreDialog/PB_Exit");  // leaving stores the sound setting
  await waitForScene(page, "LevelClassic");
  const failures = log.filter((l) => l.startsWith("Prefs:"));
  assert.deepStrictEqual(failures, ["Prefs: the browser's storage is full; records last for this run"]);
  await context.close();
  context = null;
  await stopServer();
});

test("stored numbers no game could write lock no won level and are named once", async () => {
  const seed = { RecordRunMax1: "i:twelve" };  // no number at all
  for (let n = 0; n <= 11; ++n) seed["RecordWins1_" + n] = "i:1";
  seed.RecordScore1_11 = "i:2147483647";
  seed.StatFastest_0 = "i:2147483647";
  const { page, log, done } = await levelSelectWithStored(seed, "MenuDialog/Canvas/Cells12/ImageSelected");
  for (const cell of [0, 11]) {
    assert.ok((await uiRect(page, `MenuDialog/Canvas/Cells${cell}/ImageOpened`)).shown, `level ${cell + 1} was won: open`);
  }
  assert.ok(!(await uiRect(page, "MenuDialog/Canvas/Cells13/ImageOpened")).shown, "level 14 stays locked");
  await page.screenshot({ path: path.join(out, "web_unlocks_follow_wins.png") });
  const named = log.filter((l) => l.includes("stored number(s) out of range"));
  assert.strictEqual(named.length, 1, `one line names them: ${named}`);
  assert.ok(named[0].includes("RecordScore1_11") && named[0].includes("StatFastest_0"), named[0]);
  assert.deepStrictEqual(log.filter((l) => l.startsWith("page error")), []);
  await done();
});

// Rows of a screenshot (device pixels) in which the cream of a label's letters
// shows inside the CSS px rectangle r.
function inkRows(png, r, ratio) {
  const { width, pixels } = decode(png);
  let first = -1, last = -1;
  for (let y = Math.floor(r.y * ratio); y < Math.ceil((r.y + r.h) * ratio); ++y) {
    for (let x = Math.floor(r.x * ratio); x < Math.ceil((r.x + r.w) * ratio); ++x) {
      const i = (y * width + x) * 4;
      if (pixels[i] > 235 && pixels[i + 1] > 225 && pixels[i + 2] > 190) {
        if (first < 0) first = y;
        last = y;
        break;
      }
    }
  }
  return first < 0 ? 0 : last - first + 1;
}

test("the level cells on a phone held either way: best stars, a statistics band to touch, a readable continue mark", async () => {
  const seed = { RecordRunMax1: "i:4" };
  for (let n = 0; n < 4; ++n) {
    seed["RecordWins1_" + n] = "i:1";
    seed["RecordScore1_" + n] = "i:" + (1500 + n);
  }
  seed.RecordStars1_0 = "i:3";
  seed.RecordStars1_1 = "i:2";
  seed.RecordStars1_2 = "i:9";  // no game earns it: none
  seed.SavedGameLevel = "i:4";  // level 4 waits
  const { page, log, done } = await levelSelectWithStored(seed, "MenuDialog/Canvas/Cells0/PB_Stats");
  const wonStars = async (cell) => {
    let n = 0;
    for (let k = 0; k < 3; ++k) n += (await uiRect(page, `MenuDialog/Canvas/Cells${cell}/Stars/Star${k}/Won`)).shown ? 1 : 0;
    return n;
  };
  assert.deepStrictEqual([await wonStars(0), await wonStars(1), await wonStars(2)], [3, 2, 0], "the best stars, a damaged value none");

  for (const [shape, view, band, letters] of [["upright", { width: 390, height: 844 }, 44, 12],
                                              ["sideways", { width: 844, height: 390 }, 44, 12]]) {
    await page.setViewportSize(view);
    await page.waitForTimeout(800);
    const stats = await uiRect(page, "MenuDialog/Canvas/Cells0/PB_Stats");
    assert.ok(stats.w >= band && stats.h >= band, `${shape}: the statistics band is ${stats.w} x ${stats.h} CSS px`);
    const word = await uiRect(page, "MenuDialog/Canvas/Cells3/ImageContinue/Text");
    assert.ok(word.shown, `${shape}: the continue mark shows`);
    const shot = await page.screenshot({ path: path.join(out, `web_level_cells_${shape}.png`) });
    const tall = inkRows(shot, word, 3) / 3;
    assert.ok(tall >= letters, `${shape}: the continue mark's letters are ${tall} CSS px tall`);
    figures[`continueLetters_${shape}`] = Math.round(tall * 10) / 10;
    figures[`statsBand_${shape}`] = `${Math.round(stats.w)}x${Math.round(stats.h)}`;
  }
  assert.deepStrictEqual(log.filter((l) => l.startsWith("page error")), []);
  await done();
});

test("level 1 by touch: menu, level select, the deal, the back pile, sound off, exit, back gesture", async () => {
  fs.rmSync(profile, { recursive: true, force: true });
  if (!server) await startServer();
  context = await openBrowser();
  const page = context.pages()[0] || (await context.newPage());
  const log = watchLog(page);
  const started = Date.now();
  await page.goto(base);
  await waitFor(page, "the first frame", () => window.layerSolitaire && layerSolitaire.ready());
  figures.firstFrameMs = Math.round(await page.evaluate(() => layerSolitaire.firstFrameMs()));
  figures.firstFrameWallMs = Date.now() - started;

  const canvas = await page.evaluate(() => {
    const c = document.getElementById("canvas"), r = c.getBoundingClientRect();
    return { width: c.width, height: c.height, cssWidth: r.width, cssHeight: r.height,
             scrollable: document.scrollingElement.scrollHeight > innerHeight };
  });
  assert.deepStrictEqual(canvas, { width: 1170, height: 2532, cssWidth: 390, cssHeight: 844, scrollable: false },
                         "the canvas fills the screen at the device's pixel ratio");

  await waitForScene(page, "Menu");
  await expectThumbWide(page, menuButtons);
  await tapUi(page, "MenuDialog/Canvas/PB_Play");
  await waitForScene(page, "LevelClassic");
  await expectThumbWide(page, levelButtons);
  await tapUi(page, "MenuDialog/Canvas/Cells0");
  await waitForScene(page, "MainGame");

  // Frames during the deal, by the engine's count.
  const f0 = (await page.evaluate(() => layerSolitaire.state())).frames;
  const t0 = Date.now();
  await page.waitForTimeout(3000);
  const f1 = (await page.evaluate(() => layerSolitaire.state())).frames;
  figures.dealFps = Math.round(((f1 - f0) * 1000 / (Date.now() - t0)) * 10) / 10;

  // A hidden page (another tab, the home screen) runs no frames; shown again, the game goes on.
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (h ? "hidden" : "visible") });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  await setHidden(true);
  const h0 = (await page.evaluate(() => layerSolitaire.state())).frames;
  await page.waitForTimeout(1500);
  const h1 = (await page.evaluate(() => layerSolitaire.state())).frames;
  await setHidden(false);
  assert.strictEqual(h1 - h0, 0, "no frames while the page is hidden");
  await waitFor(page, "frames again once shown", (n) => layerSolitaire.state().frames > n + 5, h1);

  await waitForStillBoard(page);
  const board = { x0: 0.05, x1: 0.95, y0: 0.15, y1: 0.85 };
  const dealt = await page.screenshot({ path: path.join(out, "web_board_dealt.png") });
  const dealtLooks = looks(dealt, board);
  assert.ok(dealtLooks.blue + dealtLooks.white > 0.15 && dealtLooks.green > 0.2,
            `the dealt board shows cards on felt: ${JSON.stringify(dealtLooks)}`);
  await expectThumbWide(page, panelButtons);

  // The back pile's top card is the one nearest the board camera.
  const pile = await cards(page, "FB:");
  assert.ok(pile.length > 0, "the back pile has cards");
  const top = pile.reduce((a, b) => (b.depth < a.depth ? b : a));
  await page.touchscreen.tap(top.x, top.y);
  await waitForStillBoard(page);
  const moved = (await cards(page, top.name)).find((c) => c.name === top.name);
  assert.ok(moved && moved.x - top.x > 50, `the touched card went to the open pile: ${JSON.stringify([top, moved])}`);
  const turned = await page.screenshot({ path: path.join(out, "web_board_turned.png") });
  // The open pile: where the card went, a little less than a card across.
  const openPile = { x0: (moved.x - 15) / 390, x1: (moved.x + 15) / 390, y0: (moved.y - 20) / 844, y1: (moved.y + 20) / 844 };
  const before = looks(dealt, openPile).white;
  const after = looks(turned, openPile).white;
  assert.ok(after > before + 0.03, `a face-up card lies on the open pile: white ${before} -> ${after}`);
  // Its rank is readable: 12 CSS pixels tall or more.
  const rank = await rankHeight(page, turned, moved);
  figures.rankCssPx = Math.round(rank.height * 10) / 10;
  figures.cardCssPx = Math.round(rank.cardWidth * 10) / 10;
  assert.ok(rank.height >= 12, `the rank is ${JSON.stringify(rank)} CSS px tall`);

  await tapUi(page, "ScoreDialog/PB_SoundOn");
  await waitFor(page, "the sound-off button", () => layerSolitaire.uiRect("ScoreDialog/PB_SoundOff").shown);
  await tapUi(page, "ScoreDialog/PB_Exit");
  await waitForScene(page, "LevelClassic");
  assert.strictEqual(await stored(page, "SelSound"), "i:1", "the sound setting is stored as off");

  // The phone's back gesture: the game's back key, and the page stays.
  const url = page.url();
  await page.goBack({ waitUntil: "commit" }).catch(() => {});
  await waitForScene(page, "Menu");
  assert.strictEqual(page.url(), url);

  assert.deepStrictEqual(log.filter((l) => l.startsWith("page error") || l.startsWith("Prefs:")), []);
  // The offline copy is in place once the service worker is active.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await firstVisitBytes(page);
  await context.close();
  context = null;
  await stopServer();
});

test("with the server gone, a reload starts from the offline copy, the sound is still off, Escape goes back", async () => {
  await inOwnBrowser("offline", async (page) => {
    await turnSoundOffInGame(page);
    await stopServer();
    await clearHttpCache(page);
    await reloadOffline(page);
  });
});

async function reloadOffline(page) {
  await page.reload();
  await enterLevelOne(page);
  // What the page itself reads to put off a new build's start during a level.
  assert.strictEqual(await page.evaluate(() => currentScene()), "MainGame");
  await page.waitForTimeout(500);
  assert.strictEqual((await uiRect(page, "ScoreDialog/PB_SoundOff")).shown, true, "the sound-off button shows");
  assert.strictEqual((await uiRect(page, "ScoreDialog/PB_SoundOn")).shown, false);
  // Escape is the back key too: it leaves the game for the level select.
  await page.keyboard.press("Escape");
  await waitForScene(page, "LevelClassic");
}

test("after a browser restart the records are still there", async () => {
  await inOwnBrowser("restart", async (first, dir) => {
    await turnSoundOffInGame(first);
    await context.close();
    context = await openBrowser(null, dir);
    const page = context.pages()[0] || (await context.newPage());
    await clearHttpCache(page);
    await page.goto(base);
    await waitForScene(page, "Menu");
    assert.strictEqual(await stored(page, "SelSound"), "i:1");
  });
});

test("a game in progress survives a reload: the level's continue mark, the board as it was", async () => {
  await inOwnBrowser("continue", continueAfterReload);
});

async function continueAfterReload(page) {
  const log = watchLog(page);
  await page.goto(base);
  await enterLevelOne(page);
  await waitForStillBoard(page);
  // The cards lie still a moment before the board takes touches: tap the back
  // pile until its top card has gone to the open pile.
  for (let tries = 0; tries < 8; ++tries) {
    const pile = await cards(page, "FB:");
    const top = pile.reduce((a, b) => (b.depth < a.depth ? b : a));
    await page.touchscreen.tap(top.x, top.y);
    await waitForStillBoard(page);
    const moved = (await cards(page, top.name)).find((c) => c.name === top.name);
    if (moved && moved.x - top.x > 50) break;
    await page.waitForTimeout(500);
  }
  await page.waitForTimeout(500);
  const before = (await cards(page, "F")).map((c) => c.name).sort();
  assert.strictEqual(await stored(page, "SavedGameLevel"), "i:1", "the game is kept once its cards rest");

  // The tab is discarded and opened again.
  await page.reload();
  await waitForScene(page, "Menu");
  await tapUi(page, "MenuDialog/Canvas/PB_Play");
  await waitForScene(page, "LevelClassic");
  await waitFor(page, "the continue mark", () => (layerSolitaire.uiRect("MenuDialog/Canvas/Cells0/ImageContinue") || {}).shown);
  await page.waitForTimeout(300);
  await page.screenshot({ path: path.join(out, "web_continue_mark.png") });
  await tapUi(page, "MenuDialog/Canvas/Cells0");
  await waitForScene(page, "MainGame");
  await page.waitForTimeout(500);
  const after = (await cards(page, "F")).map((c) => c.name).sort();
  assert.deepStrictEqual(after, before, "the same cards where they were, no new deal");
  assert.ok(log.some((l) => l.startsWith("Saved game restored: level 1")), "one line says the game was restored");
  await page.screenshot({ path: path.join(out, "web_game_restored.png") });

  // Leaving on purpose keeps the game, as a reload does; the statistics page on the phone.
  await tapUi(page, "ScoreDialog/PB_Exit");
  await waitForScene(page, "LevelClassic");
  assert.strictEqual(await stored(page, "SavedGameLevel"), "i:1", "the game is kept when the player leaves");
  await tapUi(page, "MenuDialog/Canvas/PB_Home");
  await waitForScene(page, "Menu");
  await tapUi(page, "MenuDialog/Canvas/PB_Stats");
  await waitForScene(page, "Stats");
  await page.screenshot({ path: path.join(out, "web_stats_page.png") });
  const back = await uiRect(page, "StatsDialog/PB_Back");
  assert.ok(back.shown && back.y + back.h <= 844 && back.x >= 0, `the page fits the phone: ${JSON.stringify(back)}`);
  await expectThumbWide(page, statsButtons);
  // Its charts' view: the last games, the bands, the stars and the deal of the day.
  await tapUi(page, "StatsDialog/Panel/PB_View");
  await waitFor(page, "the charts", () => (layerSolitaire.uiRect("StatsDialog/Panel/Charts/Daily_BestRun") || {}).shown);
  await page.waitForTimeout(300);
  await page.screenshot({ path: path.join(out, "web_stats_charts.png") });
  await expectThumbWide(page, chartButtons);
}

test("drawn through a framebuffer object (a context that forgets its frames): the deal, a card moved", async () => {
  await inOwnBrowser("fbo", async (page) => {
    await page.goto(base + "?fbo");
    await enterLevelOne(page);
    assert.strictEqual(await page.evaluate(() => document.getElementById("canvas").getContext("webgl")
      .getContextAttributes().preserveDrawingBuffer), false, "the program made a context of its own");
    await page.waitForTimeout(3000);  // the deal
    await waitForStillBoard(page);
    const board = { x0: 0.05, x1: 0.95, y0: 0.15, y1: 0.85 };
    const dealt = await page.screenshot({ path: path.join(out, "web_fbo_dealt.png") });
    const seen = looks(dealt, board);
    assert.ok(seen.blue + seen.white > 0.15 && seen.green > 0.2, `cards on felt: ${JSON.stringify(seen)}`);
    // A partial redraw: the touched card shows on the open pile, and the
    // rest of the board is still there around it.
    const pile = await cards(page, "FB:");
    const top = pile.reduce((a, b) => (b.depth < a.depth ? b : a));
    await page.touchscreen.tap(top.x, top.y);
    await waitForStillBoard(page);
    await page.waitForTimeout(500);
    const turned = await page.screenshot({ path: path.join(out, "web_fbo_turned.png") });
    // Where the board put the turned card: the open pile's place.
    const moved = (await cards(page, top.name)).find((c) => c.name === top.name);
    assert.ok(moved && Math.hypot(moved.x - top.x, moved.y - top.y) > 30, `the card moved: ${JSON.stringify([top, moved])}`);
    const openPile = { x0: (moved.x - 15) / 390, x1: (moved.x + 15) / 390, y0: (moved.y - 20) / 844, y1: (moved.y + 20) / 844 };
    assert.ok(looks(turned, openPile).white > looks(dealt, openPile).white + 0.03, "a face-up card on the open pile");
    const still = looks(turned, { x0: 0.05, x1: 0.95, y0: 0.15, y1: 0.55 });
    assert.ok(still.blue + still.white > 0.15, `the layout is still drawn: ${JSON.stringify(still)}`);
    await page.keyboard.press("Escape");
    await waitForScene(page, "LevelClassic");
  });
});

// Shares of card faces in each cell of a grid over the board: where the
// face-up cards lie, as the screen shows them.
function faceMap(png) {
  const map = [];
  for (let j = 0; j < 10; ++j) {
    for (let i = 0; i < 6; ++i) {
      const region = { x0: 0.05 + i * 0.15, x1: 0.2 + i * 0.15, y0: 0.15 + j * 0.07, y1: 0.22 + j * 0.07 };
      map.push(Math.round(looks(png, region).white * 100));
    }
  }
  return map;
}

test("a lost GL context: the game runs on, and once restored the board is drawn again as it was", async () => {
  await inOwnBrowser("context", loseAndRestoreContext);
});

async function loseAndRestoreContext(page) {
  const log = watchLog(page);
  await page.goto(base);
  await enterLevelOne(page);
  await page.waitForTimeout(3000);  // the deal
  await waitForStillBoard(page);
  // The cards turn in place once dealt: wait until the faces shown stay the same.
  let before = null;
  for (let i = 0, last = ""; i < 40; ++i, await page.waitForTimeout(500)) {
    before = await page.screenshot({ path: path.join(out, "web_context_before.png") });
    const now = JSON.stringify(faceMap(before));
    if (now === last && faceMap(before).some((v) => v > 30)) break;
    last = now;
  }
  const cardsBefore = await cards(page, "F");

  const lost = await page.evaluate(() => {
    const c = document.getElementById("canvas");
    const gl = c.getContext("webgl") || c.getContext("webgl2") || c.getContext("experimental-webgl");
    window.lsGl = gl;
    window.lsLoseContext = gl && gl.getExtension("WEBGL_lose_context");
    if (!window.lsLoseContext) return false;
    lsLoseContext.loseContext();
    return gl.isContextLost();
  });
  assert.ok(lost, "the page's GL context can be lost");
  const f0 = (await page.evaluate(() => layerSolitaire.state())).frames;
  await page.waitForTimeout(1500);
  assert.ok((await page.evaluate(() => layerSolitaire.state())).frames > f0, "the game runs on without its context");
  await page.screenshot({ path: path.join(out, "web_context_lost.png") });

  await page.evaluate(() => lsLoseContext.restoreContext());
  await waitFor(page, "the restored context", () => !window.lsGl.isContextLost(), null, 10000);
  await page.waitForTimeout(1500);
  const after = await page.screenshot({ path: path.join(out, "web_context_restored.png") });
  assert.deepStrictEqual(await cards(page, "F"), cardsBefore, "the cards lie where they lay");
  const board = { x0: 0.05, x1: 0.95, y0: 0.15, y1: 0.85 };
  const seen = looks(after, board);
  assert.ok(seen.blue + seen.white > 0.15 && seen.green > 0.2, `the board is drawn again: ${JSON.stringify(seen)}`);
  const was = faceMap(before), now = faceMap(after);
  const moved = was.filter((v, i) => Math.abs(v - now[i]) > 8).length;
  assert.ok(moved <= 1, `the same cards face up in the same places: ${JSON.stringify({ was, now })}`);
  assert.deepStrictEqual(log.filter((l) => l.startsWith("page error")), []);
  await page.keyboard.press("Escape");
  await waitForScene(page, "LevelClassic");
}

test("a GL context lost while the game starts: the game starts anyway and the menu is drawn once it is back", async () => {
  await inOwnBrowser("lost-at-start", async () => {
    const page = await context.newPage();
    const log = watchLog(page);
    // The first WebGL context made on the page is taken away at once and given
    // back 1.5 s later, before and while the program starts.
    await page.addInitScript(() => {
      const make = HTMLCanvasElement.prototype.getContext;
      let done = false;
      HTMLCanvasElement.prototype.getContext = function (...args) {
        const gl = make.apply(this, args);
        if (gl && !done && String(args[0]).includes("webgl")) {
          done = true;
          const lose = gl.getExtension("WEBGL_lose_context");
          if (lose) {
            lose.loseContext();
            setTimeout(() => lose.restoreContext(), 1500);
          }
        }
        return gl;
      };
    });
    await page.goto(base);
    await waitForScene(page, "Menu");
    await page.waitForTimeout(1000);
    const shot = await page.screenshot({ path: path.join(out, "web_context_lost_at_start.png") });
    const r = await uiRect(page, "MenuDialog/Canvas/PB_Play");
    const { width } = decode(shot);
    const scale = width / 390;
    const seen = looks(shot, { x0: (r.x * scale) / width, x1: ((r.x + r.w) * scale) / width,
                               y0: (r.y * scale) / (844 * scale), y1: ((r.y + r.h) * scale) / (844 * scale) });
    assert.ok(seen.green < 0.5, `the Play button is drawn, not bare felt: ${JSON.stringify(seen)}`);
    assert.ok(!log.some((l) => l.includes("cannot start")), `the game started: ${log.join(" | ")}`);
    assert.deepStrictEqual(log.filter((l) => l.startsWith("page error")), []);
  });
});

test("a slow start: no notice for its first second, then \"Loading…\" until the game draws", async () => {
  await inOwnBrowser("slow-start", async () => {
    const page = await context.newPage();
    // The program's code is held back 2.5 s, as on a slow network.
    await page.route((url) => url.pathname.endsWith("/layer_solitaire.wasm"), async (route) => {
      await new Promise((resolve) => setTimeout(resolve, 2500));
      await route.continue();
    });
    const notice = () => page.evaluate(() => {
      const s = document.getElementById("status");
      return { shown: getComputedStyle(s).display !== "none", text: s.textContent, at: performance.now() };
    });
    await page.goto(base);
    await page.waitForFunction(() => performance.now() > 500);
    const early = await notice();
    assert.ok(!early.shown, `no notice ${Math.round(early.at)} ms into the start: ${JSON.stringify(early)}`);
    await waitFor(page, "the notice", () => getComputedStyle(document.getElementById("status")).display !== "none",
                  null, 5000);
    assert.strictEqual((await notice()).text, "Loading…");
    await waitForScene(page, "Menu");
    assert.ok(!(await notice()).shown, "the notice goes once the game draws");
  });
});

test("a new build reaches the player: build B served, one reload runs B, the old copy is gone, records stay", async () => {
  // Build B: build A with a changed page, stamped and compressed as the build does.
  const siteB = path.join(out, "site-b");
  fs.rmSync(siteB, { recursive: true, force: true });
  fs.cpSync(site, siteB, { recursive: true });
  const indexB = path.join(siteB, "index.html");
  fs.writeFileSync(indexB, fs.readFileSync(indexB, "utf8")
    .replace("</body>", '<script>window.layerSolitaireBuild = "B";</script>\n</body>'));
  const root = path.join(__dirname, "..", "..");
  const stamp = spawnSync("cmake", [`-DSITE=${siteB}`, `-DIN=${path.join(root, "web", "sw.js.in")}`, "-P",
                                    path.join(root, "web", "stamp_sw.cmake")], { encoding: "utf8" });
  assert.strictEqual(stamp.status, 0, stamp.stderr);
  const pack = spawnSync("python3", [path.join(root, "tools", "web", "precompress.py"),
                                     indexB, path.join(siteB, "sw.js")], { encoding: "utf8" });
  assert.strictEqual(pack.status, 0, pack.stderr);

  await inOwnBrowser("update", async (page) => {
    await updateToBuildB(page, siteB);
  });
});

async function updateToBuildB(page, siteB) {
  // The same port keeps the origin, and with it the offline copy and the records.
  const port = Number(new URL(base).port);
  const log = watchLog(page);
  await turnSoundOffInGame(page);
  const copiesA = await page.evaluate(() => caches.keys());
  assert.strictEqual(copiesA.length, 1, `one offline copy: ${copiesA}`);
  assert.strictEqual(await page.evaluate(() => window.layerSolitaireBuild), undefined);

  await stopServer();
  await startServer(siteB, port);
  await page.reload();
  await waitFor(page, "build B running", () => window.layerSolitaireBuild === "B" && layerSolitaire.ready(),
                null, 30000);
  await waitForScene(page, "Menu");
  const copiesB = await page.evaluate(() => caches.keys());
  assert.strictEqual(copiesB.length, 1, `one offline copy: ${copiesB}`);
  assert.notStrictEqual(copiesB[0], copiesA[0], "build A's copy is gone");
  assert.strictEqual(await stored(page, "SelSound"), "i:1", "the records survive the update");
  assert.deepStrictEqual(log.filter((l) => l.startsWith("page error") || l.startsWith("Prefs:")), []);

  // B runs from its own copy too: offline, a reload still runs B.
  await stopServer();
  await clearHttpCache(page);
  await page.reload();
  await waitForScene(page, "Menu");
  assert.strictEqual(await page.evaluate(() => window.layerSolitaireBuild), "B");
}

test("a phone held sideways: the panel is a column on screen and the board fills the height beside it", async () => {
  const started = !server;
  if (started) await startServer();
  const sidewaysProfile = path.join(out, "profile-sideways");
  fs.rmSync(sidewaysProfile, { recursive: true, force: true });
  const sideways = await chromium.launchPersistentContext(sidewaysProfile, { executablePath, headless: true, args, ...phone,
                                                                              viewport: { width: 844, height: 390 } });
  try {
    const page = sideways.pages()[0] || (await sideways.newPage());
    const log = watchLog(page);
    await page.goto(base);
    await enterLevelOne(page);
    await page.waitForTimeout(3000);  // the deal: the stack is still before it starts
    await waitForStillBoard(page);
    const view = { w: 844, h: 390 };

    const panel = await uiRect(page, "ScoreDialog/Panel");
    assert.ok(panel.x >= 0 && panel.y >= 0 && panel.x + panel.w <= view.w && panel.y + panel.h <= view.h,
              `the panel is fully on screen: ${JSON.stringify(panel)}`);
    assert.ok(panel.h > panel.w, `the panel stands as a column: ${JSON.stringify(panel)}`);
    for (const part of ["ScoreDialog/PB_Exit", "ScoreDialog/PB_SoundOn", "ScoreDialog/Tt_Score"]) {
      const r = await uiRect(page, part);
      assert.ok(r.x >= panel.x && r.x + r.w <= panel.x + panel.w && r.y >= 0 && r.y + r.h <= view.h,
                `${part} lies in the column: ${JSON.stringify(r)}`);
    }

    const all = await cards(page, "F");
    assert.ok(all.length >= 52, "every card is on the board");
    const ys = all.map((c) => c.y), xs = all.map((c) => c.x);
    assert.ok(Math.min(...xs) > panel.x + panel.w && Math.max(...xs) < view.w,
              `the cards lie right of the panel: x ${Math.min(...xs)}..${Math.max(...xs)}`);
    assert.ok(Math.min(...ys) > 0 && Math.max(...ys) < view.h, `the cards are in view: y ${Math.min(...ys)}..${Math.max(...ys)}`);
    const spread = (Math.max(...ys) - Math.min(...ys)) / view.h;
    assert.ok(spread > 0.65, `layout and piles fill the height: the cards' centres span ${spread} of it`);
    figures.landscapeCardSpread = Math.round(spread * 100) / 100;
    const shot = await page.screenshot({ path: path.join(out, "web_landscape_dealt.png") });
    const board = looks(shot, { x0: (Math.min(...xs) - 20) / view.w, x1: (Math.max(...xs) + 20) / view.w, y0: 0, y1: 1 });
    assert.ok(board.blue + board.white > 0.3 && board.green > 0.2, `cards on felt beside the panel: ${JSON.stringify(board)}`);

    // A touch still reaches the card under the finger.
    const pile = await cards(page, "FB:");
    const top = pile.reduce((a, b) => (b.depth < a.depth ? b : a));
    await page.touchscreen.tap(top.x, top.y);
    await waitForStillBoard(page);
    const moved = (await cards(page, top.name)).find((c) => c.name === top.name);
    assert.ok(moved && Math.hypot(moved.x - top.x, moved.y - top.y) > 30,
              `the touched card went to the open pile: ${JSON.stringify([top, moved])}`);
    await page.screenshot({ path: path.join(out, "web_landscape_turned.png") });

    // Every screen's buttons a thumb wide sideways too.
    await expectThumbWide(page, panelButtons);
    await tapUi(page, "ScoreDialog/PB_Exit");
    await waitForScene(page, "LevelClassic");
    await expectThumbWide(page, levelButtons);
    await tapUi(page, "MenuDialog/Canvas/PB_Home");
    await waitForScene(page, "Menu");
    await expectThumbWide(page, menuButtons);
    await tapUi(page, "MenuDialog/Canvas/PB_Stats");
    await waitForScene(page, "Stats");
    await page.screenshot({ path: path.join(out, "web_landscape_stats.png") });
    await expectThumbWide(page, statsButtons);
    assert.deepStrictEqual(log.filter((l) => l.startsWith("page error")), []);
  } finally {
    await sideways.close();
    if (started) await stopServer();
  }
});

test("the menu's fourth entry starts the deal of the day, upright and sideways", async () => {
  const started = !server;
  if (started) await startServer();
  try {
    for (const [name, viewport] of [["upright", phone.viewport], ["sideways", { width: 844, height: 390 }]]) {
      const dailyProfile = path.join(out, `profile-daily-${name}`);
      fs.rmSync(dailyProfile, { recursive: true, force: true });
      const c = await chromium.launchPersistentContext(dailyProfile, { executablePath, headless: true, args, ...phone, viewport });
      try {
        const page = c.pages()[0] || (await c.newPage());
        const log = watchLog(page);
        await page.goto(base);
        await waitForScene(page, "Menu");
        const entry = await uiRect(page, "MenuDialog/Canvas/PB_Daily");
        assert.ok(entry.shown && entry.x >= 0 && entry.y >= 0 && entry.x + entry.w <= viewport.width &&
                  entry.y + entry.h <= viewport.height, `the entry is on screen: ${JSON.stringify(entry)}`);
        await page.screenshot({ path: path.join(out, `web_daily_menu_${name}.png`) });
        await tapUi(page, "MenuDialog/Canvas/PB_Daily");
        await waitForScene(page, "MainGame");
        await page.waitForTimeout(3000);  // the deal: the stack is still before it starts
        await waitForStillBoard(page);
        await page.waitForTimeout(2500);  // the uncovered cards turn face up
        assert.ok(log.some((l) => l.startsWith("Deck handed over: ")), "the day's deck is dealt");
        assert.ok(log.some((l) => l.startsWith("Deal of the day: level ") && l.endsWith(", for the score")),
                  `the day's first game counts: ${log.filter((l) => l.startsWith("Deal of the day")).join(" | ")}`);
        await page.screenshot({ path: path.join(out, `web_daily_game_${name}.png`) });
        assert.deepStrictEqual(log.filter((l) => l.startsWith("page error")), []);
      } finally {
        await c.close();
      }
    }
  } finally {
    if (started) await stopServer();
  }
});

test("the player's build: no test hooks in its program or page, and the page still knows the scene", async () => {
  // The program's exports by their names in its script (the link shortens
  // the names inside the .wasm file).
  const read = (dir, file) => fs.readFileSync(path.join(dir, file), "utf8");
  assert.match(read(site, "layer_solitaire.js"), /Module\["_ls_hook_state"\]/, "the test build has its hooks");
  assert.match(read(playerSite, "layer_solitaire.js"), /Module\["_ls_page_scene"\]/, "the page's own export is there");
  for (const file of ["index.html", "layer_solitaire.js"]) {
    assert.doesNotMatch(read(playerSite, file), /ls_hook_|window\.layerSolitaire\b/,
                        `${file} of the player's build names no hook`);
  }

  await stopServer();
  await startServer(playerSite);
  const playerProfile = path.join(out, "profile-player");
  fs.rmSync(playerProfile, { recursive: true, force: true });
  const player = await chromium.launchPersistentContext(playerProfile, { executablePath, headless: true, args, ...phone });
  try {
    const page = player.pages()[0] || (await player.newPage());
    const log = watchLog(page);
    await page.goto(base);
    await waitFor(page, "the menu, as the page sees it", () => Module.firstFrameMs && currentScene() === "Menu");
    assert.strictEqual(await page.evaluate(() => typeof window.layerSolitaire), "undefined");
    assert.strictEqual(await page.evaluate(() => typeof Module._ls_hook_state), "undefined");
    await page.waitForTimeout(1000);  // the menu's components start and draw
    const shot = await page.screenshot({ path: path.join(out, "web_player_menu.png") });
    const play = looks(shot, { x0: 0.3, x1: 0.7, y0: 0.56, y1: 0.6 });
    assert.ok(play.green < 0.5, `the menu's Play button is drawn: ${JSON.stringify(play)}`);
    assert.deepStrictEqual(log.filter((l) => l.startsWith("page error")), []);
  } finally {
    await player.close();
    await stopServer();
  }
});

test("a phone with a notch: the game keeps inside the safe area, and a touch still lands where the finger is", async () => {
  const started = !server;
  if (started) await startServer();
  const notchProfile = path.join(out, "profile-notch");
  fs.rmSync(notchProfile, { recursive: true, force: true });
  // Headless Chromium has no notch: the page's safe-area insets are set as a
  // phone held sideways reports them (the notch at the left, the home
  // indicator along the bottom).
  const inset = { top: 0, right: 47, bottom: 21, left: 47 };
  const notched = await chromium.launchPersistentContext(notchProfile, { executablePath, headless: true, args, ...phone,
                                                                         viewport: { width: 844, height: 390 } });
  try {
    const sides = Object.keys(inset).map((k) => `--safe-${k}: ${inset[k]}px;`).join(" ");
    await notched.route((url) => url.pathname === "/" || url.pathname === "/index.html", async (route) => {
      const response = await route.fetch();
      const html = (await response.text()).replace("</style>", `:root { ${sides} }\n</style>`);
      await route.fulfill({ response, body: html });
    });
    const page = notched.pages()[0] || (await notched.newPage());
    const log = watchLog(page);
    await page.goto(base);
    await waitForScene(page, "Menu");
    const safe = { x0: inset.left, y0: inset.top, x1: 844 - inset.right, y1: 390 - inset.bottom };
    const box = await page.evaluate(() => { const r = document.getElementById("canvas").getBoundingClientRect(); return { x: r.x, y: r.y, w: r.width, h: r.height }; });
    assert.deepStrictEqual(box, { x: safe.x0, y: safe.y0, w: safe.x1 - safe.x0, h: safe.y1 - safe.y0 }, "the canvas is the safe area");
    await enterLevelOne(page);  // taps where the hooks say the buttons are, through the inset
    await page.waitForTimeout(3000);
    await waitForStillBoard(page);
    for (const part of ["ScoreDialog/Panel", "ScoreDialog/PB_Exit", "ScoreDialog/PB_Hint", "ScoreDialog/PB_SoundOn"]) {
      const r = await uiRect(page, part);
      assert.ok(r.x >= safe.x0 && r.y >= safe.y0 && r.x + r.w <= safe.x1 && r.y + r.h <= safe.y1,
                `${part} lies in the safe area: ${JSON.stringify(r)}`);
    }
    const all = await cards(page, "F");
    assert.ok(all.every((c) => c.x > safe.x0 && c.x < safe.x1 && c.y > safe.y0 && c.y < safe.y1), "every card lies in the safe area");
    await page.screenshot({ path: path.join(out, "web_notch_dealt.png") });
    const pile = await cards(page, "FB:");
    const top = pile.reduce((a, b) => (b.depth < a.depth ? b : a));
    await page.touchscreen.tap(top.x, top.y);
    await waitForStillBoard(page);
    const moved = (await cards(page, top.name)).find((c) => c.name === top.name);
    assert.ok(moved && Math.hypot(moved.x - top.x, moved.y - top.y) > 30,
              `the touched card went to the open pile: ${JSON.stringify([top, moved])}`);
    assert.deepStrictEqual(log.filter((l) => l.startsWith("page error")), []);
  } finally {
    await notched.close();
    if (started) await stopServer();
  }
});

test("the settings page on a phone, upright and sideways: thumb-sized buttons, four-colour suits on the board", async () => {
  const started = !server;
  if (started) await startServer();
  for (const [name, viewport] of [["upright", { width: 390, height: 844 }], ["sideways", { width: 844, height: 390 }]]) {
    const settingsProfile = path.join(out, "profile-settings-" + name);
    fs.rmSync(settingsProfile, { recursive: true, force: true });
    const c = await chromium.launchPersistentContext(settingsProfile, { executablePath, headless: true, args, ...phone,
                                                                         viewport });
    try {
      const page = c.pages()[0] || (await c.newPage());
      const log = watchLog(page);
      await page.goto(base);
      await waitForScene(page, "Menu");
      const entry = await uiRect(page, "MenuDialog/Canvas/PB_Settings");
      assert.ok(entry.shown && entry.h >= 44 && entry.x >= 0 && entry.y >= 0 &&
                entry.x + entry.w <= viewport.width, `the menu's entry is a thumb wide, on screen: ${JSON.stringify(entry)}`);
      await tapUi(page, "MenuDialog/Canvas/PB_Settings");
      await waitForScene(page, "Settings");
      for (const button of ["Sound", "Winnable", "FourColour", "ReducedMotion", "Language"]) {
        const r = await uiRect(page, `SettingsDialog/Panel/PB_${button}`);
        assert.ok(r.shown && r.h >= 44 && r.w >= 44, `${button} is a thumb wide: ${JSON.stringify(r)}`);
        assert.ok(r.x >= 0 && r.y >= 0 && r.x + r.w <= viewport.width && r.y + r.h <= viewport.height,
                  `${button} is on screen: ${JSON.stringify(r)}`);
      }
      const back = await uiRect(page, "SettingsDialog/PB_Back");
      assert.ok(back.h >= 44 && back.y + back.h <= viewport.height, `Back fits: ${JSON.stringify(back)}`);
      await tapUi(page, "SettingsDialog/Panel/PB_FourColour");
      await waitFor(page, "the four-colour suits stored",
                    () => localStorage.getItem("LayerSolitaire/SetFourColour") === "i:1");
      await page.waitForTimeout(300);
      await page.screenshot({ path: path.join(out, `web_settings_page_${name}.png`) });
      await tapUi(page, "SettingsDialog/PB_Back");
      await enterLevelOne(page);
      await page.waitForTimeout(3000);
      await waitForStillBoard(page);
      await page.screenshot({ path: path.join(out, `web_settings_four_colour_${name}.png`) });
      assert.deepStrictEqual(log.filter((l) => l.startsWith("page error")), []);
    } finally {
      await c.close();
    }
  }
  if (started) await stopServer();
});
