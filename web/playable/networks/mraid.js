// MRAID 2.0 containers (AppLovin, Unity Ads, ironSource's MRAID path and the other networks that
// take plain MRAID). The container puts `mraid` on the page before this runs (the head's mraid.js
// tag); opened without one (a review in a browser) the ad simply plays.
ringpourPage.connect({
  start: function (signals) {
    var mraid = globalThis.mraid;
    if (!mraid) {
      signals.ready();
      return;
    }
    var inView = false;
    var hidden = false;
    function show() { signals.viewable(inView && !hidden); }
    function begin() {
      mraid.removeEventListener('ready', begin);
      if (typeof mraid.setOrientationProperties === 'function')
        mraid.setOrientationProperties({ allowOrientationChange: true, forceOrientation: 'none' });
      mraid.addEventListener('viewableChange', function (viewable) { inView = !!viewable; show(); });
      mraid.addEventListener('stateChange', function (state) { hidden = state === 'hidden'; show(); });
      // MRAID 3.0 containers tell the volume (a percentage; null when unknown).
      mraid.addEventListener('audioVolumeChange', function (volume) { signals.muted(volume === 0); });
      inView = mraid.isViewable();
      hidden = mraid.getState() === 'hidden';
      show();
      signals.ready();
    }
    signals.viewable(false);
    if (mraid.getState() === 'loading') mraid.addEventListener('ready', begin);
    else begin();
  },
  install: function (url) { globalThis.mraid ? globalThis.mraid.open(url) : globalThis.open(url, '_blank'); },
});
