// The browser half of bench/web_vs_native.sh: page load to first frame (the
// median of RUNS fresh visits; also to the browser's next animation frame,
// once it has shown it, and the page's timeline: when each file arrived and
// the start-up's marks, each the median) and the engine's frames per second over the
// first 3 s of level 1's deal, in headless Chromium as a 390 x 844 phone at
// pixel ratio 3; and the deal again drawn through a framebuffer object
// ("?fbo") and with every frame drawn whole ("?fullredraw"). With
// LS_NATIVE_GAME (the native program) and LS_NATIVE_ARGS (its arguments, a
// JSON array), the native program's start to first frame too, one start
// before each visit, so that both sides are measured under the same load.
// Prints one line of JSON.
"use strict";
const { spawn, spawnSync } = require("node:child_process");
const { chromium } = require("playwright-core");

const site = process.argv[2];
const runs = Number(process.env.LS_BENCH_RUNS || 5);
const args = ["--use-gl=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist", "--disable-gpu-watchdog"];
if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// The server of ./play web, which sends the precompressed copies.
const serveScript = require("node:path").join(__dirname, "..", "tools", "web", "serve.py");

function serve() {
  return new Promise((resolve, reject) => {
    const p = spawn("python3", [serveScript, "0", "--bind", "127.0.0.1", "--directory", site],
                    { stdio: ["ignore", "pipe", "ignore"] });
    let seen = "";
    p.stdout.on("data", (d) => {
      seen += d;
      const m = /port (\d+)/.exec(seen);
      if (m) resolve({ p, url: `http://127.0.0.1:${m[1]}/` });
    });
    p.on("exit", () => reject(new Error("the server ended: " + seen)));
  });
}

// The native program from its start to its first drawn frame, in ms: it
// prints the wall clock (CLOCK_REALTIME, ns) when it has drawn it.
const nativeGame = process.env.LS_NATIVE_GAME;
const nativeArgs = nativeGame ? JSON.parse(process.env.LS_NATIVE_ARGS || "[]") : [];
function nativeFirstFrame() {
  const t0 = performance.timeOrigin + performance.now();
  const r = spawnSync(nativeGame, nativeArgs, { encoding: "utf8", stdio: ["ignore", "pipe", "pipe"] });
  const m = /LS_FIRST_FRAME_NS (\d+)/.exec(r.stdout || "");
  if (!m) throw new Error("the native program drew no first frame: " + (r.error || r.stderr));
  return Number(BigInt(m[1]) / 1000n) / 1000 - t0;
}

const scene = (page, s) => page.waitForFunction(
  (s) => window.layerSolitaire && layerSolitaire.ready() && (layerSolitaire.state() || {}).scene === s, s,
  { timeout: 60000, polling: 50 });

async function tap(page, path) {
  await page.waitForFunction((p) => { const r = layerSolitaire.uiRect(p); return r && r.shown; }, path,
                             { timeout: 20000 });
  const r = await page.evaluate((p) => layerSolitaire.uiRect(p), path);
  await page.touchscreen.tap(r.x + r.w / 2, r.y + r.h / 2);
}

(async () => {
  const { p, url } = await serve();
  const browser = await chromium.launch({ executablePath: process.env.LS_CHROMIUM || "/usr/bin/chromium",
                                          headless: true, args });
  const firstFrames = [], shown = [], nativeFrames = [], marks = {};
  let fps = 0, fboFps = 0, fullFps = 0;
  // The deal's frames per second of one visit: the page's own way of drawing
  // (a context that keeps its frames), "?fbo" (the picture in a framebuffer
  // object) and "?fullredraw" (each frame drawn whole).
  const deal = async (page) => {
    await scene(page, "Menu");
    await tap(page, "MenuDialog/Canvas/PB_Play");
    await scene(page, "LevelClassic");
    await page.waitForTimeout(1000);
    await tap(page, "MenuDialog/Canvas/Cells0");
    await scene(page, "MainGame");
    const f0 = (await page.evaluate(() => layerSolitaire.state())).frames, t0 = Date.now();
    await page.waitForTimeout(3000);
    const f1 = (await page.evaluate(() => layerSolitaire.state())).frames;
    return (f1 - f0) * 1000 / (Date.now() - t0);
  };
  for (let i = 0; i < runs + 2; ++i) {
    if (nativeGame && i < runs) nativeFrames.push(nativeFirstFrame());
    const context = await browser.newContext(phone);  // a first visit each time
    const page = await context.newPage();
    await page.goto(url + ["", "?fbo", "?fullredraw"][Math.max(0, i - runs + 1)]);
    await page.waitForFunction(() => window.layerSolitaire && layerSolitaire.ready(), null, { timeout: 60000 });
    if (i < runs) {
      firstFrames.push(await page.evaluate(() => layerSolitaire.firstFrameMs()));
      // (a page of an earlier build, measured for comparison, has no such hook)
      await page.waitForFunction(() => !layerSolitaire.firstFrameShownMs || layerSolitaire.firstFrameShownMs() > 0,
                                 null, { timeout: 10000 });
      shown.push(await page.evaluate(() => (layerSolitaire.firstFrameShownMs ? layerSolitaire.firstFrameShownMs() : 0)));
      // The page's timeline: its files' arrivals and the start-up's marks.
      const line = await page.evaluate(() => {
        const o = {};
        for (const r of performance.getEntriesByType("resource")) o["got " + r.name.replace(/.*\//, "")] = r.responseEnd;
        for (const m of performance.getEntriesByType("mark")) if (m.name.startsWith("ls-")) o[m.name] = m.startTime;
        return o;
      });
      for (const [k, v] of Object.entries(line)) (marks[k] = marks[k] || []).push(v);
    }
    if (i === runs - 1) fps = await deal(page);
    if (i === runs) fboFps = await deal(page);
    if (i === runs + 1) fullFps = await deal(page);
    await context.close();
  }
  await browser.close();
  p.kill();
  const median = (a) => a.slice().sort((x, y) => x - y)[Math.floor(a.length / 2)];
  const timeline = Object.entries(marks).filter(([, v]) => v.length === runs)
    .map(([k, v]) => [k, Math.round(median(v))]).sort((a, b) => a[1] - b[1]);
  const spread = (a) => [Math.min(...a), Math.max(...a)].map(Math.round);
  console.log(JSON.stringify({ firstFrameMs: median(firstFrames), firstFrameShownMs: median(shown),
                               firstFrameSpread: spread(firstFrames),
                               nativeFirstFrameMs: nativeGame ? median(nativeFrames) : 0,
                               nativeFirstFrameSpread: nativeGame ? spread(nativeFrames) : [], dealFps: fps,
                               fboFps: fboFps, fullRedrawFps: fullFps, timeline: timeline }));
})().catch((e) => { console.error(e); process.exit(1); });
