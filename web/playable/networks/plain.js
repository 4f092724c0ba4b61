// No network: a build for review in any browser. Ready at once; the store opens in a new window.
ringpourPage.connect({
  start: function (signals) { signals.ready(); },
  install: function (url) { globalThis.open(url, '_blank'); },
});
