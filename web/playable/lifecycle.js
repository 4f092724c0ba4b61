// The playable's page around the game, the same in every network's build: the game runs only once
// the network says the ad is ready, and only while the ad is in view and the page in the
// foreground; the network's volume at zero mutes it; after the last level the end card shows alone,
// and its button is the network's own store call. Each build adds one network's adapter, which
// calls ringpourPage.connect({ start(signals), install(url), error(text)? }):
//   signals.ready()         the network's container is ready (the ad may count as shown)
//   signals.viewable(bool)  the ad came into view or left it
//   signals.muted(bool)     the network's volume went to zero or back
(function () {
  'use strict';
  var ready = false;
  var viewable = true;
  var muted = false;
  var ended = false;
  var adapter = null;

  function holdsGame() { return !ready || !viewable || document.hidden || ended; }

  // The game (once its runtime is up; until then it asks holdsGame() itself) and its sound.
  function apply() {
    var held = holdsGame();
    var module = globalThis.Module;
    if (module && typeof module._ringpour_hold === 'function') {
      try { module._ringpour_hold(held ? 1 : 0); } catch (e) { /* the runtime is not up yet */ }
    }
    var audio = globalThis.ringpourAudio;
    if (audio) {
      audio.hold('ad', held);
      audio.hold('volume', muted);
    }
  }

  var signals = {
    ready: function () { ready = true; apply(); },
    viewable: function (inView) { viewable = !!inView; apply(); },
    muted: function (silent) { muted = !!silent; apply(); },
  };

  document.addEventListener('visibilitychange', apply);

  var storeUrl = '';
  function install() { if (adapter) adapter.install(storeUrl); }

  globalThis.ringpourPage = {
    connect: function (networkAdapter) {
      adapter = networkAdapter;
      adapter.start(signals);
    },
    holdsGame: holdsGame,
    audioHolds: function () {
      var holds = [];
      if (holdsGame()) holds.push('ad');
      if (muted) holds.push('volume');
      return holds;
    },
    error: function (text) {
      if (adapter && typeof adapter.error === 'function') adapter.error(text);
      else console.error(text);
    },
  };

  // Called by the game after its last playable level.
  globalThis.ringpourShowEndCard = function (url) {
    storeUrl = url;
    ended = true;
    apply();
    document.getElementById('endcard').classList.add('shown');
  };
  document.getElementById('install').addEventListener('click', install);
})();
