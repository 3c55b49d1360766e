// The start of the page: what the player sees first is not held back by work that can wait.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { start, phone } from "./support/setup.js";
import { openGame } from "./support/game.js";

let env;
before(async () => { env = await start(); });
after(async () => { await env?.stop(); });

test("the first frame reaches the screen before any sound is made, and the music is made after", async () => {
  const context = await env.browser.createBrowserContext();
  // The frames stop once the first has started: what the game did in that frame's task is
  // all there is to see, since the browser shows the frame only when the task ends.
  const stopAfterFirst = (page) => page.evaluateOnNewDocument(() => {
    window.addEventListener("minigolf-started", () => Module.pauseMainLoop());
  });
  const { page } = await openGame(context, env.server.url, phone, stopAfterFirst);
  const first = await page.evaluate(() => ({
    frames: JSON.parse(window.minigolf.report()).frames,
    sounds: window.minigolf.soundsMade(),
  }));
  assert.deepEqual(first, { frames: 1, sounds: 0 });

  await page.evaluate(() => Module.resumeMainLoop());
  await page.waitForFunction(() => window.minigolf.soundsMade() > 0, { timeout: 60000 });
  await context.close();
});
