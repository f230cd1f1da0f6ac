// Compiled into skipjack.js: the game's data folder (/data) lives in the browser's storage (IndexedDB).
// It is read before main runs and written back after each commit of the stored settings and when the page is
// hidden. When the browser refuses storage (private windows of some browsers) the game plays on unsaved and
// the page says so.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var folder = '/data';
  FS.mkdir(folder);
  var syncing = false, again = false, refused = false;
  function refuse(why) {
    if (refused) return;
    refused = true;
    if (Module['onStorageRefused']) Module['onStorageRefused'](why);
  }
  try {
    if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('no IndexedDB');
    FS.mount(IDBFS, {}, folder);
  } catch (e) {
    refuse(String(e && e.message || e));
    return;
  }
  // Written back one at a time; a request while one runs is served once it ends.
  function writeBack() {
    if (refused) return;
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) refuse(String(err));
      else if (again) { again = false; writeBack(); }
    });
  }
  Module['skipjackSyncData'] = writeBack;
  addRunDependency('skipjack-data');
  FS.syncfs(true, function (err) {
    if (err) refuse(String(err));
    removeRunDependency('skipjack-data');
  });
  var onHide = function () { writeBack(); };
  window.addEventListener('pagehide', onHide);
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') writeBack();
  });
});
