// Labels: the game's font loaded as a web font from the preloaded files, measuring a text at a pixel size
// (the C++ side breaks the lines), the font's ascent and line height, and drawing one line with its outline.
(function (page) {
  page.loadFont = function (path, done) {
    var bytes;
    try {
      bytes = FS.readFile(path);
    } catch (e) {
      console.error('font ' + path + ' could not be read; labels use the browser\'s font');
      done(false);
      return;
    }
    if (typeof FontFace === 'undefined' || !document.fonts) {
      done(false);
      return;
    }
    var face = new FontFace('mythquiz', bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength));
    face.load().then(
      function (loaded) {
        document.fonts.add(loaded);
        done(true);
      },
      function (e) {
        console.error('font ' + path + ' could not be loaded (' + e + '); labels use the browser\'s font');
        done(false);
      }
    );
  };

  function fontAt(px) {
    return px + 'px ' + page.fontFamily;
  }

  page.measure = function (text, px) {
    var m = page.measureCtx;
    var f = fontAt(px);
    if (m.font !== f) m.font = f;
    return m.measureText(text).width;
  };

  // The font's ascent and line height at a size, in pixels.
  page.metrics = function (px) {
    var m = page.measureCtx;
    m.font = fontAt(px);
    var t = m.measureText('中Ag');
    var ascent = t.fontBoundingBoxAscent, descent = t.fontBoundingBoxDescent;
    if (!(ascent > 0) || !(descent >= 0)) {
      ascent = px * 0.98;
      descent = px * 0.24;
    }
    return [ascent, ascent + descent];
  };

  page.text = function (text, x, y, align, px, r, g, b, a, outline, or, og, ob, oa, rot, cx, cy) {
    var ctx = page.ctx;
    var f = fontAt(px);
    if (ctx.font !== f) ctx.font = f;
    ctx.textAlign = align === 0 ? 'left' : align === 1 ? 'center' : 'right';
    ctx.textBaseline = 'alphabetic';
    if (rot !== 0) {
      ctx.save();
      ctx.translate(cx, cy);
      ctx.rotate((rot * Math.PI) / 180);
      ctx.translate(-cx, -cy);
    }
    if (outline > 0) {
      ctx.lineJoin = 'round';
      ctx.lineWidth = outline * 2;
      ctx.strokeStyle = page.rgba(or, og, ob, oa * a);
      ctx.strokeText(text, x, y);
    }
    ctx.fillStyle = page.rgba(r, g, b, a);
    ctx.fillText(text, x, y);
    if (rot !== 0) ctx.restore();
  };
})(mythquizPage);
