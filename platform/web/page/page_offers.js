// What the page offers: the trace lines the game publishes (window.mythquizTrace), window.mythquiz for the
// embedding page and tests (values at scenario addresses, where a node is on the page, the host's overlay,
// the canvas's size), and Module.sendMessage, through which an embedding page's host answers.
(function (page) {
  var kTraceKeep = 20000;
  page.trace = function (line) {
    var t = window.mythquizTrace;
    if (!t) t = window.mythquizTrace = [];
    t.push(line);
    // A game left running for hours keeps the latest lines only.
    if (t.length > kTraceKeep + 1000) t.splice(0, t.length - kTraceKeep);
  };

  function query(what, arg) {
    return ccall('mq_web_query', 'string', ['string', 'string'], [String(what), String(arg === undefined ? '' : arg)]);
  }

  window.mythquiz = {
    // The value at a scenario address, as the trace prints it ("Game1", "true", "3").
    query: function (address) {
      return query('value', address);
    },
    // Where a finger would tap the node at that address, in client coordinates; null when it is not on screen.
    locate: function (address) {
      var at = query('locate', address);
      if (!at) return null;
      var xy = at.split(' ');
      return page.toClient(parseFloat(xy[0]), parseFloat(xy[1]));
    },
    // What the simulated host shows over the game: none, reward-video, interstitial, native, splash; "page"
    // when the embedding page's own host serves the ads.
    overlay: function () {
      return query('overlay', '');
    },
    toClient: page.toClient,
    // The canvas's size in canvas units (1080 wide upright, 1080 tall on its side, the other side as long as
    // the screen's shape asks) and how it lies on the page (turned: +1 a quarter clockwise, -1 anticlockwise).
    canvasSize: function () {
      return { width: page.view.canvasW, height: page.view.canvasH, turned: page.view.turned };
    },
  };

  // The embedding page's host answers through here, by node name, method and one text.
  Module['sendMessage'] = function (node, method, arg) {
    ccall('mq_web_send', null, ['string', 'string', 'string'], [String(node), String(method), String(arg === undefined ? '' : arg)]);
  };
})(mythquizPage);
