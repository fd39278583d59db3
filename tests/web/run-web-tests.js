// The browser build in headless Chromium, served by the leaderboard server with --web-root:
// the page loads with no console error and draws; a console script plays a night (presses of
// the finger) and its dump matches the desktop's headless run of the same script and seed; its
// screenshots are not blank and close to the desktop's; touches reach the game; a stored value
// survives a reload. Prints the budget figures (download size, first frame, frame rate) and
// "N passed, N failed".
//
//   node tests/web/run-web-tests.js [--shots DIR]
"use strict";
const { spawn, spawnSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { chromium } = require("playwright-core");
const { PNG } = require("pngjs");

const root = path.resolve(__dirname, "../..");
const game = path.join(root, "build/release/umbra");
const server = path.join(root, "build/release/tools/umbra-leaderboard-server");
const page = path.join(root, "build/web");
const shotsArg = process.argv.indexOf("--shots");
const shotsDir = shotsArg > 0 ? process.argv[shotsArg + 1] : null;
if (shotsDir) fs.mkdirSync(shotsDir, { recursive: true });

// The seed and clock come in the script's own first line, so both runs start alike.
const nightScript = [
  "#!umbra --seed 7 --now 2026-01-01T12:00:00 --locale en_US",
  "frames 60",
  "screenshot /tmp/umbra-web-tutorial.png",
  "tap button_SkipTutorial",
  "wait 1",
  "tap ClickYes",
  "wait 3",
  "screenshot /tmp/umbra-web-menu.png",
  "tap ClickPlay",
  "wait 3",
  "press",
  "hold 1.5",
  "release",
  "wait 0.5",
  "press",
  "hold 2",
  "release",
  "screenshot /tmp/umbra-web-night.png",
  "press",
  "hold 1",
  "release",
  "wait 20",
  "screenshot /tmp/umbra-web-gameover.png",
  "dump",
].join("\n") + "\n";
const shotNames = ["tutorial", "menu", "night", "gameover"];

let passed = 0;
let failed = 0;
function check(name, ok, detail) {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? "ok  " : "FAIL"} ${name}${detail ? ": " + detail : ""}`);
}

function chromiumPath() {
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    const found = spawnSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" });
    if (found.status === 0) return found.stdout.trim();
  }
  throw new Error("no chromium on PATH (scripts/install-deps installs Debian's)");
}

function startServer(tmp) {
  return new Promise((resolve, reject) => {
    const child = spawn(server, ["--listen", "127.0.0.1:0", "--threads", "2", "--web-root", page,
                                 "--db", path.join(tmp, "leaderboard.sqlite3")],
                        { stdio: ["ignore", "pipe", "pipe"] });
    let text = "";
    const look = (chunk) => {
      text += chunk;
      const m = text.match(/on http:\/\/127\.0\.0\.1:(\d+)/);
      if (m) resolve({ child, port: +m[1] });
    };
    child.stdout.on("data", look);
    child.stderr.on("data", look);
    child.on("exit", (code) => reject(new Error("leaderboard server ended: " + code + "\n" + text)));
  });
}

// The desktop's headless run of the script: its output and the screenshots it wrote.
function nativeRun(tmp) {
  const data = path.join(tmp, "native-data");
  const shots = path.join(tmp, "native-shots");
  fs.mkdirSync(shots, { recursive: true });
  const script = nightScript.replaceAll("/tmp/umbra-web-", shots + "/");
  const run = spawnSync(game, ["--headless", "--data-dir", data, "--script", "-"],
                        { input: script, encoding: "utf8" });
  const pictures = {};
  for (const name of shotNames) pictures[name] = fs.readFileSync(path.join(shots, name + ".png"));
  return { status: run.status, output: run.stdout, pictures };
}

function dumpOf(output) {
  return output.split("\n").find((line) => line.includes('"activeScene":')) || "";
}

// Mean difference of the colour channels, from 0 (same) to 255; and whether the picture holds
// more than a few colours (not blank).
function comparePng(a, b) {
  const x = PNG.sync.read(a);
  const y = PNG.sync.read(b);
  if (x.width !== y.width || x.height !== y.height) return { diff: 255 };
  let sum = 0;
  for (let i = 0; i < x.data.length; i += 4)
    for (let c = 0; c < 3; c++) sum += Math.abs(x.data[i + c] - y.data[i + c]);
  return { diff: sum / (x.width * x.height * 3) };
}

function colours(png) {
  const p = PNG.sync.read(png);
  const seen = new Set();
  for (let i = 0; i < p.data.length; i += 4 * 37) seen.add(p.data.readUInt32BE(i));
  return seen.size;
}

async function main() {
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), "umbra-web-test-"));
  let srv = null;
  let context = null;
  try {
    srv = await startServer(tmp);
    const origin = `http://127.0.0.1:${srv.port}`;
    const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                  "--disable-background-networking", "--disable-component-update", "--disable-sync"];
    if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
    context = await chromium.launchPersistentContext(path.join(tmp, "profile"), {
      executablePath: chromiumPath(), args, headless: true,
      viewport: { width: 540, height: 960 }, deviceScaleFactor: 1, hasTouch: true, isMobile: true,
    });
    const tab = context.pages()[0] || (await context.newPage());
    const errors = [];
    const logs = [];
    tab.on("console", (m) => {
      logs.push(m.text());
      if (m.type() === "error") errors.push(m.text());
    });
    tab.on("pageerror", (e) => errors.push(e.message));
    let downloaded = 0;
    tab.on("response", async (r) => {
      const size = +(r.headers()["content-length"] || 0);
      downloaded += size;
    });

    // The page as a player opens it.
    const began = Date.now();
    await tab.goto(origin + "/");
    await tab.waitForFunction(() => window.umbraFirstFrame !== undefined, null, { timeout: 30000 });
    const firstFrame = await tab.evaluate(() => window.umbraFirstFrame);
    console.log(`budget: first frame ${Math.round(firstFrame)} ms after navigation ` +
                `(${Date.now() - began} ms seen by the test)`);
    await tab.waitForTimeout(1500);
    const compressed = downloaded;
    console.log(`budget: the page downloaded ${(compressed / 1e6).toFixed(2)} MB (compressed)`);
    check("the page downloads at most 8 MB", compressed > 0 && compressed <= 8e6,
          `${compressed} bytes`);
    const drawn = await tab.screenshot();
    check("the page draws (screenshot not blank)", colours(drawn) > 20);
    if (shotsDir) fs.writeFileSync(path.join(shotsDir, "page-start.png"), drawn);

    // Touch: the tutorial's skip button at its place on the screen opens the skip dialog, and
    // its Yes ends the tutorial (reference coordinates are 1080 x 1920; the page is half that).
    await tab.waitForTimeout(1000);
    await tab.touchscreen.tap(935 / 2, 95 / 2);
    await tab.waitForTimeout(1000);
    const dialog = await tab.screenshot();
    check("a touch reaches the game", comparePng(drawn, dialog).diff > 1);
    if (shotsDir) fs.writeFileSync(path.join(shotsDir, "page-skip-dialog.png"), dialog);
    await tab.touchscreen.tap(360 / 2, 1090 / 2);
    await tab.waitForTimeout(3000);
    const menu = await tab.screenshot();
    if (shotsDir) fs.writeFileSync(path.join(shotsDir, "page-menu.png"), menu);

    check("no console error while playing", errors.length === 0, errors.join(" | "));

    // A stored value survives a reload: the tutorial, ended above, is not shown again.
    await tab.reload();
    await tab.waitForFunction(() => window.umbraFirstFrame !== undefined, null, { timeout: 30000 });
    await tab.waitForTimeout(3000);
    const reloaded = await tab.screenshot();
    if (shotsDir) fs.writeFileSync(path.join(shotsDir, "page-reloaded.png"), reloaded);
    // The store's file and its write-ahead log, where the latest commits may still be.
    const stored = await tab.evaluate(() => ["/data/prefs.sqlite3", "/data/prefs.sqlite3-wal"]
      .filter((file) => FS.analyzePath(file).exists)
      .map((file) => new TextDecoder("latin1").decode(FS.readFile(file))).join(""));
    check("a stored value survives a reload",
          stored.includes("NOT_REAL_FIRST_TIME") && comparePng(reloaded, menu).diff < 3 &&
          comparePng(reloaded, drawn).diff > 1);

    // Frame rate of a night at 540 x 960: Play from the menu, then animation frames counted.
    await tab.touchscreen.tap(540 / 2, 1505 / 2);
    await tab.waitForTimeout(2500);
    const fps = await tab.evaluate(() => new Promise((resolve) => {
      let frames = 0;
      const start = performance.now();
      function step() {
        frames++;
        if (performance.now() - start < 3000) requestAnimationFrame(step);
        else resolve(frames / ((performance.now() - start) / 1000));
      }
      requestAnimationFrame(step);
    }));
    console.log(`budget: ${fps.toFixed(1)} frames a second in a night at 540 x 960`);
    const night = await tab.screenshot();
    if (shotsDir) fs.writeFileSync(path.join(shotsDir, "page-night.png"), night);
    check("no console error in a night", errors.length === 0, errors.join(" | "));

    // The console script, in the page and on the desktop.
    const encoded = encodeURIComponent(nightScript);
    await tab.goto(origin + "/?script=" + encoded);
    await tab.waitForFunction(() => window.umbraScript !== undefined, null, { timeout: 120000 });
    const web = await tab.evaluate(() => window.umbraScript);
    const native = nativeRun(tmp);
    check("the script runs to its end in the page", web.status === 0, web.output.slice(0, 300));
    const webDump = dumpOf(web.output);
    const nativeDump = dumpOf(native.output);
    check("the page's dump matches the desktop's", webDump !== "" && webDump === nativeDump,
          webDump === nativeDump ? "" : `\n web:    ${webDump.slice(0, 400)}\n native: ${nativeDump.slice(0, 400)}`);
    for (const name of shotNames) {
      const bytes = Buffer.from(await tab.evaluate(
        (file) => Array.from(FS.readFile(file)), `/tmp/umbra-web-${name}.png`));
      if (shotsDir) fs.writeFileSync(path.join(shotsDir, `script-${name}.png`), bytes);
      const { diff } = comparePng(bytes, native.pictures[name]);
      check(`the ${name} screenshot is not blank and close to the desktop's`,
            colours(bytes) > 20 && diff < 2, `mean difference ${diff.toFixed(3)}`);
    }
    check("no console error in the script run", errors.length === 0, errors.join(" | "));
  } finally {
    if (context) await context.close();
    if (srv) srv.child.kill("SIGTERM");
    fs.rmSync(tmp, { recursive: true, force: true });
  }
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed === 0 ? 0 : 1);
}

main().catch((e) => {
  console.error(e);
  console.log(`${passed} passed, ${failed + 1} failed`);
  process.exit(1);
});
