// Reading aloud: the browser's own speech engine. It lists its voices late (and again on 'voiceschanged'), so
// the voice for a language is looked up afresh once the list has changed; -1: the browser has no speech at all.
(function (page) {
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
})(mythquizPage);
