// The playable's wasm travels in the page gzipped, as base64 (the data block just above): it is
// decoded, and unpacked by the browser's DecompressionStream straight into its compiler, which
// works on it while the game's script is parsed. (Every browser that runs the game's wasm, which
// uses tail calls, has DecompressionStream; Uint8Array.fromBase64 is newer, so the decode has a
// fallback.)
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
    if (typeof DecompressionStream !== 'function') throw new Error('this browser cannot unpack it (no DecompressionStream)');
    var packed = decode(block.textContent);
    block.remove();
    var wasm = new Blob([packed]).stream().pipeThrough(new DecompressionStream('gzip'));
    return WebAssembly.compileStreaming(new Response(wasm, { headers: { 'Content-Type': 'application/wasm' } }));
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
