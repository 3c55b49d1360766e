// Playing the page as a player does: taps and drags on the game's objects found by name in
// its own report (window.minigolf.report), whose rectangles are in the page's CSS pixels.
import { readFile } from "node:fs/promises";

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A page of the game with its console kept; resolves once window.minigolf exists.
// `prepare(page)` runs before the page loads (a script to set up the browser's side).
export async function openGame(context, url, viewport, prepare = null) {
  const page = await context.newPage();
  if (prepare) await prepare(page);
  const consoleLines = [];
  page.on("console", (m) => consoleLines.push(m.text()));
  page.on("pageerror", (e) => consoleLines.push("pageerror: " + e.message));
  await page.setViewport(viewport);
  const started = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => window.minigolf !== undefined, { timeout: 120000 });
  return { page, consoleLines, startMs: Date.now() - started };
}

// The canvas's place on the page in CSS pixels, with its centre.
export async function canvasBox(page) {
  const box = await page.evaluate(() => {
    const b = document.getElementById("canvas").getBoundingClientRect();
    return { x: b.left, y: b.top, width: b.width, height: b.height };
  });
  return { ...box, centre: { x: box.x + box.width / 2, y: box.y + box.height / 2 } };
}

export async function report(page, options = {}) {
  return JSON.parse(await page.evaluate((o) => window.minigolf.report(o), options));
}

// Polls the report until `done(report)` holds; throws with the last report's scene and log.
export async function until(page, done, { options = {}, timeoutMs = 60000, what = "" } = {}) {
  const end = Date.now() + timeoutMs;
  let last = null;
  while (Date.now() < end) {
    last = await report(page, options);
    if (done(last)) return last;
    await sleep(100);
  }
  throw new Error(`timed out waiting for ${what}: scene ${last?.scene}, log ${JSON.stringify(last?.log?.slice(-10))}`);
}

// The objects whose path ends with `target`'s names ("A/B/Name": ancestors in that order, at
// any depth), drawn with a size.
export function findAll(rep, target) {
  const wanted = target.split("/");
  return (rep.objects ?? []).filter((o) => {
    if (!Array.isArray(o.screenRect) || o.screenRect[2] <= 0 || o.screenRect[3] <= 0) return false;
    const names = o.path.split("/");
    if (names[names.length - 1] !== wanted[wanted.length - 1]) return false;
    let i = 0;
    for (const name of names.slice(0, -1)) if (name === wanted[i]) i++;
    return i >= wanted.length - 1;
  });
}

export function centre(object) {
  const [x, y, w, h] = object.screenRect;
  return { x: x + w / 2, y: y + h / 2 };
}

// Waits for `target` to be on screen and standing still (a panel that slides or grows in
// takes no taps yet; a button that pulses for ever counts as still after two seconds) and
// returns its centre.
export async function settled(page, target, { timeoutMs = 30000 } = {}) {
  const where = async () => {
    const rep = await until(page, (r) => findAll(r, target).length > 0, {
      options: { dumpTree: true },
      timeoutMs,
      what: target,
    });
    return findAll(rep, target)[0].screenRect.join(",");
  };
  let rect = await where();
  const patience = Date.now() + 2000;
  for (let still = 0; still < 2 && Date.now() < patience;) {
    await sleep(150);
    const now = await where();
    still = now === rect ? still + 1 : 0;
    rect = now;
  }
  const [x, y, w, h] = rect.split(",").map(Number);
  return { x: x + w / 2, y: y + h / 2 };
}

// Taps `target`'s centre once it stands still, by touch or with the mouse.
export async function tap(page, target, { touch = false, timeoutMs = 30000 } = {}) {
  const point = await settled(page, target, { timeoutMs });
  if (touch) {
    await page.touchscreen.tap(point.x, point.y);
  } else {
    await page.mouse.click(point.x, point.y);
  }
  return point;
}

// A drag through `points` (page CSS pixels), one step a frame or so, by touch or mouse.
export async function drag(page, points, { touch = false } = {}) {
  const [first, ...rest] = points;
  if (touch) {
    await page.touchscreen.touchStart(first.x, first.y);
    for (const p of rest) {
      await sleep(20);
      await page.touchscreen.touchMove(p.x, p.y);
    }
    await sleep(20);
    await page.touchscreen.touchEnd();
  } else {
    await page.mouse.move(first.x, first.y);
    await page.mouse.down();
    for (const p of rest) {
      await sleep(20);
      await page.mouse.move(p.x, p.y);
    }
    await sleep(20);
    await page.mouse.up();
  }
}

// A tee shot pulled past the drag's limit from the canvas's centre, as a player pulls as far as
// the finger goes: the ball flies at `angleDeg` (0 to the right, 90 up) at full power.
export async function fullPull(page, angleDeg, { touch = false } = {}) {
  const box = await canvasBox(page);
  const length = 0.3 * box.height;
  const a = (angleDeg * Math.PI) / 180;
  const points = [0, 1, 2, 3, 4].map((k) => ({
    x: box.centre.x - (length * Math.cos(a) * k) / 4,
    y: box.centre.y + (length * Math.sin(a) * k) / 4,
  }));
  await drag(page, points, { touch });
}

// The drags of a recorded winning input (tests/holes), each as its list of points.
export async function recordedDrags(file) {
  const events = JSON.parse(await readFile(file, "utf8"));
  const drags = [];
  for (const e of events) {
    if (e.action === "down") drags.push([{ x: e.x, y: e.y }]);
    else if (e.action === "move" || e.action === "up") drags[drags.length - 1].push({ x: e.x, y: e.y });
  }
  return drags;
}

const ball = (rep) => rep.inspect?.Ball;

// Whether the ball can be shot: still, grounded, with balls left, nothing under way.
export function shotPossible(rep) {
  const b = ball(rep);
  return Boolean(b && !b.tiroRealizado && !b.comprobandoBolaParada && !b.pausado &&
    !b.lavaTocada && b.grounded && b.tiros > 0 && !b.hoyoHecho);
}

// After a drag: waits for its shot to be taken (a ball fewer than `ballsBefore`, or holed)
// and then for it to end (holed, or the ball ready again), and returns the last report. A
// slow frame may come after the drag's last event: until then the ball is still as it was.
export async function shotOver(page, ballsBefore, what) {
  const options = { inspect: ["Ball"] };
  await until(page, (r) => r.inspect.Ball?.hoyoHecho || r.inspect.Ball?.tiros < ballsBefore,
    { options, what: `${what} to be taken`, timeoutMs: 30000 });
  return until(page, (r) => r.inspect.Ball?.hoyoHecho || r.inspect.Ball?.tiroRealizado === false,
    { options, what: `${what} to end`, timeoutMs: 30000 });
}

// Waits until the ball can be shot and the view stands still: a drag aims through the camera,
// so a view still gliding after the ball would turn the same finger into another shot.
export async function waitShotPossible(page) {
  await until(page, shotPossible, { options: { inspect: ["Ball"] }, what: "a shot to be possible" });
  let last = "";
  for (let still = 0, tries = 0; still < 3 && tries < 50; tries++) {
    const rep = await report(page, { dumpTree: true });
    const ball = findAll(rep, "Ball")[0];
    const now = ball ? ball.screenRect.map((v) => v.toFixed(1)).join(",") : "";
    still = now === last ? still + 1 : 0;
    last = now;
    await sleep(150);
  }
}

// The ball's width on screen once it lies on the ground in play (not while the hole's
// opening view is under way).
async function restingBallWidth(page) {
  const rep = await until(page, (r) => r.inspect.Ball?.grounded && findAll(r, "Ball").length > 0,
    { options: { dumpTree: true, inspect: ["Ball"] }, what: "the ball at rest", timeoutMs: 30000 });
  return findAll(rep, "Ball")[0].screenRect[2];
}

// Pixels of the page per pixel of the screen the inputs were recorded on (540x960) for the
// hole `holePage` is playing, measured on the ball at rest in both: a drag aims in the world,
// so it must cover the same world distance, and each hole may frame its own view. The
// 540x960 page opens in a context of its own, with storage of its own; the hole's page comes
// to the front again after it (a page behind others gets no animation frames).
export async function dragScale(browser, url, holePage) {
  await waitShotPossible(holePage);
  const scene = (await report(holePage)).scene;
  const here = await restingBallWidth(holePage);
  const context = await browser.createBrowserContext();
  const { page } = await openGame(context, `${url}?scene=${scene}`,
    { width: 540, height: 960, deviceScaleFactor: 1 });
  await sleep(2500);
  const there = await restingBallWidth(page);
  await context.close();
  await holePage.bringToFront();
  return here / there;
}
