// The playable ad in headless Chromium, one build per network, each driven by a fake of its
// network's object written from the network's published interface: one file, touch input, no
// network request.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, statSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import {
  buildDir, serve, launch, waitForFirstFrame, waitForObject, winLevel, press, pointOf, waitFor, dump,
  waitForBoardAtRest, canvasColours,
} from './harness.js';
import { networks, addFake, answerMraidScript, mraidScriptUrl } from './networks.js';

// The build's settings: how many levels the playable lets the player finish, where it sends them.
function setting(name) {
  const line = readFileSync(join(buildDir, 'CMakeCache.txt'), 'utf8').split('\n').find((l) => l.startsWith(name + ':'));
  assert.ok(line, `${name} is in the build's settings`);
  return line.slice(line.indexOf('=') + 1);
}
const levels = Number(setting('RINGPOUR_PLAYABLE_LEVELS'));
const storeUrl = setting('RINGPOUR_STORE_URL');
const MB = 1024 * 1024;

let server;
let browser;
before(async () => {
  server = await serve();
  browser = await launch();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

// A phone-shaped page with one network's build that lets through only the build itself (and, for
// MRAID, the mraid.js the container answers with its fake): every other request is refused and
// counted, whatever its kind.
// With `readyAtOnce`, the container is ready and the ad in view before the page's scripts run.
// `beforeLoad(page)` changes the page before it loads; with `runtime` false the page is not awaited
// to start the game's runtime.
async function openPlayable(network, { viewport = { width: 360, height: 640 }, readyAtOnce = false, beforeLoad = null, runtime = true } = {}) {
  const context = await browser.newContext({ viewport, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  const url = `${server.base}/playable/${network}/index.html`;
  const refused = [];
  await context.route('**/*', (route) => {
    const asked = route.request().url();
    if (asked === url) return route.continue();
    if (network === 'mraid' && asked === mraidScriptUrl(server.base)) return answerMraidScript(route, { readyAtOnce });
    refused.push(asked);
    return route.abort();
  });
  await addFake(page, network, { readyAtOnce });
  if (beforeLoad) await beforeLoad(page);
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push('pageerror: ' + e.message));
  await page.goto(url);
  if (runtime) await page.waitForFunction(() => globalThis.Module && Module.calledRun);
  return { context, page, refused, lines };
}

const framesDrawn = (page) => page.evaluate(() => Module.ccall('ringpour_frames_drawn', 'number', [], []));
const audioState = (page) => page.evaluate(() => globalThis.ringpourAudio?.context?.state ?? 'none');
const endCardShown = (page) => page.evaluate(() => document.getElementById('endcard').classList.contains('shown'));

// No frame is drawn for a while: the game is held.
async function assertStill(page, what) {
  const before = await framesDrawn(page);
  await page.waitForTimeout(600);
  assert.equal(await framesDrawn(page), before, `no frame drawn ${what}`);
}

// The networks that tell readiness and viewability: nothing runs before ready, nor while out of
// view (or hidden); the sound's context is suspended then and on the network's volume at zero.
for (const network of ['mraid', 'ironsource']) {
  test(`${network}: nothing plays before ready or out of view, and play goes on where it stopped`, async () => {
    const { context, page, refused, lines } = await openPlayable(network);
    try {
      await page.waitForTimeout(800);
      assert.equal(await framesDrawn(page), 0, 'no frame before the container is ready');
      await page.touchscreen.tap(180, 320);  // a tap would start the sound
      await waitFor(async () => (await audioState(page)) === 'suspended', 'the held sound to stay suspended');
      await page.evaluate(() => fakeNetwork.ready(false));
      await page.waitForTimeout(500);
      assert.equal(await framesDrawn(page), 0, 'no frame while ready but not in view');

      if (network === 'mraid')
        assert.deepEqual(await page.evaluate(() => globalThis.orientationAsked), { allowOrientationChange: true, forceOrientation: 'none' },
          'the ad asks for no fixed orientation');
      await page.evaluate(() => fakeNetwork.viewable(true));
      await waitForFirstFrame(page);
      await waitForBoardAtRest(page);
      await page.touchscreen.tap(180, 320);
      await waitFor(async () => (await audioState(page)) === 'running', 'the sound to run once the ad is in view');

      // The page in the background, as the browser tells it.
      const background = (hidden) => {
        Object.defineProperty(document, 'hidden', { value: hidden, configurable: true });
        Object.defineProperty(document, 'visibilityState', { value: hidden ? 'hidden' : 'visible', configurable: true });
        document.dispatchEvent(new Event('visibilitychange'));
      };
      const outOfView = [
        ['out of view', () => fakeNetwork.viewable(false), () => fakeNetwork.viewable(true)],
        ['in the background', background, background],
      ];
      if (network === 'mraid') outOfView.push(['hidden', () => fakeNetwork.hidden(true), () => fakeNetwork.hidden(false)]);
      for (const [what, leave, come] of outOfView) {
        await page.evaluate(leave, true);
        await waitFor(async () => (await audioState(page)) === 'suspended', `the sound to suspend ${what}`);
        const lift = await pointOf(page, 0);
        await press(page, lift, { touch: true });
        await assertStill(page, what);
        await page.evaluate(come, false);
        await waitFor(async () => (await audioState(page)) === 'running', `the sound to resume after ${what}`);
        await page.waitForTimeout(300);
        assert.equal((await dump(page)).selected, null, `a tap ${what} did not reach the board`);
      }

      await page.evaluate(() => fakeNetwork.volume(0));
      await waitFor(async () => (await audioState(page)) === 'suspended', 'the volume at zero to mute');
      const first = await pointOf(page, 0);
      await press(page, first, { touch: true });
      await waitFor(async () => (await dump(page)).selected === 0, 'the board to play on while muted');
      await page.evaluate((v) => fakeNetwork.volume(v), network === 'mraid' ? 80 : 0.8);
      await waitFor(async () => (await audioState(page)) === 'running', 'the volume back to unmute');
      assert.deepEqual(refused, [], 'the playable asked the network for nothing');
      assert.deepEqual(lines, [], 'the console stays quiet');
    } finally {
      await context.close();
    }
  });
}

// A container that is ready with the ad in view before the page's scripts run sends no "ready"
// event: the build finds it ready when it connects, and plays at once.
test('a build whose container is ready from the start plays without waiting for the ready event', async () => {
  for (const network of ['mraid', 'ironsource']) {
    const { context, page, refused, lines } = await openPlayable(network, { readyAtOnce: true });
    try {
      await waitForFirstFrame(page);
      await waitForBoardAtRest(page);
      assert.equal((await dump(page)).level, 1, network);
      if (network === 'mraid')
        assert.deepEqual(await page.evaluate(() => globalThis.orientationAsked), { allowOrientationChange: true, forceOrientation: 'none' },
          'the ad asks for no fixed orientation when the container is ready from the start');
      assert.deepEqual(refused, [], network);
      assert.deepEqual(lines, [], `${network}: the console stays quiet`);
    } finally {
      await context.close();
    }
  }
});

// The page decodes its wasm with the browser's own base64 decoder where there is one, and unpacks
// it with DecompressionStream. A webview without Uint8Array.fromBase64 (older Android and iOS ones)
// decodes it in the page and plays the same; one without DecompressionStream cannot run the game's
// wasm anyway, and says so on the page's error channel instead of standing blank and silent.
test('the playable starts without a native base64 decoder, and says why it cannot without DecompressionStream', async () => {
  const cases = [
    { without: 'Uint8Array.fromBase64', plays: true },
    { without: 'DecompressionStream', plays: false },
  ];
  for (const { without, plays } of cases) {
    const { context, page, refused, lines } = await openPlayable('plain', {
      runtime: plays,
      beforeLoad: (p) => p.addInitScript((name) => {
        if (name === 'DecompressionStream') delete globalThis.DecompressionStream;
        else delete Uint8Array.fromBase64;
      }, without),
    });
    try {
      if (plays) {
        await waitForFirstFrame(page);
        await waitForBoardAtRest(page);
        assert.equal((await dump(page)).level, 1, without);
        assert.deepEqual(lines, [], `${without}: the console stays quiet`);
      } else {
        await waitFor(async () => lines.length > 0, 'the error line');
        assert.match(lines.join('\n'), /The game could not load: .*DecompressionStream/, without);
        assert.equal(await page.evaluate(() => typeof globalThis.ringpourFirstFrame), 'undefined', `${without}: nothing drawn`);
      }
      assert.deepEqual(refused, [], without);
    } finally {
      await context.close();
    }
  }
});

// Each network's store call, and nowhere else; the end card alone over a game that stopped.
test('the end card\'s Install goes through each network\'s own call, with no request', async () => {
  const expected = {
    mraid: [['mraid.open', storeUrl]],
    ironsource: [['dapi.openStoreUrl']],
    meta: [['FbPlayableAd.onCTAClick']],
    google: [['ExitApi.exit']],
    plain: [['window.open', storeUrl]],
  };
  for (const [network, calls] of Object.entries(expected)) {
    const { context, page, refused, lines } = await openPlayable(network);
    try {
      if (network === 'mraid' || network === 'ironsource') await page.evaluate(() => fakeNetwork.ready(true));
      await waitForFirstFrame(page);
      await page.evaluate((u) => globalThis.ringpourShowEndCard(u), storeUrl);
      await assertStill(page, `under ${network}'s end card`);
      await page.locator('#install').tap();
      assert.deepEqual(await page.evaluate(() => globalThis.calls), calls, network);
      assert.deepEqual(refused, [], network);
      assert.deepEqual(lines, [], `${network}: the console stays quiet`);
    } finally {
      await context.close();
    }
  }
});

// The files the networks take: size, form, their own tags, and no other network's protocol.
test('each network\'s build is of its network\'s form and size, and carries no other network\'s protocol', () => {
  // The game's code and files are base64 inside the page; their letters may spell anything.
  const text = (network) => readFileSync(join(buildDir, 'playable', network, 'index.html'), 'utf8').replace(/[A-Za-z0-9+/=]{400,}/g, '');
  const size = (network) => statSync(join(buildDir, 'playable', network, 'index.html')).size;
  const marks = { mraid: /mraid/i, ironsource: /dapi/i, meta: /FbPlayableAd/, google: /ExitApi|ad\.orientation/ };
  const caps = { mraid: 5 * MB, ironsource: 5 * MB, meta: 2 * MB, google: 5 * MB, plain: 5 * MB };
  for (const network of networks) {
    const page = text(network);
    assert.ok(size(network) < caps[network], `${network}: ${size(network)} bytes, under ${caps[network]}`);
    for (const [other, mark] of Object.entries(marks))
      assert.equal(mark.test(page), other === network, `${network}'s build ${other === network ? 'has' : 'has none of'} ${other}'s protocol`);
  }
  assert.match(text('mraid').split('</head>')[0], /<script src="mraid\.js"><\/script>/, 'mraid.js is asked for in the head');
  assert.match(text('google').split('</head>')[0], /<meta name="ad\.orientation" content="portrait,landscape">/);
  assert.match(text('ironsource').split('</head>')[0], /\$\$DAPI_AD:/, 'the DAPI loader is in the head');
  assert.doesNotMatch(text('ironsource'), /window\.onload\s*=/, 'the page leaves window.onload to the DAPI loader');
  // Google's ZIP: one index.html, the same page, within 5 MB and 512 files.
  const zip = join(buildDir, 'playable', 'google.zip');
  assert.ok(statSync(zip).size < 5 * MB);
  const script = 'import sys, zipfile\nz = zipfile.ZipFile(sys.argv[1])\nprint(" ".join(z.namelist()))\n' +
    'print(z.read("index.html") == open(sys.argv[2], "rb").read())';
  const listing = execFileSync('python3', ['-c', script, zip, join(buildDir, 'playable', 'google', 'index.html')], { encoding: 'utf8' });
  assert.deepEqual(listing.trim().split('\n'), ['index.html', 'True'], 'the ZIP holds the Google build\'s page alone');
});

// Landscape and long phones are filled too: the canvas takes the whole page, the game's picture reaches its corners
// (no bars of the page's colour), taps land where the pillars are drawn, and the close corner
// (top right, 50 x 50 CSS px) holds no button.
test('the playable fills the screen in landscape and on long phones, and plays by touch there', async () => {
  const pageColour = [31, 28, 51];
  for (const viewport of [{ width: 960, height: 540 }, { width: 1280, height: 720 }, { width: 360, height: 640 }, { width: 360, height: 780 }]) {
    const { context, page, refused } = await openPlayable('plain', { viewport });
    const what = `${viewport.width}x${viewport.height}`;
    try {
      await waitForFirstFrame(page);
      const box = await page.evaluate(() => document.getElementById('canvas').getBoundingClientRect().toJSON());
      assert.deepEqual([box.x, box.y, box.width, box.height], [0, 0, viewport.width, viewport.height], `${what}: the canvas fills the page`);
      const corners = [{ x: 2, y: 2 }, { x: viewport.width - 2, y: 2 }, { x: 2, y: viewport.height - 2 }, { x: viewport.width - 2, y: viewport.height - 2 }];
      for (const colour of await canvasColours(page, corners))
        assert.notDeepEqual(colour, pageColour, `${what}: the game's picture reaches the corners`);
      const inCorner = await page.evaluate(({ w }) => {
        const names = ['RetryBtn', 'StopBtn', 'ShopBtn', 'gotoBtn', 'settingBtn', 'startBtn'];
        const box = document.getElementById('canvas').getBoundingClientRect();
        return names.filter((n) => {
          const p = Module.ccall('ringpour_object_point', 'string', ['string'], [n]);
          if (!p) return false;
          const [x, y] = p.split(',').map(Number);
          return box.left + x > w - 50 - 70 && box.top + y < 50 + 70;  // a button reaches 70 px from its centre
        });
      }, { w: viewport.width });
      assert.deepEqual(inCorner, [], `${what}: no button near the close corner`);
      if (viewport.width * 16 !== viewport.height * 9) {  // 9:16 itself is played through below
        assert.equal(await winLevel(page, { touch: true }), 1, `${what}: level 1 won by taps at the pillars`);
        await waitForObject(page, 'continueBtn', 10000);
      }
      assert.deepEqual(refused, []);
    } finally {
      await context.close();
    }
  }
});

// Leaves the victory screen: the continue button takes taps once its picture has grown in, so it is
// tapped until the next board comes in.
async function continueAfterVictory(page, next) {
  await page.waitForTimeout(2500);
  await waitFor(async () => {
    const at = await pointOf(page, 'continueBtn');
    if (at) await press(page, at, { touch: true });
    await page.waitForTimeout(400);
    return (await pointOf(page, 'victoryPanel')) === null;
  }, `the continue button to take the tap`);
  await waitForBoardAtRest(page);
  assert.equal((await dump(page)).level, next);
}

test('the playable opens on level 1\'s board, plays its levels by touch with no video button, then its end card alone', async () => {
  const { context, page, refused, lines } = await openPlayable('mraid');
  try {
    await page.evaluate(() => fakeNetwork.ready(true));
    await waitForFirstFrame(page);
    assert.equal(await pointOf(page, 'startBtn'), null, 'no Play gate');
    assert.equal((await dump(page)).level, 1);
    for (let won = 1; ; ++won) {
      assert.equal(await winLevel(page, { touch: true }), won);
      await waitForObject(page, 'continueBtn', 10000);
      for (const video of ['playVideoBtn', 'adPanel', 'lostBtn'])
        assert.equal(await pointOf(page, video), null, `no ${video} after level ${won}`);
      if (won === levels) break;
      await continueAfterVictory(page, won + 1);
      assert.equal(await endCardShown(page), false, `no end card after ${won} of ${levels} levels`);
    }
    await waitFor(() => endCardShown(page), 'the end card', 10000);
    const onTop = await page.evaluate(() => {
      const at = document.elementFromPoint(innerWidth / 2, innerHeight / 4);
      return at && at.closest('#endcard') !== null;
    });
    assert.ok(onTop, 'the end card covers the game');
    assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('endcard')).backgroundColor), 'rgb(31, 28, 51)',
      'the end card is opaque: nothing of the victory panel shows through');
    await assertStill(page, 'under the end card');
    await page.locator('#install').tap();
    assert.deepEqual(await page.evaluate(() => globalThis.calls), [['mraid.open', storeUrl]]);
    assert.deepEqual(refused, [], 'the playable asked the network for nothing');
    assert.deepEqual(lines, [], 'the console stays quiet');
  } finally {
    await context.close();
  }
});
