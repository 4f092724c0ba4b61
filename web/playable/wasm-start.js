// The playable's wasm travels in the page as base64 (the data block just above): it is decoded and
// handed to the browser's compiler at once, which works on it while the game's script is parsed.
(function () {
  'use strict';
  function decode(text) {
    if (typeof Uint8Array.fromBase64 === 'function') return Uint8Array.fromBase64(text);
    var binary = atob(text);
    var bytes = new Uint8Array(binary.length);
    for (var i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }
  var block = document.getElementById('ringpour-wasm');
  var compiled = Promise.resolve().then(function () {
    var bytes = decode(block.textContent);
    block.remove();
    return WebAssembly.compile(bytes);
  });
  Module.instantiateWasm = function (imports, done) {
    compiled.then(function (module) {
      return WebAssembly.instantiate(module, imports).then(function (instance) { done(instance, module); });
    }).catch(function (e) {
      var text = 'The game could not load: ' + e;
      var page = globalThis.ringpourPage;
      if (page && typeof page.error === 'function') page.error(text);
      else console.error(text);
    });
    return {};
  };
})();
