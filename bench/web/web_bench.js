// The browser build's figures, each against its anchor in the same run where one exists:
//   sizes   what the page, its script, wasm and data weigh, plain and gzip-compressed
//   start   navigation to the first drawn frame (the studio's name), against the bare SDL2
//           page built the same way (clear and present only), in turns: `shown` is the
//           figure, `marked` (when the page calls its frame drawn) shows what held it after
//   frames  a hole's frames (a shot on Nivel1.2, 30 s), the work of each and the time between
//           them, against the bare page's over the same time
// Run after scripts/build-web:  node bench/web/web_bench.js [--runs N] [--seconds S] [--start-only]
import { readFile } from "node:fs/promises";
import { gzipSync } from "node:zlib";
import { join } from "node:path";
import { root, pageDir, arg, phone } from "./common.js";
import { serve } from "../../tests/web/support/serve.js";
import { launch } from "../../tests/web/support/browser.js";
import {
  openGame, tap, drag, recordedDrags, waitShotPossible, findAll, report, sleep, canvasBox,
} from "../../tests/web/support/game.js";

const dir = pageDir;
const runs = arg("--runs", 5);
const seconds = arg("--seconds", 30);
const startOnly = process.argv.includes("--start-only");

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  const m = Math.floor(s.length / 2);
  return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2;
};
const quantile = (xs, q) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(q * xs.length))];
const mb = (n) => (n / 1e6).toFixed(2) + " MB";

async function sizes() {
  let plain = 0;
  let packed = 0;
  for (const f of ["index.html", "page.css", "manifest.webmanifest", "minigolf.js", "minigolf.wasm", "minigolf.data"]) {
    const bytes = await readFile(join(dir, f));
    const gz = gzipSync(bytes, { level: 9 }).length;
    plain += bytes.length;
    packed += gz;
    console.log(`size ${f}: ${mb(bytes.length)}, gzip ${mb(gz)}`);
  }
  console.log(`size total: ${mb(plain)}, gzip ${mb(packed)}`);
}

// Milliseconds from navigation to the page's first frame, in a fresh context each time:
// `marked` when the page says its first frame is drawn, `shown` at the next animation frame,
// the first the browser can begin once the page's task that drew it has ended (whatever that
// task went on to do is paid for before the player sees the frame).
async function firstFrame(browser, url, mark) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(phone);
  await page.evaluateOnNewDocument((m) => {
    let marked;
    Object.defineProperty(window, m, {
      get: () => marked,
      set: (ms) => {
        marked = ms;
        requestAnimationFrame(() => { window.benchShownMs = performance.now(); });
      },
    });
  }, mark);
  await page.goto(url);
  await page.waitForFunction(() => window.benchShownMs !== undefined, { timeout: 120000 });
  const ms = await page.evaluate((m) => ({ marked: window[m], shown: window.benchShownMs }), mark);
  await context.close();
  return ms;
}

// Frame work (from the page's own ring) and the time between animation frames over `seconds`.
async function frames(page, fn) {
  await page.evaluate(() => {
    window.benchIntervals = [];
    let last = performance.now();
    const step = (t) => { window.benchIntervals.push(t - last); last = t; window.benchRaf = requestAnimationFrame(step); };
    window.benchRaf = requestAnimationFrame(step);
  });
  const read = () => page.evaluate(`(${ring})(${JSON.stringify(fn)})`);
  const before = await read();
  await sleep(seconds * 1000);
  const after = await read();
  const intervals = await page.evaluate(() => { cancelAnimationFrame(window.benchRaf); return window.benchIntervals.slice(1); });
  const work = after.times.slice(Math.max(0, after.times.length - (after.total - before.total)));
  return { work, intervals };
}

// The last frames' work from a page's ring of 4096 (see minigolf_frame_times), and how many
// frames there were in all.
const ring = (fn) => {
  const p = Module._malloc(4);
  const at = Module.ccall(fn, "number", ["number"], [p]);
  const count = Module.getValue(p, "i32");
  Module._free(p);
  const out = [];
  for (let i = Math.max(0, count - 4096); i < count; i++) out.push(Module.HEAPF32[(at >> 2) + (i % 4096)]);
  return { times: out, total: count };
};

function describe(name, { work, intervals }) {
  console.log(`${name}: ${work.length} frames, work median ${median(work).toFixed(2)} ms, p99 ${quantile(work, 0.99).toFixed(2)} ms; ` +
    `between frames median ${median(intervals).toFixed(2)} ms, p99 ${quantile(intervals, 0.99).toFixed(2)} ms`);
}

const server = await serve(dir, { gzip: true });
const { browser, close } = await launch();
try {
  await sizes();
  // The server compresses each file when first asked for it: that is done before the runs.
  for (const f of ["bare.html", "bare_sdl_page.js", "bare_sdl_page.wasm", "index.html", "minigolf.js", "minigolf.wasm", "minigolf.data"])
    await (await fetch(server.url + f, { headers: { "accept-encoding": "gzip" } })).arrayBuffer();
  const game = [];
  const bare = [];
  for (let i = 0; i < runs; i++) {
    bare.push(await firstFrame(browser, server.url + "bare.html", "firstFrameMs"));
    game.push(await firstFrame(browser, server.url, "minigolfFirstFrameMs"));
  }
  for (const key of ["shown", "marked"]) {
    const g = game.map((x) => x[key]);
    const b = bare.map((x) => x[key]);
    console.log(`start ${key}: game ${g.map((x) => x.toFixed(0)).join(" ")} ms, bare ${b.map((x) => x.toFixed(0)).join(" ")} ms`);
    console.log(`start ${key}: median game ${median(g).toFixed(0)} ms, bare ${median(b).toFixed(0)} ms, ratio ${(median(g) / median(b)).toFixed(2)}x`);
  }
  if (!startOnly) {
    // The hole: its recorded first drag, scaled to the phone, then 30 s of frames.
    const context = await browser.createBrowserContext();
    const { page } = await openGame(context, server.url + "?scene=Nivel1.2", phone);
    const rep = await report(page, { dumpTree: true });
    if (findAll(rep, "CanvasTutorial/Ventana/BotonOK").length) await tap(page, "CanvasTutorial/Ventana/BotonOK", { touch: true });
    await waitShotPossible(page);
    const box = (await canvasBox(page)).centre;
    const [points] = await recordedDrags(join(root, "tests/holes/Nivel1.2.json"));
    const scale = phone.width / 540;
    await drag(page, points.map((p) => ({ x: box.x + (p.x - points[0].x) * scale, y: box.y + (p.y - points[0].y) * scale })), { touch: true });
    describe("frames game (Nivel1.2, a shot)", await frames(page, "minigolf_frame_times"));
    await context.close();
    const bareContext = await browser.createBrowserContext();
    const barePage = await bareContext.newPage();
    await barePage.setViewport(phone);
    await barePage.goto(server.url + "bare.html");
    await barePage.waitForFunction(() => window.firstFrameMs !== undefined);
    describe("frames bare", await frames(barePage, "bare_frame_times"));
    await bareContext.close();
  }
} finally {
  await close();
  await server.close();
}
