// The page side of the browser backend (put before the generated runtime with --pre-js). It owns what only
// the browser has: the canvas and its 2D context, the listeners that turn taps, clicks, the wheel, keys and
// the tab's visibility into calls of the game, the decoded pictures (and their tinted copies), the web font,
// the sounds, and what the page offers to the embedding page and to tests (Module.sendMessage,
// window.mythquiz, window.mythquizTrace, window.mythquizStats). The C++ side (web_*.cpp) calls in through
// EM_JS functions that use the object below.
var mythquizPage = (function () {
  var page = {
    canvas: null,
    ctx: null,
    // The letterbox of the last frame: canvas units to the canvas element's pixels.
    view: { scale: 1, offX: 0, offY: 0, canvasW: 1080, canvasH: 1920 },
    images: [],
    tints: new Map(),
    tintPixels: 0,
    measureCtx: null,
    font: '',
    fontFamily: 'mythquiz, sans-serif',
    frameHasPending: false,
    clipOn: false,
    checker: null,
    audio: null,
    unlocked: false,
    held: false,
    buffers: new Map(),
    voices: new Map(),
    pointerIds: new Map(),
    frameNow: null,
    // Milliseconds since the page began to load; frameMs counts the game's own work per frame (the engine's
    // tick and the drawing), not the browser's compositing.
    stats: { firstFrame: null, firstCompleteFrame: null, frames: 0, frameMsTotal: 0, frameMsMost: 0, soundsStarted: 0,
      ended: false },
  };
  // Tinted copies are kept up to this many pixels in all (a copy of a full-screen picture is two million).
  var kTintPixels = 8 * 1024 * 1024;
  // A picture no frame has drawn for this many frames gives its pixels back (decoded again when drawn).
  var kImageIdleFrames = 900;
  var kTraceKeep = 20000;

  function rgba(r, g, b, a) {
    return 'rgba(' + Math.round(r * 255) + ',' + Math.round(g * 255) + ',' + Math.round(b * 255) + ',' + a + ')';
  }

  // --- the canvas -----------------------------------------------------------------------------------
  page.attach = function () {
    var canvas = document.getElementById('mythquiz');
    if (!canvas) {
      canvas = document.createElement('canvas');
      canvas.id = 'mythquiz';
      document.body.appendChild(canvas);
    }
    canvas.style.touchAction = 'none';
    page.canvas = canvas;
    page.ctx = canvas.getContext('2d', { alpha: false });
    page.measureCtx = document.createElement('canvas').getContext('2d');
    window.mythquizStats = page.stats;
    page.listen();
    page.openAudio();
  };

  // Fits a canvas of the draw list's shape into the page and clears it for a new frame.
  page.begin = function (canvasW, canvasH, r, g, b) {
    var canvas = page.canvas, ctx = page.ctx;
    var vw = Math.max(1, window.innerWidth), vh = Math.max(1, window.innerHeight);
    var aspect = canvasW / canvasH;
    var cssW = Math.min(vw, vh * aspect), cssH = cssW / aspect;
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
    var v = page.view;
    v.canvasW = canvasW;
    v.canvasH = canvasH;
    v.scale = Math.min(bw / canvasW, bh / canvasH);
    v.offX = (bw - canvasW * v.scale) / 2;
    v.offY = (bh - canvasH * v.scale) / 2;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.globalCompositeOperation = 'source-over';
    // Bilinear, as the desktop scales: the browser's "high" filter took three times as long a frame under the
    // chest's turning glow when the canvas is drawn in software.
    ctx.imageSmoothingEnabled = true;
    ctx.imageSmoothingQuality = 'low';
    ctx.fillStyle = '#000';
    ctx.fillRect(0, 0, bw, bh);
    ctx.fillStyle = rgba(r, g, b, 1);
    ctx.fillRect(v.offX, v.offY, canvasW * v.scale, canvasH * v.scale);
    // Nothing the game pushes past the canvas edge shows in the bars.
    ctx.save();
    ctx.beginPath();
    ctx.rect(v.offX, v.offY, canvasW * v.scale, canvasH * v.scale);
    ctx.clip();
    page.clipOn = false;
    page.frameHasPending = false;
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
    if (s.frames % 300 === 0) forgetIdle();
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

  // --- pictures -------------------------------------------------------------------------------------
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
  function forgetIdle() {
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
  }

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
    t.fillStyle = rgba(r, g, b, 1);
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
      ctx.fillStyle = rgba(r, g, b, 1);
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

  // --- text -----------------------------------------------------------------------------------------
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
      ctx.strokeStyle = rgba(or, og, ob, oa * a);
      ctx.strokeText(text, x, y);
    }
    ctx.fillStyle = rgba(r, g, b, a);
    ctx.fillText(text, x, y);
    if (rot !== 0) ctx.restore();
  };

  // --- sound ----------------------------------------------------------------------------------------
  page.openAudio = function () {
    var Ctor = window.AudioContext || window.webkitAudioContext;
    if (!Ctor) return;
    try {
      page.audio = new Ctor();
    } catch (e) {
      page.audio = null;
    }
  };

  // Browsers let a page sound only after a tap or a key; the first one lets the sounds out.
  function unlockAudio() {
    var ctx = page.audio;
    if (!ctx || page.unlocked) return;
    page.unlocked = true;
    if (!page.held && ctx.state !== 'running') ctx.resume();
  }

  function buffer(path) {
    var found = page.buffers.get(path);
    if (found) return found;
    var promise;
    try {
      var bytes = FS.readFile(path);
      var copy = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
      promise = new Promise(function (resolve, reject) {
        page.audio.decodeAudioData(copy, resolve, reject);
      });
    } catch (e) {
      promise = Promise.reject(e);
    }
    promise.catch(function () {
      console.error('sound ' + path + ' could not be decoded; it plays nothing');
    });
    page.buffers.set(path, promise);
    return promise;
  }

  page.play = function (voice, path, loop, volume) {
    var ctx = page.audio;
    page.stop(voice);
    if (!ctx) return;
    var promise = buffer(path);
    // A sound asked for before the first tap would be heard all at once with every other at that tap.
    if (!page.unlocked) return;
    var v = { source: null, gain: ctx.createGain(), cancelled: false };
    v.gain.gain.value = volume;
    v.gain.connect(ctx.destination);
    page.voices.set(voice, v);
    promise.then(function (decoded) {
      if (v.cancelled) return;
      var s = ctx.createBufferSource();
      s.buffer = decoded;
      s.loop = !!loop;
      s.connect(v.gain);
      s.start();
      v.source = s;
      page.stats.soundsStarted++;
    }, function () {});
  };

  page.volume = function (voice, volume) {
    var v = page.voices.get(voice);
    if (v) v.gain.gain.value = volume;
  };

  page.stop = function (voice) {
    var v = page.voices.get(voice);
    if (!v) return;
    v.cancelled = true;
    if (v.source) {
      try {
        v.source.stop();
      } catch (e) {}
    }
    v.gain.disconnect();
    page.voices.delete(voice);
  };

  page.hold = function (held) {
    page.held = held;
    var ctx = page.audio;
    if (!ctx) return;
    if (held) ctx.suspend();
    else if (page.unlocked) ctx.resume();
  };

  // --- reading aloud --------------------------------------------------------------------------------
  // The browser's own speech engine. It lists its voices late (and again on 'voiceschanged'), so the voice
  // for a language is looked up afresh once the list has changed; -1: the browser has no speech at all.
  var speechVoices = { list: null, byLang: new Map() };
  function speechVoice(lang) {
    var s = window.speechSynthesis;
    if (!s || typeof window.SpeechSynthesisUtterance !== 'function') return -1;
    if (speechVoices.list === null) {
      speechVoices.list = s.getVoices() || [];
      speechVoices.byLang.clear();
      if (!speechVoices.listening && s.addEventListener) {
        speechVoices.listening = true;
        s.addEventListener('voiceschanged', function () { speechVoices.list = null; });
      }
    }
    if (!speechVoices.byLang.has(lang)) {
      var want = lang.toLowerCase(), primary = want.split('-')[0], exact = null, near = null;
      speechVoices.list.forEach(function (v) {
        var l = String(v.lang || '').toLowerCase().replace('_', '-');
        if (l === want) exact = exact || v;
        else if (l.split('-')[0] === primary) near = near || v;
      });
      speechVoices.byLang.set(lang, exact || near);
    }
    return speechVoices.byLang.get(lang);
  }
  // 1: a voice for lang, 0: none (yet), -1: no speech engine in this browser.
  page.canSpeak = function (lang) {
    var v = speechVoice(lang);
    return v === -1 ? -1 : v ? 1 : 0;
  };
  page.speak = function (text, lang) {
    var v = speechVoice(lang);
    if (!v || v === -1) return;
    var s = window.speechSynthesis;
    s.cancel();
    var u = new window.SpeechSynthesisUtterance(text);
    u.lang = lang;
    u.voice = v;
    u.rate = 0.9;  // a little slower, for children
    s.speak(u);
  };
  page.stopSpeaking = function () {
    if (window.speechSynthesis) window.speechSynthesis.cancel();
  };

  // --- input and the tab ----------------------------------------------------------------------------
  function toCanvas(e) {
    var c = page.canvas, r = c.getBoundingClientRect(), v = page.view;
    var bx = ((e.clientX - r.left) * c.width) / Math.max(1, r.width);
    var by = ((e.clientY - r.top) * c.height) / Math.max(1, r.height);
    return [(bx - v.offX) / v.scale, (by - v.offY) / v.scale];
  }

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
    var p = toCanvas(e);
    Module._mq_web_pointer(type, p[0], p[1], pointerNumber(e, lifting), 0);
  }

  page.listen = function () {
    var c = page.canvas;
    c.addEventListener('pointerdown', function (e) {
      unlockAudio();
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
      unlockAudio();
      pointer(1, e, true);
      e.preventDefault();
    });
    // The browser took the finger (a system gesture): its release lands off the canvas and presses nothing.
    c.addEventListener('pointercancel', function (e) {
      Module._mq_web_pointer(1, -1e6, -1e6, pointerNumber(e, true), 0);
    });
    c.addEventListener('wheel', function (e) {
      var p = toCanvas(e);
      var perNotch = e.deltaMode === 0 ? 100 : e.deltaMode === 1 ? 3 : 1;
      Module._mq_web_pointer(3, p[0], p[1], 0, -e.deltaY / perNotch);
      e.preventDefault();
    }, { passive: false });
    c.addEventListener('contextmenu', function (e) {
      e.preventDefault();
    });
    c.addEventListener('touchend', unlockAudio);
    window.addEventListener('keydown', function (e) {
      unlockAudio();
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

  // --- what the page offers -------------------------------------------------------------------------
  page.trace = function (line) {
    var t = window.mythquizTrace;
    if (!t) t = window.mythquizTrace = [];
    t.push(line);
    // A game left running for hours keeps the latest lines only.
    if (t.length > kTraceKeep + 1000) t.splice(0, t.length - kTraceKeep);
  };

  // Canvas units (top-left origin, y down) to the page's client coordinates, as a pointer event gives them.
  function toClient(x, y) {
    var c = page.canvas, r = c.getBoundingClientRect(), v = page.view;
    return {
      x: r.left + ((v.offX + x * v.scale) * r.width) / Math.max(1, c.width),
      y: r.top + ((v.offY + y * v.scale) * r.height) / Math.max(1, c.height),
    };
  }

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
      return toClient(parseFloat(xy[0]), parseFloat(xy[1]));
    },
    // What the simulated host shows over the game: none, reward-video, interstitial, native, splash; "page"
    // when the embedding page's own host serves the ads.
    overlay: function () {
      return query('overlay', '');
    },
    toClient: toClient,
    // The canvas's size in canvas units (1080 x 1920 upright, 1920 x 1080 turned).
    canvasSize: function () {
      return { width: page.view.canvasW, height: page.view.canvasH };
    },
  };

  // The embedding page's host answers through here, by node name, method and one text.
  Module['sendMessage'] = function (node, method, arg) {
    ccall('mq_web_send', null, ['string', 'string', 'string'], [String(node), String(method), String(arg === undefined ? '' : arg)]);
  };

  return page;
})();
