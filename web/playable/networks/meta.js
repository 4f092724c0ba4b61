// Meta (Facebook, Instagram, Audience Network): the player is ready when the page is; the store
// click goes through FbPlayableAd.onCTAClick(), whose target the ad's settings name.
ringpourPage.connect({
  start: function (signals) { signals.ready(); },
  install: function () { if (globalThis.FbPlayableAd) globalThis.FbPlayableAd.onCTAClick(); },
});
