// The page's host for the game: the browser stand-in for the Android host, with the desktop
// host's behaviour. A publisher replaces this file with one that keeps the same shape:
//
//   RingpourHost.call(message, argument)   -> the reply of a query (getSP), else nothing
//   RingpourHost.attach(engine)            -> engine.callback(object, method, text) answers later
//
// Analytics events ("openGame", "levelStart", "levelComplete", "GAReport") are logged and kept in
// localStorage under "ringpour-host:analytics" (the last 200). Rewarded videos and interstitials
// show as overlays; the page address's `ads=ready|loading|false|error` flag makes every video answer
// at once with that status instead, so every failure path is playable. Vibration goes to
// navigator.vibrate; the switches live in localStorage and survive reloads; the rating prompt is an
// overlay.
(function () {
  'use strict';
  var engine = null;
  var interstitialObject = '';
  var params = new URLSearchParams(location.search);
  var adMode = params.get('ads') || 'ready';
  var ANALYTICS = 'ringpour-host:analytics';
  var SWITCH = 'ringpour-host:switch:';
  // The game asks for the rating prompt as the victory screen opens; the prompt waits until that
  // screen has settled (its Continue has grown in, 3.8 s after the opening), so the result is seen first.
  var RATING_DELAY_MS = 4000;

  // The host's log lines and its analytics bookkeeping wait for the page's next task, in their
  // order: what the game sends while it starts then costs its first frame nothing.
  function later(work) { setTimeout(work, 0); }

  function log(text) { later(function () { console.info('[host] ' + text); }); }

  function post(object, method, text) {
    // Answers come later, never inside the call that asked.
    setTimeout(function () { if (engine) engine.callback(object, method, text); }, 0);
  }

  function stored(key) { try { return localStorage.getItem(key); } catch (e) { return null; } }
  function store(key, value) { try { localStorage.setItem(key, value); } catch (e) { log('cannot store ' + key); } }

  function record(message, argument) {
    log(message + ' ' + argument);
    var time = new Date().toISOString();
    later(function () {
      var list = [];
      try { list = JSON.parse(stored(ANALYTICS) || '[]'); } catch (e) { list = []; }
      if (!Array.isArray(list)) list = [];
      list.push({ time: time, event: message, argument: argument });
      store(ANALYTICS, JSON.stringify(list.slice(-200)));
    });
  }

  // "KEY,VALUE" split at the first comma.
  function keyValue(text) {
    var comma = text.indexOf(',');
    return comma < 0 ? [text, ''] : [text.slice(0, comma), text.slice(comma + 1)];
  }

  // A full-page card with a title and buttons; each button closes it and reports its outcome.
  function overlay(title, buttons, done) {
    var card = document.createElement('div');
    card.className = 'ringpour-host-overlay';
    card.setAttribute('role', 'dialog');
    card.style.cssText = 'position:fixed;inset:0;z-index:10;display:flex;flex-direction:column;' +
      'justify-content:center;align-items:center;gap:3vmin;background:rgba(10,10,20,0.92);color:#fff;' +
      'font:bold 5vmin sans-serif;text-align:center';
    var heading = document.createElement('div');
    heading.textContent = title;
    card.appendChild(heading);
    buttons.forEach(function (b) {
      var button = document.createElement('button');
      button.type = 'button';
      button.textContent = b.label;
      button.dataset.outcome = b.outcome;
      // The second choice is a light button with dark words, plainly readable on the dark card.
      button.style.cssText = 'font:bold 4.5vmin sans-serif;padding:2vmin 6vmin;border:none;border-radius:3vmin;' +
        (b.primary ? 'background:#37b24d;color:#fff' : 'background:#e4e6ee;color:#2a2640') + ';cursor:pointer';
      button.addEventListener('click', function () { card.remove(); done(b.outcome); });
      card.appendChild(button);
    });
    document.body.appendChild(card);
  }

  function showVideo(object) {
    if (adMode !== 'ready') {
      post(object, 'VideoCallback', adMode);
      return;
    }
    log('showing a rewarded video for ' + object);
    overlay('Rewarded video (stand-in)',
      [{ label: 'Watch to the end', outcome: 'complete', primary: true }, { label: 'Close early', outcome: 'closed' }],
      function (outcome) {
        var watched = outcome === 'complete';
        log('rewarded video ' + (watched ? 'watched' : 'closed early'));
        post(object, 'VideoCallback', watched ? 'suss' : 'false');
      });
  }

  function showInterstitial() {
    var object = interstitialObject;
    if (adMode !== 'ready') {
      if (object) post(object, 'InterstitialCallback', adMode);
      return;
    }
    log('showing an interstitial');
    overlay('Interstitial (stand-in)', [{ label: 'Close', outcome: 'closed', primary: true }], function () {
      log('interstitial closed');
      if (object) post(object, 'InterstitialCallback', 'closed');
    });
  }

  var handlers = {
    openGame: record, levelStart: record, levelComplete: record, GAReport: record,
    initInterstitial: function (m, arg) { interstitialObject = arg; log('interstitial prepared for ' + arg); },
    showInterstitial: function () { showInterstitial(); },
    initVideo: function (m, arg) { log('video prepared for ' + arg); },
    showVideo: function (m, arg) { showVideo(arg); },
    showRating: function () {
      log('rating prompt');
      setTimeout(function () {
        overlay('Enjoying Ringpour?', [{ label: 'Rate', outcome: 'rated', primary: true }, { label: 'Not now', outcome: 'later' }],
          function (outcome) { log('rating: ' + outcome); });
      }, RATING_DELAY_MS);
    },
    Vibrate: function (m, arg) {
      var ms = parseInt(arg, 10) || 30;
      if (navigator.vibrate && navigator.vibrate(ms)) return;
      log('vibrate ' + ms + ' ms (no vibration here)');
    },
    getSP: function (m, arg) {
      var kv = keyValue(arg);
      var value = stored(SWITCH + kv[0]);
      if (value === null) return '';
      return value === kv[1] ? 'true' : 'false';
    },
    setSP: function (m, arg) { var kv = keyValue(arg); store(SWITCH + kv[0], kv[1]); },
    onBackPressed: function () { log('back key handled'); }
  };

  window.RingpourHost = {
    attach: function (e) { engine = e; },
    call: function (message, argument) {
      var handler = handlers[message];
      if (!handler) { log('unknown message ' + message); return null; }
      var reply = handler(message, argument === null ? '' : argument);
      return reply === undefined ? null : reply;
    }
  };
})();
