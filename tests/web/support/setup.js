// What every browser test shares: the built page served on 127.0.0.1, one chromium, and a
// folder for the screenshots each step leaves.
import { mkdir } from "node:fs/promises";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { existsSync } from "node:fs";
import { serve } from "./serve.js";
import { launch } from "./browser.js";

const here = dirname(fileURLToPath(import.meta.url));
export const root = resolve(here, "../../..");
export const pageDir = resolve(process.env.MINIGOLF_WEB_DIR ?? join(root, "build-web"));
export const shotsDir = resolve(process.env.MINIGOLF_WEB_SHOTS ?? join(pageDir, "test-shots"));

export async function start() {
  if (!existsSync(join(pageDir, "minigolf.wasm")))
    throw new Error(`no page in ${pageDir}: run scripts/build-web first`);
  await mkdir(shotsDir, { recursive: true });
  const server = await serve(pageDir);
  const { browser, close } = await launch();
  return {
    server,
    browser,
    shot: (page, name) => page.screenshot({ path: join(shotsDir, name + ".png") }),
    stop: async () => {
      await close();
      await server.close();
    },
  };
}

export const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
export const desktop = { width: 1280, height: 800, deviceScaleFactor: 1 };
