// A desktop browser: the canvas stands upright in the middle of a landscape window, the mouse
// taps, and the keyboard aims and shoots: the first hole holed with keys alone.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { join } from "node:path";
import { start, desktop, root } from "./support/setup.js";
import {
  openGame, report, until, tap, recordedDrags, waitShotPossible, sleep, dragScale, canvasBox,
} from "./support/game.js";

let env;
before(async () => { env = await start(); });
after(async () => { await env?.stop(); });

async function press(page, key, times = 1) {
  for (let i = 0; i < times; i++) {
    await page.keyboard.down(key);
    await sleep(40);
    await page.keyboard.up(key);
    await sleep(40);
  }
}

const touchBall = async (page) => (await report(page, { inspect: ["TouchBall", "Ball"] })).inspect;
const angleOf = (d) => (Math.atan2(d.y ?? d[1], d.x ?? d[0]) * 180) / Math.PI;

test("a desktop window shows the game upright and centred, and keys alone hole the first hole", async () => {
  const context = await env.browser.createBrowserContext();
  const { page } = await openGame(context, env.server.url + "?scene=Nivel1.1", desktop);
  const box = await canvasBox(page);
  assert.ok(box.height > box.width, `upright: ${JSON.stringify(box)}`);
  assert.equal(box.height, desktop.height);
  assert.ok(Math.abs(box.x + box.width / 2 - desktop.width / 2) <= 1, `centred: ${JSON.stringify(box)}`);

  await tap(page, "CanvasTutorial/Ventana/BotonOK");  // the mouse
  await env.shot(page, "desktop-1-hole");
  const drags = await recordedDrags(join(root, "tests/holes/Nivel1.1.json"));
  const canvasCentre = box.centre;
  const scale = await dragScale(env.browser, env.server.url, page);
  let state = null;
  for (const points of drags) {
    await waitShotPossible(page);
    const tiros = (await touchBall(page)).Ball.tiros;
    // The aim of the recorded drag, as the game takes it, read while the mouse holds it; the
    // mouse then goes back to where it pressed, which lets go without a shot.
    const from = points[0];
    const last = points[points.length - 1];
    await page.mouse.move(canvasCentre.x, canvasCentre.y);
    await page.mouse.down();
    await sleep(60);
    await page.mouse.move(canvasCentre.x + (last.x - from.x) * scale, canvasCentre.y + (last.y - from.y) * scale, { steps: 4 });
    await sleep(100);
    const aimed = (await touchBall(page)).TouchBall;
    await page.mouse.move(canvasCentre.x, canvasCentre.y, { steps: 4 });
    await sleep(60);
    await page.mouse.up();
    await sleep(200);
    assert.equal((await touchBall(page)).Ball.tiros, tiros, "letting go where it pressed shoots nothing");

    // The keys: confirm shows the aim, the arrows turn it a degree and size it a step, confirm shoots.
    await press(page, "Enter");
    await sleep(100);
    const shown = (await touchBall(page)).TouchBall;
    const turn = Math.round(((angleOf(aimed.direction) - angleOf(shown.direction) + 540) % 360) - 180);
    await press(page, turn > 0 ? "ArrowLeft" : "ArrowRight", Math.abs(turn));
    const step = shown.maxDistance / 40;
    const power = Math.round((aimed.distance - shown.distance) / step);
    await press(page, power > 0 ? "ArrowUp" : "ArrowDown", Math.abs(power));
    await press(page, "Enter");
    state = await until(page, (r) => r.inspect.Ball?.hoyoHecho || r.inspect.Ball?.tiros < tiros,
      { options: { inspect: ["Ball"] }, what: "the key shot" });
    state = await until(page, (r) => r.inspect.Ball?.hoyoHecho || !r.inspect.Ball?.tiroRealizado,
      { options: { inspect: ["Ball"] }, what: "the key shot to end", timeoutMs: 30000 });
    if (state.inspect.Ball?.hoyoHecho) break;
  }
  await env.shot(page, "desktop-2-holed");
  assert.equal(state.inspect.Ball.hoyoHecho, true, "the keys hole the hole");
  await context.close();
});
