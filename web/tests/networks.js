// Fakes of the ad networks' objects, written from each network's published interface, for pages
// that load one network's playable build (the browser tests and bench/web/measure.mjs). Each fake
// with readiness and viewability has a `fakeNetwork` handle (ready late, viewability, hidden,
// volume); with `readyAtOnce` it starts as a container whose ad is ready and in view before the
// page's own scripts run. Every store call and window.open lands in `calls`.

// The playable's build for each ad network (target playables).
export const networks = ['mraid', 'ironsource', 'meta', 'google', 'plain'];

// Each fake's body, run with `readyAtOnce` in scope.
const bodies = {
  // MRAID 2.0 (with 3.0's audioVolumeChange): getState "loading" until "ready"; isViewable and
  // "viewableChange"(bool); "stateChange"(state), "hidden" among them. The container serves it as
  // the page's mraid.js.
  mraid: `
    var state = readyAtOnce ? 'default' : 'loading', viewable = readyAtOnce, listeners = {};
    function emit(name, value) { (listeners[name] || []).slice().forEach(function (f) { f(value); }); }
    window.mraid = {
      getVersion: function () { return '2.0'; },
      getState: function () { return state; },
      isViewable: function () { return viewable; },
      addEventListener: function (name, f) { (listeners[name] = listeners[name] || []).push(f); },
      removeEventListener: function (name, f) { listeners[name] = (listeners[name] || []).filter(function (g) { return g !== f; }); },
      open: function (url) { calls.push(['mraid.open', url]); },
      setOrientationProperties: function (p) { window.orientationAsked = p; },
    };
    window.fakeNetwork = {
      ready: function (inView) { state = 'default'; viewable = inView; emit('ready'); },
      viewable: function (v) { viewable = v; emit('viewableChange', v); },
      hidden: function (h) { state = h ? 'hidden' : 'default'; emit('stateChange', state); },
      volume: function (v) { emit('audioVolumeChange', v); },
    };`,
  // ironSource DAPI: isReady/"ready", isViewable/"viewableChange"({isViewable}),
  // getAudioVolume/"audioVolumeChange"(volume), openStoreUrl() without arguments.
  ironsource: `
    var ready = readyAtOnce, viewable = readyAtOnce, volume = 1, listeners = {};
    function emit(name, value) { (listeners[name] || []).slice().forEach(function (f) { f(value); }); }
    window.dapi = {
      isReady: function () { return ready; },
      isViewable: function () { return viewable; },
      getAudioVolume: function () { return volume; },
      getScreenSize: function () { return { width: innerWidth, height: innerHeight }; },
      addEventListener: function (name, f) { (listeners[name] = listeners[name] || []).push(f); },
      removeEventListener: function (name, f) { listeners[name] = (listeners[name] || []).filter(function (g) { return g !== f; }); },
      openStoreUrl: function () { calls.push(['dapi.openStoreUrl'].concat([].slice.call(arguments))); },
    };
    window.fakeNetwork = {
      ready: function (inView) { ready = true; viewable = inView; emit('ready'); },
      viewable: function (v) { viewable = v; emit('viewableChange', { isViewable: v }); },
      volume: function (v) { volume = v; emit('audioVolumeChange', v); },
    };`,
  // Meta and Google have no readiness to tell: the ad plays once the page has loaded.
  meta: `window.FbPlayableAd = { onCTAClick: function () { calls.push(['FbPlayableAd.onCTAClick'].concat([].slice.call(arguments))); } };`,
  google: `window.ExitApi = { exit: function () { calls.push(['ExitApi.exit'].concat([].slice.call(arguments))); } };`,
  plain: '',
};

// The script of a network's fake (empty for the plain build).
export function fakeScript(network, { readyAtOnce = false } = {}) {
  if (!(network in bodies)) throw new Error(`no fake for the network ${network}`);
  return bodies[network] ? `(function (readyAtOnce) {${bodies[network]}\n})(${readyAtOnce ? 'true' : 'false'});` : '';
}

// The address of the mraid.js a network build's page asks for: the MRAID container answers it.
export const mraidScriptUrl = (base) => `${base}/playable/mraid/mraid.js`;

// Answers a request for mraid.js with the fake, as the container does (from the device, not over
// the network).
export function answerMraidScript(route, options) {
  return route.fulfill({ contentType: 'text/javascript', body: fakeScript('mraid', options) });
}

// Sets up the page's side before its scripts run: `calls`, a window.open that records, and the
// network's fake where the container puts it on the page itself (MRAID's comes as mraid.js).
export async function addFake(page, network, options) {
  await page.addInitScript((fake) => {
    globalThis.calls = [];
    globalThis.open = (u) => { globalThis.calls.push(['window.open', u]); return null; };
    if (fake) (0, eval)(fake);
  }, network === 'mraid' ? '' : fakeScript(network, options));
}
