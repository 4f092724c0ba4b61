// The playable ad in headless Chromium, as an ad network shows it: one file, touch input, no network.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import {
  buildDir, serve, launch, waitForFirstFrame, waitForObject, winLevel, press, pointOf, waitFor, dump,
  waitForBoardAtRest,
} from './harness.js';

// The build's settings: how many levels the playable lets the player finish, where it sends them.
function setting(name) {
  const line = readFileSync(join(buildDir, 'CMakeCache.txt'), 'utf8').split('\n').find((l) => l.startsWith(name + ':'));
  assert.ok(line, `${name} is in the build's settings`);
  return line.slice(line.indexOf('=') + 1);
}
const levels = Number(setting('RINGPOUR_PLAYABLE_LEVELS'));
const storeUrl = setting('RINGPOUR_STORE_URL');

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

// A phone-shaped page that lets through only the playable file itself: every other request is
// refused and counted, whatever its kind (script, image, font, fetch, beacon).
async function openPlayable({ mraid }) {
  const lines = [];
  const phone = await browser.newContext({ viewport: { width: 360, height: 640 }, hasTouch: true, isMobile: true });
  const mobile = await phone.newPage();
  const url = server.base + '/playable.html';
  const refused = [];
  await phone.route('**/*', (route) => {
    if (route.request().url() === url) return route.continue();
    refused.push(route.request().url());
    return route.abort();
  });
  await mobile.addInitScript((withMraid) => {
    globalThis.opened = [];
    if (withMraid) globalThis.mraid = { getState: () => 'default', open: (u) => globalThis.opened.push(['mraid', u]) };
    globalThis.open = (u) => { globalThis.opened.push(['window', u]); return null; };
  }, mraid);
  mobile.on('console', (m) => lines.push(m.text()));
  await mobile.goto(url);
  await waitForFirstFrame(mobile);
  return { context: phone, page: mobile, refused, lines };
}

// Leaves the victory screen: a full skin bar first offers the prize skin (declined here,
// "lostBtn"); the continue button takes taps once its picture has grown in, so it is tapped until
// the next board comes in.
async function continueAfterVictory(page, next) {
  await page.waitForTimeout(2500);
  const decline = await pointOf(page, 'lostBtn');
  if (decline) await press(page, decline, { touch: true });
  await waitFor(async () => {
    const at = await pointOf(page, 'continueBtn');
    if (at) await press(page, at, { touch: true });
    await page.waitForTimeout(400);
    return (await pointOf(page, 'victoryPanel')) === null;
  }, `the continue button to take the tap`);
  await waitForBoardAtRest(page);
  assert.equal((await dump(page)).level, next);
}

const endCardShown = (page) => page.evaluate(() => document.getElementById('endcard').classList.contains('shown'));

test('the playable plays its levels by touch, then its end card installs through MRAID, with no request', async () => {
  const { context, page, refused } = await openPlayable({ mraid: true });
  try {
    await press(page, await waitForObject(page, 'startBtn'), { touch: true });
    await waitFor(async () => (await pointOf(page, 'startBtn')) === null, 'the start screen to slide away');
    let won = 0;
    for (;;) {
      assert.equal(await winLevel(page, { touch: true }), won + 1);
      ++won;
      await waitForObject(page, 'victoryPanel');
      if (won === levels) break;
      await continueAfterVictory(page, won + 1);
      assert.equal(await endCardShown(page), false, `no end card after ${won} of ${levels} levels`);
    }
    await waitFor(() => endCardShown(page), 'the end card', 10000);
    await page.locator('#install').tap();
    assert.deepEqual(await page.evaluate(() => globalThis.opened), [['mraid', storeUrl]]);
    assert.deepEqual(refused, [], 'the playable asked the network for nothing');
  } finally {
    await context.close();
  }
});

test('without an MRAID object the end card\'s button opens the store in a new window', async () => {
  const { context, page, refused } = await openPlayable({ mraid: false });
  try {
    await page.evaluate((u) => globalThis.ringpourShowEndCard(u), storeUrl);
    await page.locator('#install').tap();
    assert.deepEqual(await page.evaluate(() => globalThis.opened), [['window', storeUrl]]);
    assert.deepEqual(refused, []);
  } finally {
    await context.close();
  }
});
