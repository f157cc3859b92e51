// The browser's back (its button, a phone's back gesture) is the game's back key: the page keeps one history
// entry of its own above the one it was opened at, and each time back takes it away the game hears its back
// key (the leave card on the menu, the way back in a game) and the entry is put back. Leaving is only by the
// leave card. Browsers skip entries a page added before the player touched it, so the entry is added at the
// first tap or key.
(function (page) {
  var kept = false;

  function keep() {
    if (kept || page.stats.ended) return;
    kept = true;
    try {
      history.pushState({ mythquiz: 'back' }, '');
    } catch (e) {
      kept = false;
    }
  }

  page.keepBackEntry = function () {
    window.addEventListener('pointerdown', keep, true);
    window.addEventListener('keydown', keep, true);
    window.addEventListener('popstate', function () {
      if (!kept) return;
      kept = false;
      if (page.stats.ended) return;
      Module._mq_web_key(0);
      keep();
    });
  };
})(mythquizPage);
