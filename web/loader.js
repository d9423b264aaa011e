// The page's side of the game: the canvas, the loading bar (the wasm and the data file,
// counted together) and the first frame's signal.
var Module = {
  canvas: document.getElementById('canvas'),
  // The data folder and the shipped data load as files; the game starts on them.
  print: function (text) { console.log(text); },
  printErr: function (text) { console.warn(text); },
};
(function () {
  var fill = document.getElementById('fill');
  var status = document.getElementById('status');
  var loading = document.getElementById('loading');
  var started = performance.now();
  var parts = {};

  function show() {
    var loaded = 0, total = 0;
    for (var name in parts) {
      loaded += parts[name].loaded;
      total += parts[name].total;
    }
    if (total > 0)
      fill.style.width = Math.min(100, Math.round(100 * loaded / total)) + '%';
  }

  // The wasm through a fetch of our own, so that its download moves the bar too.
  Module.instantiateWasm = function (imports, done) {
    fetch('spanfall.wasm').then(function (response) {
      if (!response.ok)
        throw new Error('spanfall.wasm: ' + response.status);
      var total = Number(response.headers.get('Content-Length')) || 0;
      parts.wasm = { loaded: 0, total: total };
      var reader = response.body.getReader();
      var chunks = [];
      function pump() {
        return reader.read().then(function (step) {
          if (step.done)
            return;
          chunks.push(step.value);
          parts.wasm.loaded += step.value.length;
          show();
          return pump();
        });
      }
      return pump().then(function () {
        var bytes = new Uint8Array(parts.wasm.loaded);
        var at = 0;
        chunks.forEach(function (c) { bytes.set(c, at); at += c.length; });
        return WebAssembly.instantiate(bytes, imports);
      });
    }).then(function (result) {
      done(result.instance, result.module);
    }).catch(function (error) {
      fail('the game could not load: ' + error);
    });
    return {};
  };

  // Emscripten reports the data file's download as "Downloading data... (loaded/total)".
  Module.setStatus = function (text) {
    var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
    if (m) {
      parts.data = { loaded: Number(m[1]), total: Number(m[2]) };
      show();
    }
  };

  function fail(text) {
    loading.className = 'failed';
    loading.style.display = 'flex';
    status.textContent = text;
    console.error('spanfall: ' + text);
  }
  Module.onAbort = function (what) { fail('the game stopped: ' + what); };

  // The first frame: the bar goes, and the page says when it came.
  Module.postRun = [function () {
    requestAnimationFrame(function () {
      requestAnimationFrame(function () {
        loading.style.display = 'none';
        var ms = Math.round(performance.now() - started);
        window.spanfallFirstFrameMs = ms;
        console.log('spanfall: first frame ' + ms + ' ms after the page started');
      });
    });
  }];

  // Sound may start only after a touch or a click: resume every audio context then.
  function unlockAudio() {
    var contexts = (Module.SDL2 && Module.SDL2.audioContext) ? [Module.SDL2.audioContext] : [];
    contexts.forEach(function (c) { if (c.state === 'suspended') c.resume(); });
  }
  ['touchstart', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
    document.addEventListener(type, unlockAudio, { capture: true, passive: true });
  });
})();
