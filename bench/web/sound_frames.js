// The longest frames of the page's first seconds, while the sounds the first scenes ask for
// are made on the main thread (the browser has no threads): from a fresh profile, the phone
// page is opened, touched once at the centre (sound may start only then) and left for a few
// seconds; the frames' work comes from the page (minigolf_frame_times).
// Run after scripts/build-web:  node bench/web/sound_frames.js [--runs N] [--seconds S]
import { pageDir, arg, phone } from "./common.js";
import { serve } from "../../tests/web/support/serve.js";
import { launch } from "../../tests/web/support/browser.js";
import { openGame, sleep, canvasBox } from "../../tests/web/support/game.js";

const dir = pageDir;
const runs = arg("--runs", 3);
const seconds = arg("--seconds", 8);

const frameTimes = (page) => page.evaluate(() => window.minigolf.frameTimes());
// The n longest, each with its frame's number from the page's first (ms@frame).
const top = (xs, n, from = 0) => xs.map((ms, i) => [ms, i + from]).sort((a, b) => b[0] - a[0]).slice(0, n)
  .map(([ms, i]) => `${ms.toFixed(1)}@${i}`).join(" ");

const server = await serve(dir);
const { browser, close } = await launch();
try {
  for (let run = 0; run < runs; run++) {
    const context = await browser.createBrowserContext();
    const { page } = await openGame(context, server.url, phone);
    await sleep(1000);
    const untouched = await frameTimes(page);
    const box = (await canvasBox(page)).centre;
    await page.touchscreen.tap(box.x, box.y);
    await sleep(seconds * 1000);
    const all = await frameTimes(page);
    const made = await page.evaluate(() => window.minigolf.soundsMade());
    const after = all.slice(untouched.length);
    console.log(`run ${run + 1}: before the touch ${untouched.length} frames, longest ${top(untouched, 3)} ms; ` +
      `${seconds} s after it ${after.length} frames, longest ${top(after, 5, untouched.length)} ms; sounds made ${made}`);
    await context.close();
  }
} finally {
  await close();
  await server.close();
}
