// The whole game in headless Chromium: loading, the board, a level won with real pointer events,
// the victory screen, progress kept across a reload, and the page's host stand-in for ads.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import {
  serve, launch, openPage, waitForFirstFrame, waitForEvents, pointOf, dump, winLevel, waitForObject,
  waitForBoardAtRest, canvasColours, press, waitFor, findBrowser,
} from './harness.js';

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

const audioState = (page) => page.evaluate(() => globalThis.ringpourAudio.context?.state ?? 'none');

async function startGame(page, events, query = '?trace') {
  await page.goto(server.base + '/ringpour.html' + query);
  await waitForFirstFrame(page);
  await waitForEvents(events, (ev) => ev.some((e) => e.ev === 'log' && e.text === 'First frame shown'));
  // Browsers allow sound only after the player touched the page: none before the first tap.
  assert.equal(await audioState(page), 'none');
  await press(page, await waitForObject(page, 'startBtn'));
  await waitFor(async () => (await pointOf(page, 'startBtn')) === null, 'the start screen to slide away');
  await waitForBoardAtRest(page);
}

// The headless runner of the plain build (scripts/test builds it first).
const runner = new URL('../../build/default/app/ringpour', import.meta.url).pathname;

const storeSets = (events, key) => events.filter((e) => e.ev === 'store' && e.op === 'set' && e.key === key);
const hostMessages = (events, msg) => events.filter((e) => e.ev === 'host' && e.msg === msg);

test('the first frame comes with the trace on the console, and the board shows at the pillars', async () => {
  const { context, page, events } = await openPage(browser);
  try {
    await startGame(page, events);
    // The trace is the runner's: a host event for every message, stores, logs, each on its own line.
    assert.deepEqual(hostMessages(events, 'openGame')[0], { t: 0, ev: 'host', msg: 'openGame', arg: '' });
    assert.equal(hostMessages(events, 'levelStart')[0].arg, '1');
    assert.ok(hostMessages(events, 'getSP').every((e) => 'reply' in e));

    await waitFor(async () => (await audioState(page)) === 'running', 'sound to start with the first tap');

    const state = await dump(page);
    assert.equal(state.level, 1);
    assert.ok(state.board.length >= 2, 'a board of pillars is in play');
    const canvasBox = () => page.evaluate(() => {
      const c = document.getElementById('canvas');
      const r = c.getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height, pixels: [c.width, c.height] };
    });
    // The canvas keeps the game's 9:16 shape inside the window, whatever the window's shape, and
    // draws at the window's pixel size.
    for (const viewport of [{ width: 800, height: 500 }, { width: 405, height: 720 }]) {
      await page.setViewportSize(viewport);
      await waitFor(async () => (await canvasBox()).pixels[1] === viewport.height, 'the canvas to fit the window');
      const fitted = await canvasBox();
      assert.ok(Math.abs(fitted.width / fitted.height - 9 / 16) < 0.01, JSON.stringify(fitted));
      assert.ok(fitted.width <= viewport.width && fitted.height <= viewport.height, JSON.stringify(fitted));
    }
    const box = await canvasBox();
    const pillars = [];
    for (let i = 0; i < state.board.length; ++i) pillars.push(await pointOf(page, i));
    // Beside every pillar, at the canvas's edge, is the backdrop; at the pillar is something else.
    const backdrop = pillars.map((p) => ({ x: box.left + 3, y: p.y }));
    const [at, beside] = [await canvasColours(page, pillars), await canvasColours(page, backdrop)];
    for (let i = 0; i < pillars.length; ++i) {
      const difference = Math.max(...at[i].map((c, k) => Math.abs(c - beside[i][k])));
      assert.ok(difference > 24, `pillar ${i} is drawn: ${at[i]} against the backdrop's ${beside[i]}`);
    }
  } finally {
    await context.close();
  }
});

test('mouse clicks at the pillars win level 1, the victory screen opens, and a reload keeps level and gold', async () => {
  const { context, page, events } = await openPage(browser);
  try {
    await startGame(page, events);
    assert.equal(await winLevel(page), 1);
    await waitForEvents(events, (ev) => hostMessages(ev, 'levelComplete').length > 0);
    assert.equal(hostMessages(events, 'levelComplete')[0].arg, '1,0');
    await waitForObject(page, 'victoryPanel');
    await waitForEvents(events, (ev) => storeSets(ev, 'Level').some((e) => e.value === 2));
    const gold = storeSets(events, 'Gold').at(-1).value;
    assert.ok(gold > 0, 'the win paid gold');
    const switches = hostMessages(events, 'setSP').map((e) => e.arg);
    assert.ok(switches.includes('IsAudio,true'));

    // An entry whose key and text hold the separators, digits, UTF-8 beyond ASCII and a NUL comes
    // back whole from the page's storage.
    const odd = 's:1:gr\u00fc\u00df \u20ac\u0000\ud83d\ude00';
    await page.evaluate((v) => localStorage.setItem('ringpour:N\u00f6tiz:2', v), odd);

    events.length = 0;
    await page.reload();
    await waitForFirstFrame(page);
    await waitForEvents(events, (ev) => ev.some((e) => e.ev === 'log' && e.text === 'First frame shown'));
    const state = await dump(page);
    assert.equal(state.level, 2);
    assert.equal(state.gold, gold);
    assert.equal(state.store['N\u00f6tiz:2'], odd.slice(2));
    assert.ok(!events.some((e) => e.ev === 'store' && e.op === 'clear'), 'a second run does not start over');
    assert.equal(hostMessages(events, 'levelStart')[0].arg, '2');
    // The host kept the switches too: "true" was stored, so asking whether it is "false" says no.
    assert.equal(hostMessages(events, 'getSP').find((e) => e.arg === 'IsAudio,false').reply, 'false');
  } finally {
    await context.close();
  }
});

test('the shop\'s rewarded video goes through the page host and pays only when watched', async () => {
  const cases = [
    { name: 'watched to the end', query: '?trace', outcome: 'complete', paid: 100, status: 'suss' },
    { name: 'closed early', query: '?trace', outcome: 'closed', paid: 0, status: 'false' },
    { name: 'no video ready', query: '?trace&ads=loading', outcome: null, paid: 0, status: 'loading' },
  ];
  for (const c of cases) {
    const { context, page, events } = await openPage(browser);
    try {
      await startGame(page, events, c.query);
      const before = (await dump(page)).gold;
      await press(page, await waitForObject(page, 'ShopBtn'));
      await press(page, await waitForObject(page, 'addCoinBtn'));
      await waitForEvents(events, (ev) => hostMessages(ev, 'showVideo').length > 0);
      if (c.outcome) {
        const button = page.locator(`.ringpour-host-overlay button[data-outcome="${c.outcome}"]`);
        await button.click();
        assert.equal(await page.locator('.ringpour-host-overlay').count(), 0, c.name);
      }
      if (c.paid > 0) await waitFor(async () => (await dump(page)).gold === before + c.paid, `${c.name}: the reward`);
      else await waitForObject(page, 'PopupText');
      await page.waitForTimeout(300);
      assert.equal((await dump(page)).gold, before + c.paid, c.name);
    } finally {
      await context.close();
    }
  }
});

test('with the browser\'s storage full the game plays on and says it cannot save', async () => {
  const { context, page, events, lines } = await openPage(browser);
  try {
    await page.addInitScript(() => {
      Storage.prototype.setItem = function () { throw new DOMException('the quota is used up', 'QuotaExceededError'); };
    });
    await startGame(page, events);
    assert.equal(await winLevel(page), 1);
    await waitForObject(page, 'victoryPanel');
    const refused = events.filter((e) => e.ev === 'log' && e.level === 'error' && e.text.startsWith('Cannot store '));
    assert.ok(refused.some((e) => e.text === 'Cannot store Level: the browser\'s storage refused the write'));
    // A refused write is not reported as stored.
    assert.equal(storeSets(events, 'Level').length, 0);
    assert.equal((await dump(page)).level, 2, 'the game itself moved on');
    assert.deepEqual(lines.filter((l) => l.startsWith('pageerror')), []);
  } finally {
    await context.close();
  }
});

test('a page killed while a win is stored keeps the whole win: the next page applies the commit it left', async () => {
  const context = await browser.newContext({ viewport: { width: 405, height: 720 } });
  try {
    const first = await context.newPage();
    const events = [];
    first.on('console', (msg) => { if (msg.text().startsWith('{"t":')) events.push(JSON.parse(msg.text())); });
    // The page dies right after the win's commit is written: nothing later reaches the storage.
    await first.addInitScript(() => {
      const [set, remove] = [Storage.prototype.setItem, Storage.prototype.removeItem];
      let dead = false;
      Storage.prototype.setItem = function (key, value) {
        if (dead) return;
        set.call(this, key, value);
        if (key === 'ringpour-journal') {
          const journal = JSON.parse(value);
          if (!journal.open && journal.set.Level === 'i:2') dead = true;
        }
      };
      Storage.prototype.removeItem = function (key) { if (!dead) remove.call(this, key); };
    });
    await startGame(first, events);
    assert.equal(await winLevel(first), 1);
    await waitForEvents(events, (ev) => storeSets(ev, 'Level').some((e) => e.value === 2));
    const gold = storeSets(events, 'Gold').at(-1).value;
    const left = await first.evaluate(() => ({ ...localStorage }));
    await first.close();
    // The entries still hold level 1; only the journal has the win.
    assert.equal(left['ringpour:Level'], 'i:1');
    assert.equal(JSON.parse(left['ringpour-journal']).set.Gold, `i:${gold}`);

    const second = await context.newPage();
    await second.goto(server.base + '/ringpour.html');
    await waitForFirstFrame(second);
    const state = await dump(second);
    assert.deepEqual([state.level, state.gold], [2, gold]);
    const kept = await second.evaluate(() => ({ ...localStorage }));
    assert.equal(kept['ringpour:Level'], 'i:2');
    assert.equal(kept['ringpour-journal'], undefined);
  } finally {
    await context.close();
  }
});

// The page reads IndexedDB while its script and wasm load; where IndexedDB answers later than
// they arrive (here another transaction holds the mirror for a while), the game waits for it.
const mirrorHeld = () => {
  const open = indexedDB.open('ringpour', 1);
  open.onsuccess = () => {
    const entries = open.result.transaction('entries', 'readwrite').objectStore('entries');
    const end = performance.now() + 400;
    const hold = () => {
      if (performance.now() < end) entries.get('ringpour-generation').onsuccess = hold;
      else globalThis.mirrorFreed = performance.now();
    };
    hold();
  };
};

test('a win the browser kept only in IndexedDB (localStorage lost its last writes) is back on the next page', async () => {
  for (const slowMirror of [false, true]) await winKeptOnlyInIndexedDb(slowMirror);
});

async function winKeptOnlyInIndexedDb(slowMirror) {
  const { context, page, events } = await openPage(browser);
  try {
    await startGame(page, events);
    // The store's entries as they were before the win: what a browser killed before it wrote
    // localStorage to disk comes back with.
    const beforeWin = await page.evaluate(() => {
      const kept = {};
      for (const key of Object.keys(localStorage))
        if (key.startsWith('ringpour:') || key === 'ringpour-journal' || key === 'ringpour-generation') kept[key] = localStorage.getItem(key);
      return kept;
    });
    assert.equal(await winLevel(page), 1);
    await waitForEvents(events, (ev) => storeSets(ev, 'Level').some((e) => e.value === 2));
    const gold = storeSets(events, 'Gold').at(-1).value;
    assert.ok(await page.evaluate(() => Module.ringpourDurableSettled()), 'the mirror took the writes');
    await page.close();

    const second = await context.newPage();
    await second.addInitScript((lost) => {
      for (const key of Object.keys(localStorage))
        if (key.startsWith('ringpour:') || key === 'ringpour-journal' || key === 'ringpour-generation') localStorage.removeItem(key);
      for (const [key, value] of Object.entries(lost)) localStorage.setItem(key, value);
    }, beforeWin);
    if (slowMirror) await second.addInitScript(mirrorHeld);
    await second.goto(server.base + '/ringpour.html');
    await waitForFirstFrame(second);
    const state = await dump(second);
    assert.deepEqual([state.level, state.gold], [2, gold], slowMirror ? 'with IndexedDB slow to answer' : 'with IndexedDB answering at once');
    assert.equal(await second.evaluate(() => localStorage.getItem('ringpour:Level')), 'i:2', "today's keys hold the win again");
    if (slowMirror) {
      const [freed, main] = await second.evaluate(() => [globalThis.mirrorFreed, performance.getEntriesByName('ringpour-main')[0].startTime]);
      assert.ok(freed !== undefined && main > freed, `the game started (${main} ms) after IndexedDB answered (${freed} ms)`);
    }
  } finally {
    await context.close();
  }
}

// A browser of its own on a profile folder, started in a process group of its own so that the
// test can kill it, and only it, by its id.
async function browserOnProfile(profile) {
  const child = spawn(findBrowser(), ['--no-sandbox', '--remote-debugging-port=0', `--user-data-dir=${profile}`,
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--no-first-run', 'about:blank'],
  { stdio: ['ignore', 'ignore', 'pipe'], detached: true });
  const url = await new Promise((resolve, reject) => {
    let text = '';
    child.stderr.on('data', (d) => {
      text += d;
      const found = text.match(/DevTools listening on (ws:\S+)/);
      if (found) resolve(found[1]);
    });
    child.once('exit', () => reject(new Error('the browser ended before it listened: ' + text)));
  });
  const cdp = await chromium.connectOverCDP(url);
  const page = await cdp.contexts()[0].newPage();
  await page.setViewportSize({ width: 405, height: 720 });
  const kill = async () => {
    const ended = new Promise((resolve) => child.once('exit', resolve));
    process.kill(-child.pid, 'SIGKILL');
    await ended;
  };
  return { page, kill };
}

test('a browser killed right after a win comes back with the win', async () => {
  const profile = mkdtempSync(join(tmpdir(), 'ringpour-profile-'));
  let first = null;
  let second = null;
  try {
    first = await browserOnProfile(profile);
    await first.page.goto(server.base + '/ringpour.html');
    await waitForFirstFrame(first.page);
    await press(first.page, await waitForObject(first.page, 'startBtn'));
    await waitFor(async () => (await pointOf(first.page, 'startBtn')) === null, 'the start screen to slide away');
    await waitForBoardAtRest(first.page);
    assert.equal(await winLevel(first.page), 1);
    await waitFor(async () => (await dump(first.page)).store.Level === 2, 'the win to be stored');
    // The mirror's transaction completes a moment after the store's commit returned; then the
    // browser is killed at once, long before it writes localStorage to disk.
    assert.ok(await first.page.evaluate(() => Module.ringpourDurableSettled()), 'the mirror took the writes');
    await first.kill();
    first = null;
    second = await browserOnProfile(profile);
    await second.page.goto(server.base + '/ringpour.html');
    await waitForFirstFrame(second.page);
    assert.equal((await dump(second.page)).level, 2);
  } finally {
    await first?.kill();
    await second?.kill();
    rmSync(profile, { recursive: true, force: true });
  }
});

test('the page\'s trace of the first frame is the headless runner\'s, event for event', { skip: !existsSync(runner) && 'the plain build\'s ringpour is not built' }, async () => {
  const expected = execFileSync(runner, ['--headless', '--script', '-'], { input: 'start\n', encoding: 'utf8' })
    .split('\n').filter(Boolean).map((line) => JSON.parse(line));
  assert.ok(expected.length > 10, 'the runner traced its start');
  const { context, page, events } = await openPage(browser);
  try {
    await page.goto(server.base + '/ringpour.html?trace');
    await waitForFirstFrame(page);
    await waitForEvents(events, (ev) => ev.some((e) => e.ev === 'log' && e.text === 'First frame shown'));
    // The page adds one line of its own when its first frame is up.
    const firstFrame = events.filter((e) => e.t === 0 && !(e.ev === 'log' && e.text === 'First frame shown'));
    assert.deepEqual(firstFrame, expected);
  } finally {
    await context.close();
  }
});
