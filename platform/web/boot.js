// Starts the game on the page: registers the service worker that keeps the bundle for play without a network
// (service_worker.js), then loads the game. A page the worker already serves first asks the network whether a
// newer bundle exists; if one installs quickly, it takes over and the page loads again with it, before any file
// of the old one was read: a page never runs files of two versions. Without a network, or when the check is
// slow, the game starts from the cache at once and the newer bundle waits for the next visit.
(function () {
  var kUpdateWaitMs = 3000;
  var started = false;

  function startGame() {
    if (started) return;
    started = true;
    var s = document.createElement('script');
    s.src = 'mythquiz.js';
    s.async = true;
    document.body.appendChild(s);
  }

  function warn(what, e) {
    console.warn('the game cannot be kept for play without a network (' + what + '): ' + (e && e.message ? e.message : e));
  }

  // An install that fails (a full disk, the server changing under it) leaves the page as it is, online.
  function watch(worker) {
    if (!worker) return;
    worker.addEventListener('statechange', function () {
      if (worker.state === 'redundant' && !navigator.serviceWorker.controller) warn('its files could not be stored', 'install failed');
    });
  }

  if (!('serviceWorker' in navigator) || !window.isSecureContext) {
    startGame();
    return;
  }
  navigator.serviceWorker.register('sw.js').then(function (reg) {
    if (!navigator.serviceWorker.controller) {
      // The first visit: the game comes from the network while the worker stores it.
      watch(reg.installing);
      startGame();
      return;
    }
    var timer = setTimeout(startGame, kUpdateWaitMs);
    navigator.serviceWorker.addEventListener('controllerchange', function () {
      if (!started) location.reload();
    });
    function offer(worker) {
      if (!worker) return false;
      if (worker.state === 'installed') {
        worker.postMessage('take-over');
        return true;
      }
      worker.addEventListener('statechange', function () {
        if (worker.state === 'installed') worker.postMessage('take-over');
        if (worker.state === 'redundant') {
          warn('the newer bundle could not be stored', 'install failed');
          clearTimeout(timer);
          startGame();
        }
      });
      return true;
    }
    reg.update().then(function () {
      if (!offer(reg.waiting) && !offer(reg.installing)) {
        clearTimeout(timer);
        startGame();
      }
    }, function () {
      // No network: the cache has the game.
      clearTimeout(timer);
      startGame();
    });
  }, function (e) {
    warn('the worker was refused', e);
    startGame();
  });
})();
