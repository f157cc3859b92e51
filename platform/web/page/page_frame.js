// The canvas and the frame: where the canvas lies in the page, fitting it there (turned a quarter when the
// game is drawn across a phone held the other way), clearing it for a frame, the clip of masks, and the
// mapping between the page's client coordinates and canvas units both ways.
(function (page) {
  // The page's size in CSS pixels, and whether it is a touch screen (a phone or tablet one turns in the
  // hand; a desktop's window is never turned).
  page.viewport = function () {
    var touch = (navigator.maxTouchPoints || 0) > 0 ||
      (typeof matchMedia === 'function' && matchMedia('(pointer: coarse)').matches);
    return [Math.max(1, window.innerWidth), Math.max(1, window.innerHeight), touch ? 1 : 0];
  };

  // Fits a canvas of the draw list's shape into the page and clears it for a new frame. Turned, the canvas
  // element takes the whole page and the game is drawn across it.
  page.begin = function (canvasW, canvasH, r, g, b, turned) {
    var canvas = page.canvas, ctx = page.ctx;
    var vw = Math.max(1, window.innerWidth), vh = Math.max(1, window.innerHeight);
    // The area in the canvas's own shape: a turned page's width is the canvas's height.
    var aw = turned ? vh : vw, ah = turned ? vw : vh;
    var aspect = canvasW / canvasH;
    var fitW = Math.min(aw, ah * aspect), fitH = fitW / aspect;
    var cssW = turned ? vw : fitW, cssH = turned ? vh : fitH;
    // Three device pixels a point are as sharp as any phone shows; more would only cost fill time.
    var dpr = Math.min(window.devicePixelRatio || 1, 3);
    var bw = Math.max(1, Math.round(cssW * dpr)), bh = Math.max(1, Math.round(cssH * dpr));
    if (canvas.width !== bw || canvas.height !== bh) {
      canvas.width = bw;
      canvas.height = bh;
    }
    var sw = cssW + 'px', sh = cssH + 'px';
    if (canvas.style.width !== sw) canvas.style.width = sw;
    if (canvas.style.height !== sh) canvas.style.height = sh;
    // The backing store in the canvas's shape.
    var uw = turned ? bh : bw, uh = turned ? bw : bh;
    var v = page.view;
    v.canvasW = canvasW;
    v.canvasH = canvasH;
    v.turned = turned;
    v.scale = Math.min(uw / canvasW, uh / canvasH);
    v.offX = (uw - canvasW * v.scale) / 2;
    v.offY = (uh - canvasH * v.scale) / 2;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.globalCompositeOperation = 'source-over';
    // Bilinear, as the desktop scales: the browser's "high" filter took three times as long a frame under the
    // chest's turning glow when the canvas is drawn in software.
    ctx.imageSmoothingEnabled = true;
    ctx.imageSmoothingQuality = 'low';
    ctx.fillStyle = '#000';
    ctx.fillRect(0, 0, bw, bh);
    // Everything after this is drawn in the canvas's shape (u, v): turned clockwise, u runs down the page
    // and v from its right edge to the left; anticlockwise, u runs up from the bottom and v to the right.
    if (turned > 0) ctx.setTransform(0, 1, -1, 0, bw, 0);
    else if (turned < 0) ctx.setTransform(0, -1, 1, 0, 0, bh);
    ctx.fillStyle = page.rgba(r, g, b, 1);
    ctx.fillRect(v.offX, v.offY, canvasW * v.scale, canvasH * v.scale);
    // Nothing the game pushes past the canvas edge shows in the bars.
    ctx.save();
    ctx.beginPath();
    ctx.rect(v.offX, v.offY, canvasW * v.scale, canvasH * v.scale);
    ctx.clip();
    page.clipOn = false;
    page.frameHasPending = false;
    page.turnChanged(turned, canvasW > canvasH);
  };

  page.frameTime = function (ms) {
    var s = page.stats;
    s.frameMsTotal += ms;
    if (ms > s.frameMsMost) s.frameMsMost = ms;
  };

  page.end = function () {
    if (page.clipOn) page.ctx.restore();
    page.clipOn = false;
    page.ctx.restore();
    var s = page.stats;
    s.frames++;
    if (s.frames % 300 === 0) page.forgetIdle();
    if (s.firstFrame === null) s.firstFrame = performance.now();
    if (s.firstCompleteFrame === null && !page.frameHasPending) s.firstCompleteFrame = performance.now();
  };

  page.clip = function (on, x, y, w, h) {
    var ctx = page.ctx;
    if (page.clipOn) ctx.restore();
    page.clipOn = on;
    if (!on) return;
    ctx.save();
    ctx.beginPath();
    ctx.rect(x, y, w, h);
    ctx.clip();
  };

  // A point of the page (client coordinates, as a pointer event gives them) in canvas units.
  page.toCanvas = function (clientX, clientY) {
    var c = page.canvas, r = c.getBoundingClientRect(), v = page.view;
    var bx = ((clientX - r.left) * c.width) / Math.max(1, r.width);
    var by = ((clientY - r.top) * c.height) / Math.max(1, r.height);
    var u = bx, w = by;
    if (v.turned > 0) {
      u = by;
      w = c.width - bx;
    } else if (v.turned < 0) {
      u = c.height - by;
      w = bx;
    }
    return [(u - v.offX) / v.scale, (w - v.offY) / v.scale];
  };

  // Canvas units (top-left origin, y down) to the page's client coordinates.
  page.toClient = function (x, y) {
    var c = page.canvas, r = c.getBoundingClientRect(), v = page.view;
    var u = v.offX + x * v.scale, w = v.offY + y * v.scale;
    var bx = u, by = w;
    if (v.turned > 0) {
      bx = c.width - w;
      by = u;
    } else if (v.turned < 0) {
      bx = w;
      by = c.height - u;
    }
    return { x: r.left + (bx * r.width) / Math.max(1, c.width), y: r.top + (by * r.height) / Math.max(1, c.height) };
  };
})(mythquizPage);
