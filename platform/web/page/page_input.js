// Input and the tab: pointer events of mouse, fingers and pens in canvas units, the wheel, Escape as the
// back key, the tab hidden and shown again as the game's pause and resume, and the page's goodbye once the
// game has ended itself.
(function (page) {
  // The mouse is pointer 0; fingers and pens get small ids from 1, reused once lifted.
  function pointerNumber(e, lifting) {
    if (e.pointerType === 'mouse') return 0;
    var n = page.pointerIds.get(e.pointerId);
    if (n === undefined) {
      n = 1;
      var used = new Set(page.pointerIds.values());
      while (used.has(n)) n++;
      page.pointerIds.set(e.pointerId, n);
    }
    if (lifting) page.pointerIds.delete(e.pointerId);
    return n;
  }

  function pointer(type, e, lifting) {
    var p = page.toCanvas(e.clientX, e.clientY);
    Module._mq_web_pointer(type, p[0], p[1], pointerNumber(e, lifting), 0);
  }

  page.listen = function () {
    var c = page.canvas;
    c.addEventListener('pointerdown', function (e) {
      page.unlockAudio();
      page.askFullScreen();
      if (c.setPointerCapture) {
        try {
          c.setPointerCapture(e.pointerId);
        } catch (x) {}
      }
      pointer(0, e, false);
      e.preventDefault();
    });
    c.addEventListener('pointermove', function (e) {
      if (e.pointerType === 'mouse' && e.buttons === 0) return;
      pointer(2, e, false);
    });
    c.addEventListener('pointerup', function (e) {
      page.unlockAudio();
      pointer(1, e, true);
      e.preventDefault();
    });
    // The browser took the finger (a system gesture): its release lands off the canvas and presses nothing.
    c.addEventListener('pointercancel', function (e) {
      Module._mq_web_pointer(1, -1e6, -1e6, pointerNumber(e, true), 0);
    });
    c.addEventListener('wheel', function (e) {
      var p = page.toCanvas(e.clientX, e.clientY);
      var perNotch = e.deltaMode === 0 ? 100 : e.deltaMode === 1 ? 3 : 1;
      Module._mq_web_pointer(3, p[0], p[1], 0, -e.deltaY / perNotch);
      e.preventDefault();
    }, { passive: false });
    c.addEventListener('contextmenu', function (e) {
      e.preventDefault();
    });
    c.addEventListener('touchend', page.unlockAudio);
    window.addEventListener('keydown', function (e) {
      page.unlockAudio();
      if (e.repeat) return;
      if (e.key === 'Escape') {
        Module._mq_web_key(0);
        e.preventDefault();
      }
    });
    // A hidden tab gets no animation frames: the pause is run at once, before the browser stops them.
    function away(hidden) {
      Module._mq_web_lifecycle(hidden ? 0 : 1);
      if (hidden) Module._mq_web_frame_now();
    }
    document.addEventListener('visibilitychange', function () {
      away(document.visibilityState === 'hidden');
    });
    window.addEventListener('pagehide', function () {
      away(true);
    });
    window.addEventListener('pageshow', function () {
      if (document.visibilityState !== 'hidden') away(false);
    });
  };

  // The game ended itself: the canvas goes and the page's goodbye shows, with a way to play again.
  page.ended = function () {
    page.stats.ended = true;
    page.hold(true);
    page.canvas.style.display = 'none';
    var bye = document.getElementById('goodbye');
    if (bye) bye.style.display = 'flex';
  };
})(mythquizPage);
