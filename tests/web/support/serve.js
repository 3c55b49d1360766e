// A small static server for the built page, on the loopback address only.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join, normalize, sep } from "node:path";
import { gzipSync } from "node:zlib";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".svg": "image/svg+xml",
  ".png": "image/png",
  ".webmanifest": "application/manifest+json",
};

// Serves `root` on `host` (127.0.0.1 unless asked) at a free port (or `port`). With `gzip`, answers that the
// browser accepts compressed are sent so, as a web server would. Returns {url, close, sent}:
// `sent` counts the bytes that went out for each path.
export async function serve(root, { host = "127.0.0.1", port = 0, gzip = false } = {}) {
  const sent = new Map();
  // Compressed once, as a server that keeps its files compressed beside them sends them.
  const compressed = new Map();
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://x").pathname);
    const file = normalize(join(root, path.endsWith("/") ? path + "index.html" : path));
    // Nothing outside the page's folder, whatever the path says.
    if (file !== root && !file.startsWith(root.endsWith(sep) ? root : root + sep)) {
      response.writeHead(403).end();
      return;
    }
    let body;
    try {
      body = await readFile(file);
    } catch {
      response.writeHead(404).end();
      return;
    }
    const headers = {
      "Content-Type": types[extname(file)] ?? "application/octet-stream",
      "Cache-Control": "no-cache",
    };
    if (gzip && /\bgzip\b/.test(request.headers["accept-encoding"] ?? "")) {
      if (!compressed.has(file)) compressed.set(file, gzipSync(body, { level: 9 }));
      body = compressed.get(file);
      headers["Content-Encoding"] = "gzip";
    }
    headers["Content-Length"] = body.length;
    sent.set(path, (sent.get(path) ?? 0) + body.length);
    response.writeHead(200, headers).end(body);
  });
  await new Promise((resolve) => server.listen(port, host, resolve));
  const { port: bound } = server.address();
  return {
    url: `http://${host === "0.0.0.0" ? "127.0.0.1" : host}:${bound}/`,
    sent,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}
