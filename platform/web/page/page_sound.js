// The sounds: one Web Audio context, each clip decoded once from the preloaded files, one voice per audio
// source of the game (a clip started on a voice cuts what it played), held while the game is paused.
(function (page) {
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
  page.unlockAudio = function () {
    var ctx = page.audio;
    if (!ctx || page.unlocked) return;
    page.unlocked = true;
    if (!page.held && ctx.state !== 'running') ctx.resume();
  };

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
})(mythquizPage);
