// The pictures: each sprite file decoded by the browser once it is first drawn (and again after it has been
// left idle long enough to give its pixels back), its tinted copies, and the sprite command itself (tint,
// alpha, horizontal fill, rotation, nine-slice; a solid rectangle; the missing-picture checker).
(function (page) {
  // Tinted copies are kept up to this many pixels in all (a copy of a full-screen picture is two million).
  var kTintPixels = 8 * 1024 * 1024;
  // A picture no frame has drawn for this many frames gives its pixels back (decoded again when drawn).
  var kImageIdleFrames = 900;

  // state: 0 not decoded (yet, or again), 1 ready, -1 unreadable.
  function decode(entry) {
    entry.decoding = true;
    var bytes;
    try {
      bytes = FS.readFile(entry.path);
    } catch (e) {
      entry.state = -1;
      return;
    }
    createImageBitmap(new Blob([bytes], { type: 'image/png' })).then(
      function (bitmap) {
        entry.bitmap = bitmap;
        entry.w = bitmap.width;
        entry.h = bitmap.height;
        entry.state = 1;
        entry.decoding = false;
      },
      function () {
        entry.state = -1;
        console.error('sprite image ' + entry.path + ' could not be decoded; drawing a placeholder');
      }
    );
  }

  page.loadImage = function (id, path) {
    var entry = { path: path, state: 0, decoding: false, bitmap: null, w: 0, h: 0, used: page.stats.frames };
    page.images[id] = entry;
    try {
      FS.stat(path);
    } catch (e) {
      entry.state = -1;
      return false;
    }
    decode(entry);
    return true;
  };

  function dropTint(key) {
    var t = page.tints.get(key);
    if (!t) return;
    page.tintPixels -= t.width * t.height;
    page.tints.delete(key);
  }

  // Pictures of scenes left a while ago, and their tinted copies, give their memory back.
  page.forgetIdle = function () {
    var now = page.stats.frames;
    page.images.forEach(function (entry, id) {
      if (!entry || entry.state !== 1 || now - entry.used < kImageIdleFrames) return;
      entry.bitmap.close();
      entry.bitmap = null;
      entry.state = 0;
      Array.from(page.tints.keys()).forEach(function (key) {
        if (key.split(':')[0] === String(id)) dropTint(key);
      });
    });
  };

  // A picture multiplied by a colour (what the game calls a tint), made once and kept while it is used.
  function tinted(id, entry, r, g, b) {
    if (r >= 0.999 && g >= 0.999 && b >= 0.999) return entry.bitmap;
    var key = id + ':' + Math.round(r * 255) + ',' + Math.round(g * 255) + ',' + Math.round(b * 255);
    var found = page.tints.get(key);
    if (found) {
      page.tints.delete(key);
      page.tints.set(key, found);
      return found;
    }
    var c = document.createElement('canvas');
    c.width = entry.w;
    c.height = entry.h;
    var t = c.getContext('2d');
    t.drawImage(entry.bitmap, 0, 0);
    t.globalCompositeOperation = 'multiply';
    t.fillStyle = page.rgba(r, g, b, 1);
    t.fillRect(0, 0, entry.w, entry.h);
    t.globalCompositeOperation = 'destination-in';
    t.drawImage(entry.bitmap, 0, 0);
    page.tints.set(key, c);
    page.tintPixels += c.width * c.height;
    while (page.tintPixels > kTintPixels && page.tints.size > 1) dropTint(page.tints.keys().next().value);
    return c;
  }

  function checkerPattern() {
    if (!page.checker) {
      var c = document.createElement('canvas');
      c.width = c.height = 16;
      var t = c.getContext('2d');
      t.fillStyle = '#000';
      t.fillRect(0, 0, 16, 16);
      t.fillStyle = '#f0f';
      t.fillRect(0, 0, 8, 8);
      t.fillRect(8, 8, 8, 8);
      page.checker = page.ctx.createPattern(c, 'repeat');
    }
    return page.checker;
  }

  // id: an image, -1 a solid rectangle, -2 the missing-picture checker. Borders: the source's nine-slice
  // borders in its pixels (left, bottom, right, top) and where they fall on the canvas.
  page.sprite = function (id, x, y, w, h, rot, r, g, b, a, fill, sl, sb, sr, st, dl, db, dr, dt) {
    if (a <= 0 || fill <= 0 || w <= 0 || h <= 0) return;
    var ctx = page.ctx;
    var entry = null;
    if (id >= 0) {
      entry = page.images[id];
      if (!entry) return;
      entry.used = page.stats.frames;
      if (entry.state === 0) {
        if (!entry.decoding) decode(entry);
        page.frameHasPending = true;
        return;
      }
      if (entry.state < 0) id = -2;
    }
    var framed = rot !== 0 || fill < 1;
    if (framed) {
      ctx.save();
      if (rot !== 0) {
        var cx = x + w / 2, cy = y + h / 2;
        ctx.translate(cx, cy);
        ctx.rotate((rot * Math.PI) / 180);
        ctx.translate(-cx, -cy);
      }
      if (fill < 1) {
        ctx.beginPath();
        ctx.rect(x, y, w * fill, h);
        ctx.clip();
      }
    }
    ctx.globalAlpha = Math.min(1, a);
    if (id === -1) {
      ctx.fillStyle = page.rgba(r, g, b, 1);
      ctx.fillRect(x, y, w, h);
    } else if (id === -2) {
      ctx.fillStyle = checkerPattern();
      ctx.fillRect(x, y, w, h);
    } else {
      var src = tinted(id, entry, r, g, b);
      if (sl <= 0 && sb <= 0 && sr <= 0 && st <= 0) {
        ctx.drawImage(src, x, y, w, h);
      } else {
        var tw = entry.w, th = entry.h;
        var L = Math.min(sl, tw), R = Math.min(sr, tw), T = Math.min(st, th), B = Math.min(sb, th);
        var sx = [0, L, tw - R, tw], sy = [0, T, th - B, th];
        var dx = [x, x + dl, x + w - dr, x + w], dy = [y, y + dt, y + h - db, y + h];
        for (var row = 0; row < 3; row++)
          for (var col = 0; col < 3; col++) {
            var pw = sx[col + 1] - sx[col], ph = sy[row + 1] - sy[row];
            var qw = dx[col + 1] - dx[col], qh = dy[row + 1] - dy[row];
            if (pw > 0 && ph > 0 && qw > 0 && qh > 0)
              ctx.drawImage(src, sx[col], sy[row], pw, ph, dx[col], dy[row], qw, qh);
          }
      }
    }
    ctx.globalAlpha = 1;
    if (framed) ctx.restore();
  };
})(mythquizPage);
