// What the browser benches share: the built page's folder, a number from the command line and
// the phone they play on.
import { join, resolve, dirname } from "node:path";
import { fileURLToPath } from "node:url";

export const root = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
export const pageDir = resolve(process.env.MINIGOLF_WEB_DIR ?? join(root, "build-web"));

// The number after NAME on the command line, or `fallback`.
export const arg = (name, fallback) => {
  const i = process.argv.indexOf(name);
  return i > 0 ? Number(process.argv[i + 1]) : fallback;
};

export const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
