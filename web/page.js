// The page around the game: loading bar, portrait hint, fullscreen, sound unlock and the storage notice.
// Query parameters become command-line options: index.html?scene=World%201-1 runs `--scene "World 1-1"`.
(function () {
  'use strict';
  var canvas = document.getElementById('canvas');
  var loading = document.getElementById('loading');
  var bar = document.querySelector('#bar > div');
  var status = document.getElementById('status');
  var turn = document.getElementById('turn');
  var fullscreen = document.getElementById('fullscreen');
  var notice = document.getElementById('notice');
  var started = performance.now();

  var args = [];
  new URLSearchParams(location.search).forEach(function (value, key) {
    args.push('--' + key);
    if (value !== '') args.push(value);
  });

  function showNotice(text) {
    notice.textContent = text;
    notice.classList.remove('hidden');
  }

  window.Module = {
    canvas: canvas,
    arguments: args,
    // "Downloading data... (12345/67890)" while the .data file arrives.
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) {
        var done = Number(m[1]), total = Number(m[2]);
        bar.style.width = (total > 0 ? Math.min(100, 100 * done / total) : 0) + '%';
        status.textContent = 'Loading… ' + Math.round(done / 1048576 * 10) / 10 + ' of ' +
          Math.round(total / 1048576 * 10) / 10 + ' MB';
      } else if (text) {
        status.textContent = text.replace(/\.\.\./g, '…');
      }
    },
    monitorRunDependencies: function (left) {
      if (left === 0) { bar.style.width = '100%'; status.textContent = 'Starting…'; }
    },
    onFirstFrame: function () {
      var ms = Math.round(performance.now() - started);
      document.body.dataset.firstFrameMs = String(ms);
      console.log('first frame after ' + ms + ' ms');
      loading.classList.add('hidden');
      if (document.fullscreenEnabled || document.webkitFullscreenEnabled) fullscreen.classList.remove('hidden');
    },
    onStorageRefused: function (why) {
      console.warn('storage refused: ' + why);
      showNotice('This browser does not let the game save here (private window?): playing without saving.');
      setTimeout(function () { notice.classList.add('hidden'); }, 8000);
    },
    onAbort: function (what) {
      loading.classList.remove('hidden');
      status.textContent = 'The game stopped: ' + what;
    },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); }
  };

  // Landscape by default: a phone held upright gets a hint instead of a cut-off HUD.
  var portrait = window.matchMedia('(orientation: portrait)');
  var coarse = window.matchMedia('(pointer: coarse)');
  function checkOrientation() {
    turn.classList.toggle('hidden', !(portrait.matches && coarse.matches));
  }
  (portrait.addEventListener ? portrait.addEventListener('change', checkOrientation) :
    portrait.addListener(checkOrientation));
  window.addEventListener('resize', checkOrientation);
  checkOrientation();

  fullscreen.addEventListener('click', function () {
    var root = document.documentElement;
    var request = root.requestFullscreen || root.webkitRequestFullscreen;
    if (document.fullscreenElement || document.webkitFullscreenElement) {
      (document.exitFullscreen || document.webkitExitFullscreen).call(document);
      return;
    }
    if (!request) return;
    Promise.resolve(request.call(root, { navigationUI: 'hide' })).then(function () {
      if (screen.orientation && screen.orientation.lock) screen.orientation.lock('landscape').catch(function () {});
    }).catch(function () {});
    canvas.focus();
  });

  // Browsers start sound only after a gesture; a touch's end counts as one where its start does not.
  function unlockAudio() {
    var sdl = window.Module && Module.SDL2;
    var context = sdl && sdl.audioContext;
    if (context && context.state === 'suspended') context.resume();
    if (context && context.state === 'running') {
      ['touchend', 'pointerup', 'keydown', 'click'].forEach(function (type) {
        document.removeEventListener(type, unlockAudio, true);
      });
    }
  }
  ['touchend', 'pointerup', 'keydown', 'click'].forEach(function (type) {
    document.addEventListener(type, unlockAudio, true);
  });

  // No page scroll, pinch zoom, double-tap zoom or pull-to-refresh while playing.
  ['touchmove', 'gesturestart', 'gesturechange', 'dblclick'].forEach(function (type) {
    document.addEventListener(type, function (e) { e.preventDefault(); }, { passive: false });
  });
  canvas.addEventListener('touchstart', function (e) { e.preventDefault(); }, { passive: false });
})();
