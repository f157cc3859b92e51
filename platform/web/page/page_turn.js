// A phone held the other way than the game wants: the game is drawn across it (page_frame.js) and a small
// card shows once per turn, a phone turning and what to do ("请把手机横过来" / "请把手机竖过来"); it goes by
// itself or at a tap. Where the browser lets a page (Android's Chrome), the first tap asks for full screen and
// locks the screen to the game's orientation, and later turns of the game lock it again: the phone then
// shows the game upright and no card is needed.
(function (page) {
  var kCardSeconds = 3;
  var shownFor = 0;  // the turn the card was last shown for (+1, -1), 0 while the game is not turned
  var card = null, timer = null;
  var locking = false, wantLandscape = null;

  function hideCard() {
    if (timer) clearTimeout(timer);
    timer = null;
    if (card) card.style.display = 'none';
  }

  function showCard(landscape) {
    if (!card) {
      card = document.createElement('div');
      card.id = 'turn-card';
      card.innerHTML = '<img alt=""><div></div>';
      card.addEventListener('pointerdown', function (e) {
        hideCard();
        e.preventDefault();
      });
      document.body.appendChild(card);
    }
    card.lastChild.textContent = landscape ? '请把手机横过来' : '请把手机竖过来';
    card.firstChild.src = landscape ? 'turn_phone.png' : 'turn_phone_upright.png';
    card.style.display = 'flex';
    if (timer) clearTimeout(timer);
    timer = setTimeout(hideCard, kCardSeconds * 1000);
  }

  function lockOrientation() {
    var o = screen.orientation;
    if (!document.fullscreenElement || !o || typeof o.lock !== 'function' || wantLandscape === null) return;
    o.lock(wantLandscape ? 'landscape' : 'portrait').catch(function () {});
  }

  // Every frame: how the game lies on the page and which shape it wants.
  page.turnChanged = function (turned, landscape) {
    if (wantLandscape !== landscape) {
      wantLandscape = landscape;
      lockOrientation();
    }
    if (turned === shownFor) return;
    shownFor = turned;
    if (turned) showCard(landscape);
    else hideCard();
  };

  // The first tap on a phone: full screen, then the lock, where both are allowed; a browser that refuses
  // either keeps the page as it is (the game drawn across the phone and the card).
  page.askFullScreen = function () {
    if (locking || !page.viewport()[2]) return;
    locking = true;
    var root = document.documentElement;
    if (document.fullscreenElement || typeof root.requestFullscreen !== 'function') return;
    if (!screen.orientation || typeof screen.orientation.lock !== 'function') return;
    root.requestFullscreen({ navigationUI: 'hide' }).then(lockOrientation, function () {});
  };
})(mythquizPage);
