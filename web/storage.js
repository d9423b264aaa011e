// Runs before the game's module starts (emcc --pre-js): the data folder lives in IndexedDB
// (IDBFS), loaded before main() and copied back after each batch of writes and when the page
// is hidden or closed.
(function () {
  var STORE = '/store';
  var syncing = false;
  var again = false;
  var scheduled = false;

  function sync() {
    scheduled = false;
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error)
        console.error('spanfall: the store could not be saved in the browser: ' + error);
      if (again) {
        again = false;
        sync();
      }
    });
  }

  // Called by the game after each committed write: one copy per task, after its writes.
  Module.spanfallPersist = function () {
    if (!scheduled) {
      scheduled = true;
      setTimeout(sync, 0);
    }
  };

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    ENV.XDG_DATA_HOME = STORE;
    ENV.SPANFALL_DATA_DIR = '/data';
    FS.mkdir(STORE);
    FS.mount(IDBFS, {}, STORE);
    addRunDependency('spanfall-store');
    FS.syncfs(true, function (error) {
      if (error)
        console.error('spanfall: the saved store could not be read: ' + error);
      removeRunDependency('spanfall-store');
    });
  });

  function leaving() {
    if (typeof FS !== 'undefined' && FS.syncfs)
      sync();
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden')
      leaving();
  });
  window.addEventListener('pagehide', leaving);
})();
