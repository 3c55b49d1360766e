// Debian's chromium, headless, from an empty profile, driven by puppeteer-core.
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join, delimiter } from "node:path";
import { existsSync } from "node:fs";
import puppeteer from "puppeteer-core";

// The browser named by CHROMIUM, else the first chromium on the PATH.
export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH ?? "").split(delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      const candidate = join(dir, name);
      if (existsSync(candidate)) return candidate;
    }
  }
  throw new Error("no chromium on the PATH (apt-get install chromium, or set CHROMIUM)");
}

export async function launch() {
  const profile = await mkdtemp(join(tmpdir(), "minigolf-web-"));
  const args = [
    "--headless=new",
    // The software WebGL of a machine without a graphics card.
    "--use-gl=swiftshader",
    "--enable-unsafe-swiftshader",
    "--ignore-gpu-blocklist",
    // Nothing but the page on the loopback address: no updates, no sync, no probes.
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--disable-quic",
    "--no-first-run",
    "--no-default-browser-check",
    // Sound may start without a gesture only where a test asks; timers of hidden pages run.
    "--disable-background-timer-throttling",
    "--disable-renderer-backgrounding",
  ];
  // Chromium will not start as root with its sandbox; users' runs keep it.
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({
    executablePath: findChromium(),
    userDataDir: profile,
    args,
    protocolTimeout: 120000,
  });
  const close = async () => {
    await browser.close();
    await rm(profile, { recursive: true, force: true });
  };
  return { browser, close };
}
