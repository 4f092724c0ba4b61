// ironSource (Unity LevelPlay) DAPI: ready from isReady()/"ready", viewability from
// isViewable()/"viewableChange", the volume from getAudioVolume()/"audioVolumeChange", the store
// through openStoreUrl() with no argument (the network knows the store page).
ringpourPage.connect({
  start: function (signals) {
    signals.viewable(false);
    function begin() {
      var dapi = window.dapi;
      dapi.removeEventListener('ready', begin);
      signals.muted(!dapi.getAudioVolume());
      dapi.addEventListener('viewableChange', function (event) { signals.viewable(!!(event && event.isViewable)); });
      dapi.addEventListener('audioVolumeChange', function (volume) { signals.muted(!volume); });
      signals.viewable(dapi.isViewable());
      signals.ready();
    }
    if (window.dapi.isReady()) begin();
    else window.dapi.addEventListener('ready', begin);
  },
  install: function () { window.dapi.openStoreUrl(); },
});
