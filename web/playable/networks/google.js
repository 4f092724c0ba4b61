// Google Ads (App campaigns, HTML5): ready when the page is; the store click is ExitApi.exit(),
// whose target the campaign names.
ringpourPage.connect({
  start: function (signals) { signals.ready(); },
  install: function () { if (globalThis.ExitApi) globalThis.ExitApi.exit(); },
});
