// Figures for the browser build, from one run in headless Chromium (WebGL 2 on SwiftShader):
//   sizes       each network's playable (raw, gzip) and the web build (the page, its script, wasm and host)
//   startup     time to the first frame of the game page, of the plain single-file playable
//               (playable.html) and of each network's playable build (playable/NETWORK/index.html)
//               against a bare WebGL 2 triangle page built with the same toolchain, all cold (fresh
//               profile each load), interleaved, median of N loads; then the same under a throttled
//               slow 4G network (150 ms round trip, 1.6 Mbit/s down, 750 kbit/s up), median of N / 2
//               loads, once with the files sent uncompressed and once gzipped (content-encoding:
//               gzip, as web servers and ad CDNs send them). A network's build waits for its
//               container before it draws: each loads under the browser tests' fake of its
//               network's object (web/tests/networks.js) made ready, with the ad in view, before
//               the page's scripts run (MRAID's mraid.js answered by the fake from the device, not
//               over the network), so its figure is the time from navigation to the first frame when
//               the container is ready immediately. With --baseline DIR, another build folder's
//               game and playable.html pages too, in the same rounds. (Google's ZIP holds the same
//               page as its folder.) Each load waits for its first frame with one small promise
//               evaluated once the navigation has committed (untilFirstFrame). Then, for MRAID and ironSource, whose containers say when the
//               ad is ready: the time from that "ready" to the first frame when it comes once the
//               page has loaded (a network that loads its ads ahead of showing them).
//   frames      the work per drawn frame (game steps plus drawing) while the rings move on the
//               fullest shipped board (6 pillars, 30 rings), and the interval between those frames,
//               against a bare page drawing one multisampled triangle every frame at the same size
// Usage: node bench/web/measure.mjs [sizes|startup|frames ...] [--runs N] [--baseline DIR]
//        (after scripts/web --build-only)
import { existsSync, readFileSync, rmSync, statSync, symlinkSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { join, resolve } from 'node:path';
import {
  buildDir, serve, launch, openPage, waitForFirstFrame, waitForObject, press, pointOf, dump, waitFor,
  waitForBoardAtRest,
} from '../../web/tests/harness.js';
import { networks, addFake, answerMraidScript, mraidScriptUrl } from '../../web/tests/networks.js';

const args = process.argv.slice(2);
const runsAt = args.indexOf('--runs');
const runs = runsAt >= 0 ? Number(args[runsAt + 1]) : 7;
const baselineAt = args.indexOf('--baseline');
const baseline = baselineAt >= 0 ? resolve(args[baselineAt + 1]) : null;
const wanted = args.filter((a, i) => !a.startsWith('--') && (runsAt < 0 || i !== runsAt + 1) &&
  (baselineAt < 0 || i !== baselineAt + 1));
const all = wanted.length === 0;

// Waits until the page has drawn no frame for 200 ms (it draws only when the picture changes).
async function waitForStillPicture(page) {
  const drawn = () => page.evaluate(() => Module.ccall('ringpour_frames_drawn', 'number', [], []));
  let last = await drawn();
  await waitFor(async () => {
    await page.waitForTimeout(200);
    const now = await drawn();
    const still = now === last;
    last = now;
    return still;
  }, 'the picture to stand still');
}

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const percentile = (xs, p) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(p * xs.length))];

function sizes() {
  const gz = (f) => gzipSync(readFileSync(join(buildDir, f)), { level: 9 }).length;
  const raw = (f) => statSync(join(buildDir, f)).size;
  for (const network of networks) {
    const page = `playable/${network}/index.html`;
    console.log(`${page}: ${raw(page)} bytes raw, ${gz(page)} bytes gzip (target: at most 2 MB raw)`);
  }
  const files = ['ringpour.html', 'ringpour.js', 'ringpour.wasm', 'host.js'];
  const total = files.reduce((n, f) => n + raw(f), 0);
  const totalGz = files.reduce((n, f) => n + gz(f), 0);
  console.log(`web build (${files.join(', ')}): ${total} bytes raw, ${totalGz} bytes gzip; ringpour.wasm ${raw('ringpour.wasm')}`);
}

// The game's start-up marks, in the order they come; the first frame's is last.
const steps = ['ringpour-main', 'ringpour-context', 'ringpour-renderer', 'ringpour-scene', 'ringpour-shaders',
  'ringpour-first-frame'];

// A slow 4G connection as Chromium's tools define it.
const slow4G = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };

// Waits for the page's first frame with one small promise evaluated over the DevTools protocol.
// (Playwright's waitForFunction evaluates its own script of some hundred kilobytes in the page,
// 4 to 8 ms of the page's thread, and it came before the first frame of some pages and after that
// of others, depending on when their load event fired.)
async function untilFirstFrame(cdp, timeout = 60000) {
  const expression = `new Promise((done, fail) => {
    const end = performance.now() + ${timeout};
    const poll = () => typeof globalThis.ringpourFirstFrame === 'number' ? done(true)
      : performance.now() > end ? fail(new Error('no first frame within ${timeout} ms')) : setTimeout(poll, 5);
    poll();
  })`;
  const { exceptionDetails } = await cdp.send('Runtime.evaluate', { expression, awaitPromise: true });
  if (exceptionDetails) throw new Error(`${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
}

// Milliseconds from navigation to the first frame, each load in a fresh browser context (with
// `throttle`, under those Chromium network conditions). A page of a network's build loads under
// that network's fake, ready with the ad in view from the start.
async function firstFrame(browser, base, { path, network }, throttle = null) {
  const { context, page } = await openPage(browser);
  try {
    if (network) {
      await addFake(page, network, { readyAtOnce: true });
      if (network === 'mraid') await context.route(mraidScriptUrl(base), (route) => answerMraidScript(route, { readyAtOnce: true }));
    }
    const cdp = await context.newCDPSession(page);
    if (throttle) {
      await cdp.send('Network.enable');
      await cdp.send('Network.emulateNetworkConditions', throttle);
    }
    await page.goto(base + path, { waitUntil: 'commit' });
    await untilFirstFrame(cdp);
    // MRAID's page plays without waiting when no mraid.js comes: the time is the fake's only if it came.
    if ((network === 'mraid' || network === 'ironsource') && !(await page.evaluate(() => 'fakeNetwork' in globalThis)))
      throw new Error(`${path} loaded without the fake of ${network}'s object`);
    return await page.evaluate((names) => {
      const at = (name) => { const mark = performance.getEntriesByName(name)[0]; return mark ? mark.startTime : null; };
      return { first: globalThis.ringpourFirstFrame, main: at('ringpour-main'), steps: names.map(at) };
    }, steps);
  } finally {
    await context.close();
  }
}

// Milliseconds from the container's "ready" to the first frame, for a network build whose
// container tells it late, as a network does that loads its ads ahead of showing them: the page is
// loaded under the fake, its runtime up and idle for a moment, then the fake says ready with the
// ad in view.
async function firstFrameAfterReady(browser, base, network) {
  const { context, page } = await openPage(browser);
  try {
    await addFake(page, network);
    if (network === 'mraid') await context.route(mraidScriptUrl(base), (route) => answerMraidScript(route));
    await page.goto(`${base}/playable/${network}/index.html`);
    await page.waitForFunction(() => globalThis.Module && Module.calledRun);
    await page.waitForTimeout(500);
    return await page.evaluate(() => new Promise((done) => {
      if (typeof globalThis.ringpourFirstFrame === 'number') throw new Error('a frame was drawn before the container was ready');
      const ready = performance.now();
      fakeNetwork.ready(true);
      const poll = () => (typeof globalThis.ringpourFirstFrame === 'number' ? done(globalThis.ringpourFirstFrame - ready) : setTimeout(poll, 2));
      poll();
    }));
  } finally {
    await context.close();
  }
}

// The pages each startup round loads, interleaved so all see the same machine load; the baseline's
// are served from a link to its build folder inside this one.
function startupPages() {
  const pages = {
    triangle: { path: '/triangle.html' },
    game: { path: '/ringpour.html' },
    playable: { path: '/playable.html' },
  };
  for (const network of networks) pages[`playable/${network}`] = { path: `/playable/${network}/index.html`, network };
  if (baseline) {
    const link = join(buildDir, 'baseline');
    if (existsSync(link)) rmSync(link);
    symlinkSync(baseline, link);
    pages['baseline game'] = { path: '/baseline/ringpour.html' };
    pages['baseline playable'] = { path: '/baseline/playable.html' };
  }
  return pages;
}

// `count` rounds, each loading every page from every server in turn; the results by server, then
// by page.
async function startupRounds(browser, servers, pages, count, throttle) {
  const results = servers.map(() => Object.fromEntries(Object.keys(pages).map((name) => [name, []])));
  for (let i = 0; i < count; ++i)
    for (const [name, page] of Object.entries(pages))
      for (const [s, server] of servers.entries()) results[s][name].push(await firstFrame(browser, server.base, page, throttle));
  return results;
}

async function startup(browser, server) {
  const pages = startupPages();
  const [results] = await startupRounds(browser, [server], pages, runs, null);
  const game = results.game;
  const triangle = results.triangle;
  const g = median(game.map((r) => r.first));
  const t = median(triangle.map((r) => r.first));
  const m = median(game.map((r) => r.main));
  const tm = median(triangle.map((r) => r.main));
  console.log(`first frame, median of ${runs} cold loads: game ${g.toFixed(0)} ms, bare WebGL 2 triangle ${t.toFixed(0)} ms,` +
    ` ratio ${(g / t).toFixed(2)}x (target: at most 1.25x)`);
  for (const name of Object.keys(pages).filter((n) => n !== 'triangle' && n !== 'game')) {
    const f = median(results[name].map((r) => r.first));
    const target = name.includes('playable') ? ' (target: at most 1.5x)' : '';
    const ready = pages[name].network ? ', container ready at once' : '';
    console.log(`  ${name}${ready}: ${f.toFixed(0)} ms, ${(f / t).toFixed(2)}x the triangle${target}; runs ` +
      results[name].map((x) => x.first.toFixed(0)).join(' '));
  }
  console.log(`  game: ${m.toFixed(0)} ms to its main (page, script, wasm loaded and compiled), ${(g - m).toFixed(0)} ms ` +
    'from there to the first frame (context, shaders, scene, first draw); the triangle ' +
    `${tm.toFixed(0)} ms to its main, ${(t - tm).toFixed(0)} ms from there`);
  // Each step's median span from the mark before it (navigation before the first).
  const spans = steps.map((name, i) => {
    const d = game.map((r) => (r.steps[i] ?? NaN) - (i ? (r.steps[i - 1] ?? NaN) : 0));
    return `${name.replace('ringpour-', '')} ${median(d).toFixed(0)}`;
  });
  console.log(`  game steps, median ms from the step before (navigation first): ${spans.join(', ')}`);
  console.log(`  game runs: ${game.map((x) => x.first.toFixed(0)).join(' ')}; triangle runs: ${triangle.map((x) => x.first.toFixed(0)).join(' ')}`);
  // The networks whose container says when it is ready, telling it once the page has loaded.
  for (const network of networks.filter((n) => n === 'mraid' || n === 'ironsource')) {
    const after = [];
    for (let i = 0; i < runs; ++i) after.push(await firstFrameAfterReady(browser, server.base, network));
    console.log(`  playable/${network}, container ready after the page loaded: first frame ${median(after).toFixed(0)} ms after ` +
      `"ready", median of ${runs}; runs ${after.map((x) => x.toFixed(0)).join(' ')}`);
  }
  // The same pages over a slow 4G connection: what a player on a phone network waits, with the
  // files as they are and gzipped, in the same rounds. The gzip server's files are gzipped before
  // the rounds (from the paths the pages asked for above), so no load waits for the compression.
  const gzipServer = await serve({ gzip: true });
  try {
    for (const path of new Set(server.requests))
      await (await fetch(gzipServer.base + path, { headers: { 'accept-encoding': 'gzip' } })).arrayBuffer();
    const slowRuns = Math.max(1, Math.floor(runs / 2));
    const slow = await startupRounds(browser, [server, gzipServer], pages, slowRuns, slow4G);
    for (const [i, how] of ['files uncompressed', 'files gzipped'].entries()) {
      const st = median(slow[i].triangle.map((r) => r.first));
      console.log(`throttled to slow 4G (150 ms round trip, 1.6 Mbit/s), ${how}, median of ${slowRuns} cold loads: triangle ${st.toFixed(0)} ms; ` +
        Object.keys(pages).filter((n) => n !== 'triangle').map((name) => {
          const f = median(slow[i][name].map((r) => r.first));
          return `${name} ${f.toFixed(0)} ms (${(f / st).toFixed(2)}x)`;
        }).join(', '));
    }
  } finally {
    await gzipServer.close();
  }
}

async function frames(browser, server) {
  const { context, page } = await openPage(browser, { width: 540, height: 960 });
  try {
    // The fullest shipped board: level 105, 6 pillars and 30 rings.
    await page.goto(server.base + '/ringpour.html');
    await waitForFirstFrame(page);
    await page.evaluate(() => { localStorage.clear(); localStorage.setItem('ringpour:Level', 'i:105'); });
    await page.reload();
    await waitForFirstFrame(page);
    await press(page, await waitForObject(page, 'startBtn'));
    await waitFor(async () => (await pointOf(page, 'startBtn')) === null, 'the start screen to slide away');
    await waitForBoardAtRest(page);
    // The start screen keeps sliding (and taking taps where it still covers the board) after its
    // button has left the screen: the page draws nothing new for a while once it is gone.
    await waitForStillPicture(page);
    const state = await dump(page);
    if (state.level !== 105 || state.board.length !== 6) throw new Error('not the full board: ' + JSON.stringify(state.board));
    await page.evaluate(() => Module.ccall('ringpour_take_frame_times', 'string', [], []));
    const frames = [];
    // Lift and pour back and forth between pillars 3 and 1 (room for two, then for four).
    for (const [from, to] of [[3, 1], [1, 3], [3, 1], [1, 3]]) {
      await press(page, await pointOf(page, from));
      await waitFor(async () => {
        const s = await dump(page);
        return s.selected === from && s.board.every((p) => p.accepting);
      }, 'the rings to lift');
      await press(page, await pointOf(page, to));
      await waitFor(async () => (await dump(page)).selected === null, 'the pour');
      await page.waitForTimeout(600);
      const times = await page.evaluate(() => Module.ccall('ringpour_take_frame_times', 'string', [], []));
      const run = times.split(',').filter(Boolean).map((f) => f.split(':').map(Number));
      frames.push(run);
      await waitForBoardAtRest(page);
    }
    const work = frames.flat().map(([, w]) => w);
    // Intervals between frames drawn one after another while something moves (a gap of more than
    // 100 ms is the board at rest, not a frame).
    const intervals = frames.flatMap((run) => run.slice(1).map(([at], i) => at - run[i][0])).filter((d) => d < 100);
    console.log(`rings moving on the full board at 540 x 960: ${work.length} frames drawn; work per frame median ` +
      `${median(work).toFixed(2)} ms, 95th percentile ${percentile(work, 0.95).toFixed(2)} ms (target: at most 16.7 ms)`);
    console.log(`  interval between drawn frames: median ${median(intervals).toFixed(2)} ms, 95th percentile ` +
      `${percentile(intervals, 0.95).toFixed(2)} ms (the page's frames come every 16.7 ms)`);
  } finally {
    await context.close();
  }
  // The floor: one triangle drawn every frame into a 4x multisampled target of the same size.
  const floor = await openPage(browser, { width: 540, height: 960 });
  try {
    await floor.page.goto(server.base + '/triangle.html?frames');
    await floor.page.waitForTimeout(3000);
    const at = await floor.page.evaluate(() => globalThis.triangleFrames.slice(30));
    const gaps = at.slice(1).map((t, i) => t - at[i]);
    console.log(`  floor, a bare page drawing one triangle into a 4x multisampled 540 x 960 target every frame: ` +
      `interval median ${median(gaps).toFixed(2)} ms, 95th percentile ${percentile(gaps, 0.95).toFixed(2)} ms`);
  } finally {
    await floor.context.close();
  }
}

if (all || wanted.includes('sizes')) sizes();
if (all || wanted.includes('startup') || wanted.includes('frames')) {
  const server = await serve();
  const browser = await launch();
  try {
    if (all || wanted.includes('startup')) await startup(browser, server);
    if (all || wanted.includes('frames')) await frames(browser, server);
  } finally {
    await browser.close();
    await server.close();
  }
}
