// The page's life around the game: a hidden tab (another tab, a phone locked) pauses a hole
// and keeps the reminder, and a browser that refuses to store the data folder shows the same
// notice as a failed save on the desktop while the game goes on.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { start, phone } from "./support/setup.js";
import { openGame, report, until, tap, waitShotPossible, sleep, findAll } from "./support/game.js";

let env;
before(async () => { env = await start(); });
after(async () => { await env?.stop(); });

// What the browser does when the tab goes out of sight or comes back.
async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, "hidden", { value: h, configurable: true });
    Object.defineProperty(document, "visibilityState", { value: h ? "hidden" : "visible", configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}

test("a hidden tab pauses the hole at once, and coming back finds it paused", async () => {
  const context = await env.browser.createBrowserContext();
  const { page } = await openGame(context, env.server.url + "?scene=Nivel1.1", phone);
  await tap(page, "CanvasTutorial/Ventana/BotonOK", { touch: true });
  await waitShotPossible(page);
  const pauseWindow = async () => findAll(await report(page, { dumpTree: true }), "CanvasPausa/Ventana").length > 0;
  assert.equal(await pauseWindow(), false);

  await setHidden(page, true);
  // No animation frame needed: the game heard it while the page was going away.
  assert.equal(await pauseWindow(), true, "paused the moment the tab was hidden");

  await setHidden(page, false);
  await sleep(500);
  await env.shot(page, "hidden-tab-paused");
  assert.equal(await pauseWindow(), true, "coming back finds the hole paused, for the player to resume");
  await context.close();
});

test("a tab hidden on the menu schedules the reminder, and coming back cancels it", async () => {
  const context = await env.browser.createBrowserContext();
  const { page, consoleLines } = await openGame(context, env.server.url + "?scene=MenuPrincipal", phone);
  await until(page, (r) => r.scene === "MenuPrincipal" && r.frames > 30, { what: "the menu" });
  await sleep(300);
  const before = consoleLines.length;
  const since = (prefix) => consoleLines.slice(before).some((l) => l.startsWith(prefix));
  await setHidden(page, true);
  await sleep(300);  // the console's lines reach the test a little later
  assert.ok(since("Notification scheduled"), consoleLines.slice(before).join("\n"));
  await setHidden(page, false);
  await until(page, () => since("Notifications cancelled"), { what: "the reminder cancelled", timeoutMs: 10000 });
  await context.close();
});

test("a browser that refuses to store shows the save notice and the game goes on", async () => {
  const context = await env.browser.createBrowserContext();
  // Private browsing with its quota used up: every write to IndexedDB is refused.
  const refuse = (page) => page.evaluateOnNewDocument(() => {
    IDBObjectStore.prototype.put = function () {
      throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
    };
  });
  const { page: game, consoleLines } = await openGame(context, env.server.url, phone, refuse);
  await until(game, (r) => (r.saveFailures ?? []).length > 0, { what: "the save notice", timeoutMs: 20000 });
  const rep = await report(game, { dumpTree: true });
  assert.equal(rep.saveFailures[0].notice, "Progress could not be saved");
  assert.ok(findAll(rep, "CanvasAvisoGuardado/Ventana").length > 0, "the notice is on screen");
  await env.shot(game, "storage-refused");
  // The game goes on: the studio's name leads to the consent screen as on any first visit.
  await tap(game, "ButtonAceptar", { touch: true, timeoutMs: 20000 });
  await until(game, (r) => r.scene === "MenuPrincipal", { what: "the menu" });
  assert.ok(consoleLines.some((l) => l.includes("could not be stored")));
  await context.close();
});

test("a browser without WebAssembly or WebGL is told so in a plain sentence", async () => {
  const cases = [
    { name: "no WebAssembly", prepare: () => { delete window.WebAssembly; }, says: /no WebAssembly/ },
    { name: "no WebGL", prepare: () => { HTMLCanvasElement.prototype.getContext = () => null; }, says: /WebGL/ },
  ];
  for (const c of cases) {
    const context = await env.browser.createBrowserContext();
    const page = await context.newPage();
    await page.evaluateOnNewDocument(c.prepare);
    await page.goto(env.server.url);
    const text = await page.$eval("#problem", (e) => (e.hidden ? "" : e.textContent));
    assert.match(text, c.says, c.name);
    assert.equal(await page.evaluate(() => document.querySelector('script[src="minigolf.js"]')), null,
      `${c.name}: the game is not even fetched`);
    await context.close();
  }
});
