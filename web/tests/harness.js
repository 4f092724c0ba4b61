// What the browser tests share: a static server for the built pages on 127.0.0.1, headless Chromium
// driven by playwright-core, and the game's page-side helpers (trace lines, object points).
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { existsSync } from 'node:fs';
import { delimiter, extname, join, resolve } from 'node:path';
import { chromium } from 'playwright-core';

export const buildDir = resolve(process.env.RINGPOUR_WEB_BUILD || new URL('../../build/web', import.meta.url).pathname);

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.json': 'application/json' };

// Serves the build folder; every request is counted by path.
export async function serve() {
  const requests = [];
  const server = createServer(async (req, res) => {
    const path = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    requests.push(path);
    const file = join(buildDir, path);
    if (!file.startsWith(buildDir) || !existsSync(file)) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'content-type': types[extname(file)] || 'application/octet-stream', 'cache-control': 'no-store' });
    res.end(await readFile(file));
  });
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  const base = `http://127.0.0.1:${server.address().port}`;
  return { base, requests, close: () => new Promise((ok) => server.close(ok)) };
}

// Debian's headless shell (or chromium) from PATH, or the browser named by RINGPOUR_CHROMIUM.
export function findBrowser() {
  if (process.env.RINGPOUR_CHROMIUM) return process.env.RINGPOUR_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(delimiter))
    for (const name of ['chromium-headless-shell', 'chromium'])
      if (dir && existsSync(join(dir, name))) return join(dir, name);
  throw new Error('no chromium-headless-shell or chromium on PATH (scripts/deps.sh installs it; RINGPOUR_CHROMIUM names another)');
}

export async function launch() {
  return chromium.launch({
    executablePath: findBrowser(),
    headless: true,
    args: [
      // WebGL 2 on the CPU: no GPU is assumed.
      '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
      // No calls home: this machine (and CI) has no network beyond loopback.
      '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
      '--disable-quic', '--autoplay-policy=user-gesture-required',
    ],
  });
}

// A page of `size` CSS pixels that keeps every console line and the parsed trace events.
export async function openPage(browser, { width = 405, height = 720 } = {}) {
  const context = await browser.newContext({ viewport: { width, height } });
  const page = await context.newPage();
  const lines = [];
  const events = [];
  page.on('console', (msg) => {
    const text = msg.text();
    lines.push(text);
    if (text.startsWith('{"t":')) {
      try { events.push(JSON.parse(text)); } catch { /* not a trace line */ }
    }
  });
  page.on('pageerror', (e) => lines.push('pageerror: ' + e.message));
  return { context, page, lines, events };
}

export async function waitForFirstFrame(page, timeout = 30000) {
  await page.waitForFunction(() => typeof globalThis.ringpourFirstFrame === 'number', null, { timeout });
}

// Where an active object (or a pillar of the board in play) is on the page, or null.
export async function pointOf(page, what) {
  const text = await page.evaluate((w) => {
    const point = typeof w === 'number' ? Module.ccall('ringpour_pillar_point', 'string', ['number'], [w])
      : Module.ccall('ringpour_object_point', 'string', ['string'], [w]);
    if (!point) return '';
    const box = document.getElementById('canvas').getBoundingClientRect();
    const [x, y] = point.split(',').map(Number);
    return `${box.left + x},${box.top + y}`;
  }, what);
  if (!text) return null;
  const [x, y] = text.split(',').map(Number);
  return { x, y };
}

export async function dump(page) {
  return JSON.parse(await page.evaluate(() => Module.ccall('ringpour_dump', 'string', [], [])));
}

// Waits until `predicate(events)` holds for the trace seen so far.
export async function waitForEvents(events, predicate, timeout = 15000) {
  const end = Date.now() + timeout;
  while (Date.now() < end) {
    if (predicate(events)) return;
    await new Promise((ok) => setTimeout(ok, 50));
  }
  throw new Error('trace never showed what was awaited; last events: ' + JSON.stringify(events.slice(-5)));
}
