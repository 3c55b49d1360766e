// A phone held upright, from an empty browser: the studio's name, consent by touch, the menu,
// the world selection, the first tutorial and the first hole holed by touch drags (the
// recorded winning input, scaled to this screen). A reload keeps the career and opens the
// menu, not the first run.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { join } from "node:path";
import { start, phone, root } from "./support/setup.js";
import {
  openGame, report, until, tap, drag, recordedDrags, waitShotPossible, findAll, sleep, dragScale,
  canvasBox, fullPull, settled, shotOver,
} from "./support/game.js";

let env;
before(async () => { env = await start(); });
after(async () => { await env?.stop(); });

// The career a reload must keep: what the save holds.
const kept = ["nivelPlayer", "nivelExperiencia", "monedas", "mundo", "rango", "estrellasRango",
  "holesInOne", "bolasCompradas", "tutorial1Mostrado", "primerNivelCompletado"];

test("a new player on a phone plays the first hole by touch, and a reload keeps the career", async () => {
  const context = await env.browser.createBrowserContext();
  const { page, consoleLines } = await openGame(context, env.server.url, phone);
  const first = await report(page, { dumpTree: true });
  assert.equal(first.scene, "Inicio", "the studio's name comes first");
  await env.shot(page, "phone-1-studio");

  await tap(page, "ButtonAceptar", { touch: true, timeoutMs: 20000 });
  await until(page, (r) => r.scene === "MenuPrincipal", { what: "the menu" });
  await sleep(1500);
  await env.shot(page, "phone-2-menu");
  await tap(page, "BotonComenzar", { touch: true });
  await sleep(800);
  await env.shot(page, "phone-3-worlds");
  await tap(page, "BotonIniciarJuego", { touch: true });
  await until(page, (r) => r.scene === "Nivel1.1", { what: "the first hole" });
  await tap(page, "CanvasTutorial/Ventana/BotonOK", { touch: true });

  // Drawn at most twice as fine as CSS pixels, however dense the screen.
  const drawn = await page.evaluate(() => [document.getElementById("canvas").width,
    document.getElementById("canvas").height]);
  assert.deepEqual(drawn, [phone.width * 2, phone.height * 2], "the canvas's pixels");

  const canvas = (await canvasBox(page)).centre;
  // The first hole, with its recorded winning drags. Not the holes after it: the browser's
  // maths library rounds a few functions otherwise than the desktop's, so a ball that has
  // rolled a while lies a little elsewhere, and a recorded putt after it may miss.
  for (const [index, hole] of ["Nivel1.1"].entries()) {
    await until(page, (r) => r.scene === hole, { what: hole, timeoutMs: 30000 });
    const drags = await recordedDrags(join(root, `tests/holes/${hole}.json`));
    const scale = await dragScale(env.browser, env.server.url, page);
    const shots = [];
    let holed = false;
    for (const points of drags) {
      await waitShotPossible(page);
      const balls = (await report(page, { inspect: ["Ball"] })).inspect.Ball.tiros;
      const [from] = points;
      await drag(page, points.map((p) => ({
        x: canvas.x + (p.x - from.x) * scale,
        y: canvas.y + (p.y - from.y) * scale,
      })), { touch: true });
      const after = await shotOver(page, balls, `the shot on ${hole}`);
      const aim = (await report(page, { inspect: ["TouchBall"] })).inspect.TouchBall;
      const rest = findAll(await report(page, { dumpTree: true }), "Ball")[0]?.screenRect;
      shots.push({ force: aim.force, balls: after.inspect.Ball.tiros, rest });
      holed = after.inspect.Ball?.hoyoHecho === true;
      if (holed) break;
    }
    // Each shot's push, the balls left after it and where the ball lay, should it ever miss.
    assert.ok(holed, `${hole} holed by its recorded drags: ${JSON.stringify(shots)}`);
    if (index === 0) await env.shot(page, "phone-4-hole");
    const scored = await until(page, (r) => r.inspect.DataManager?._puntuaciones?.[index] !== -2,
      { options: { inspect: ["DataManager"] }, what: `the score of ${hole}` });
    // -1 is an ace; -2 a hole not played.
    assert.ok(scored.inspect.DataManager._puntuaciones[index] >= -1,
      `${hole} holed with a score: ${JSON.stringify(scored.inspect.DataManager._puntuaciones)}`);
  }
  await until(page, (r) => r.scene === "Nivel1.2", { what: "the next hole", timeoutMs: 30000 });
  const career = await report(page, { inspect: ["DataManager"] });
  assert.equal(career.inspect.DataManager.tutorial1Mostrado, true);
  assert.equal(career.inspect.DataManager.primerNivelCompletado, true);
  await sleep(500);
  await page.waitForFunction(() => window.minigolf.storageSettled(), { timeout: 20000 });
  const before = (await report(page, { inspect: ["DataManager"] })).inspect.DataManager;

  await page.reload();
  await page.waitForFunction(() => window.minigolf !== undefined, { timeout: 120000 });
  // The consent was answered: the menu follows the studio's name, not the consent screen.
  const again = await until(page, (r) => r.scene === "MenuPrincipal",
    { options: { inspect: ["DataManager"] }, what: "the menu after the reload", timeoutMs: 20000 });
  for (const key of kept)
    assert.deepEqual(again.inspect.DataManager[key], before[key], `${key} after the reload`);
  const menu = await report(page, { dumpTree: true });
  assert.equal(findAll(menu, "ButtonAceptar").length, 0, "no consent screen on a second visit");
  assert.ok(!consoleLines.some((l) => l.startsWith("pageerror")), consoleLines.join("\n"));
  await context.close();
});

// Full pulls that hole world 1's last hole from the tee in this browser, tried in turn (the
// browser's touches land on whole CSS pixels, so the angles are the browser's own, not the
// desktop's: `shot_search Nivel1.3 --full-pull --map` shows the desktop's).
const lastHoleAces = [56, 57, 55, 58];

test("world 1's last hole holed by a full pull on a phone opens the world-complete panel", async () => {
  let holed = false;
  const tried = [];
  for (const angle of lastHoleAces) {
    const context = await env.browser.createBrowserContext();
    const { page, consoleLines } = await openGame(context, `${env.server.url}?scene=Nivel1.3`, phone);
    const first = await report(page, { dumpTree: true });
    if (findAll(first, "CanvasTutorial/Ventana/BotonOK").length)
      await tap(page, "CanvasTutorial/Ventana/BotonOK", { touch: true });
    await waitShotPossible(page);
    const balls = (await report(page, { inspect: ["Ball"] })).inspect.Ball.tiros;
    await fullPull(page, angle, { touch: true });
    const after = await shotOver(page, balls, `the full pull at ${angle} degrees`);
    const aimed = (await report(page, { inspect: ["TouchBall"] })).inspect.TouchBall;
    assert.equal(aimed.distance, aimed.maxDistance, `the pull at ${angle} degrees is a full one`);
    tried.push(angle);
    if (after.inspect.Ball.hoyoHecho) {
      holed = true;
      // The panel's buttons come last, once its figures have been counted in.
      await settled(page, "CanvasLevelComplete/BotonSiguiente", { timeoutMs: 30000 });
      await sleep(1000);
      await env.shot(page, "phone-5-world-complete");
      const end = await report(page, { inspect: ["DataManager"] });
      assert.equal(end.scene, "Nivel1.3");
      assert.ok(end.inspect.DataManager.mundo >= 1, `world 1 counts as complete: ${end.inspect.DataManager.mundo}`);
      assert.ok(!consoleLines.some((l) => l.startsWith("pageerror")), consoleLines.join("\n"));
    }
    await context.close();
    if (holed) break;
  }
  assert.ok(holed, `no full pull of ${tried.join(", ")} degrees holed Nivel1.3 from the tee`);
});
