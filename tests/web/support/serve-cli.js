// scripts/play-web: serves the built page until stopped (Ctrl+C), compressed as a web
// server would.
import { resolve } from "node:path";
import { networkInterfaces } from "node:os";
import { serve } from "./serve.js";

const [dir, host = "127.0.0.1", port = "8080"] = process.argv.slice(2);
const server = await serve(resolve(dir), { host, port: Number(port), gzip: true });
console.log(`Mini Golf is at ${server.url}`);
if (host === "0.0.0.0") {
  for (const nets of Object.values(networkInterfaces())) {
    for (const net of nets ?? []) {
      if (net.family === "IPv4" && !net.internal) console.log(`  from a phone on this network: http://${net.address}:${port}/`);
    }
  }
}
console.log("Ctrl+C stops it.");
