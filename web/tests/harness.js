// What the browser tests share: a static server for the built pages on 127.0.0.1, headless Chromium
// driven by playwright-core, and the game's page-side helpers (trace lines, object points).
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { existsSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { delimiter, extname, join, resolve } from 'node:path';
import { chromium } from 'playwright-core';

export const buildDir = resolve(process.env.RINGPOUR_WEB_BUILD || new URL('../../build/web', import.meta.url).pathname);

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.json': 'application/json' };

// Serves the build folder; every request is counted by path. With `gzip`, a request that accepts
// gzip gets each file gzipped (level 9, once per file, then from memory) with content-encoding: gzip,
// as web servers and ad CDNs send them; without it, the files go as they are.
export async function serve({ gzip = false } = {}) {
  const requests = [];
  const gzipped = new Map();
  const server = createServer(async (req, res) => {
    const path = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    requests.push(path);
    const file = join(buildDir, path);
    if (!file.startsWith(buildDir) || !existsSync(file)) {
      res.writeHead(404).end();
      return;
    }
    const headers = { 'content-type': types[extname(file)] || 'application/octet-stream', 'cache-control': 'no-store' };
    if (gzip && /\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
      if (!gzipped.has(file)) gzipped.set(file, gzipSync(await readFile(file), { level: 9 }));
      const body = gzipped.get(file);
      res.writeHead(200, { ...headers, 'content-encoding': 'gzip', 'content-length': body.length, vary: 'accept-encoding' });
      res.end(body);
      return;
    }
    res.writeHead(200, headers);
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

// The shortest list of moves [from, to] that wins a board of the dump's form: a move pours as many
// rings as fit; the board is won when every pillar with a target holds exactly its target.
export function solve(board) {
  const cap = board.map((p) => p.capacity);
  const target = board.map((p) => p.target);
  const won = (rings) => rings.every((r, i) => target[i] === 0 || r === target[i]);
  const start = board.map((p) => p.rings);
  const seen = new Map([[start.join(','), null]]);
  const queue = [start];
  while (queue.length) {
    const rings = queue.shift();
    if (won(rings)) {
      const moves = [];
      for (let key = rings.join(','); seen.get(key); key = seen.get(key).from) moves.unshift(seen.get(key).move);
      return moves;
    }
    for (let i = 0; i < rings.length; ++i)
      for (let j = 0; j < rings.length; ++j) {
        const room = cap[j] - rings[j];
        if (i === j || rings[i] === 0 || room === 0) continue;
        const next = rings.slice();
        const n = Math.min(rings[i], room);
        next[i] -= n;
        next[j] += n;
        const key = next.join(',');
        if (!seen.has(key)) {
          seen.set(key, { from: rings.join(','), move: [i, j] });
          queue.push(next);
        }
      }
  }
  throw new Error('board cannot be won: ' + JSON.stringify(board));
}

// A real click (mouse) or tap (touch screen) at a page point.
export async function press(page, point, { touch = false } = {}) {
  if (touch) await page.touchscreen.tap(point.x, point.y);
  else await page.mouse.click(point.x, point.y);
}

export async function waitFor(fn, what, timeout = 15000) {
  const end = Date.now() + timeout;
  for (;;) {
    const value = await fn();
    if (value) return value;
    if (Date.now() > end) throw new Error('timed out waiting for ' + what);
    await new Promise((ok) => setTimeout(ok, 50));
  }
}

// Waits until the object is active and returns its point.
export async function waitForObject(page, name, timeout) {
  return waitFor(() => pointOf(page, name), name, timeout);
}

// The point of an object (or pillar) once it stands still between two looks.
export async function stablePointOf(page, what) {
  let last = null;
  return waitFor(async () => {
    const now = await pointOf(page, what);
    const still = now && last && Math.abs(now.x - last.x) < 0.5 && Math.abs(now.y - last.y) < 0.5;
    last = now;
    if (!still) await new Promise((ok) => setTimeout(ok, 100));
    return still ? now : null;
  }, `${what} to stand still`);
}

// Waits until every pillar of the board in play takes taps again (no rings in the air).
export async function waitForBoardAtRest(page) {
  await waitFor(async () => {
    const state = await dump(page);
    return state.board.length > 0 && state.board.every((p) => p.accepting && !p.lifted) && state.selected === null;
  }, 'the board to come to rest');
}

// Wins the board in play with taps at the pillars' screen points; returns the level won.
export async function winLevel(page, options = {}) {
  await waitForBoardAtRest(page);
  const state = await dump(page);
  for (const [from, to] of solve(state.board)) {
    // A board that slides in takes taps before it stands still; a loaded machine draws it slowly.
    await press(page, await stablePointOf(page, from), options);
    // The board takes the second tap once the lifted rings have come up.
    await waitFor(async () => {
      const s = await dump(page);
      return s.selected === from && s.board.every((p) => p.accepting);
    }, `pillar ${from} to lift`).catch(async (e) => {
      const s = await dump(page);
      throw new Error(`${e.message} (level ${s.level}, selected ${s.selected}, board ${JSON.stringify(s.board)})`);
    });
    await press(page, await stablePointOf(page, to), options);
    await waitFor(async () => (await dump(page)).selected === null, `the pour onto pillar ${to}`);
    const after = await dump(page);
    if (after.board.every((p) => p.target === 0 || p.rings === p.target)) break;
    await waitForBoardAtRest(page);
  }
  return state.level;
}

// Colours read back from the game's canvas at page points (the canvas keeps its last frame).
export async function canvasColours(page, points) {
  return page.evaluate((pts) => {
    const gl = document.getElementById('canvas');
    const box = gl.getBoundingClientRect();
    const copy = document.createElement('canvas');
    copy.width = gl.width;
    copy.height = gl.height;
    const ctx = copy.getContext('2d');
    ctx.drawImage(gl, 0, 0);
    return pts.map(({ x, y }) => {
      const px = Math.round(((x - box.left) / box.width) * gl.width);
      const py = Math.round(((y - box.top) / box.height) * gl.height);
      return Array.from(ctx.getImageData(px, py, 1, 1).data.slice(0, 3));
    });
  }, points);
}
