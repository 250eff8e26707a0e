// node shots.js SITE OUT: screenshots of a new player's first screens in the
// phone browser (390 x 844 at pixel ratio 3, held upright and sideways), from
// the test build's site SITE (its read-only hooks say where to tap), into
// OUT/phone_upright and OUT/phone_sideways. NODE_PATH must reach
// playwright-core (tests/web/install-driver.sh); Debian's Chromium draws.
"use strict";
const { spawn } = require("node:child_process");
const fs = require("node:fs");
const path = require("node:path");
const { chromium } = require("playwright-core");

const [site, out] = process.argv.slice(2);
if (!site || !out) {
  console.error("usage: node shots.js SITE OUT");
  process.exit(2);
}
const args = ["--use-gl=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist", "--disable-gpu-watchdog"];
if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");

function serve() {
  return new Promise((resolve, reject) => {
    const p = spawn("python3", [path.join(__dirname, "..", "..", "tools", "web", "serve.py"), "0", "--bind", "127.0.0.1",
                                "--directory", site], { stdio: ["ignore", "pipe", "ignore"] });
    p.stdout.on("data", (d) => {
      const m = /port (\d+)/.exec(String(d));
      if (m) resolve({ p, base: `http://127.0.0.1:${m[1]}/` });
    });
    p.on("exit", (code) => reject(new Error(`the server ended (${code})`)));
  });
}

async function scene(page, name) {
  await page.waitForFunction((s) => window.layerSolitaire && layerSolitaire.ready() &&
                             (layerSolitaire.state() || {}).scene === s, name, { timeout: 60000 });
  await page.waitForTimeout(1500);
}

async function tap(page, objectPath) {
  await page.waitForFunction((p) => (layerSolitaire.uiRect(p) || {}).shown, objectPath, { timeout: 20000 });
  const r = await page.evaluate((p) => layerSolitaire.uiRect(p), objectPath);
  await page.touchscreen.tap(r.x + r.w / 2, r.y + r.h / 2);
}

async function shots(base, name, viewport) {
  const dir = path.join(out, name);
  fs.mkdirSync(dir, { recursive: true });
  const profile = fs.mkdtempSync(path.join(require("node:os").tmpdir(), "ls-shots-"));
  const browser = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.LS_CHROMIUM || "/usr/bin/chromium", headless: true, args,
    viewport, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  try {
    const page = browser.pages()[0] || (await browser.newPage());
    const shot = (file) => page.screenshot({ path: path.join(dir, file) });
    await page.goto(base);
    await page.waitForTimeout(200);
    await shot("start.png");
    await scene(page, "Menu");
    await shot("menu.png");
    await tap(page, "MenuDialog/Canvas/PB_Help");
    await page.waitForTimeout(1500);
    await shot("help.png");
    await page.touchscreen.tap(viewport.width / 2, viewport.height / 2);
    await page.waitForTimeout(800);
    await tap(page, "MenuDialog/Canvas/PB_Stats");
    await scene(page, "Stats");
    await shot("stats.png");
    await tap(page, "StatsDialog/PB_Back");
    await scene(page, "Menu");
    await tap(page, "MenuDialog/Canvas/PB_Play");
    await scene(page, "LevelClassic");
    await shot("levels.png");
    await tap(page, "MenuDialog/Canvas/Cells0");
    await scene(page, "MainGame");
    await page.waitForTimeout(9000);  // the deal, and the open cards turned up
    await shot("dealt.png");
    const pile = await page.evaluate(() => layerSolitaire.objects("FB:", "Main Camera"));
    const top = pile.reduce((a, b) => (b.depth < a.depth ? b : a));
    await page.touchscreen.tap(top.x, top.y);
    await page.waitForTimeout(1500);
    await shot("turned.png");
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

(async () => {
  const { p, base } = await serve();
  try {
    await shots(base, "phone_upright", { width: 390, height: 844 });
    await shots(base, "phone_sideways", { width: 844, height: 390 });
  } finally {
    p.kill("SIGTERM");
  }
})().catch((e) => {
  console.error(e);
  process.exitCode = 1;
});
