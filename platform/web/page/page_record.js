// The page's recording (?record): window.mythquizRecording() gives the session so far as a scenario that
// replays it (mythquiz --headless --script FILE), and a small button in the lower left corner saves it as a file.
(function () {
  if (typeof window === 'undefined') return;
  var params = new URLSearchParams(window.location.search);
  if (!params.has('record') || params.get('record') === '0' || params.get('record') === 'false') return;

  window.mythquizRecording = function () {
    return ccall('mq_web_query', 'string', ['string', 'string'], ['recording', '']);
  };

  function save() {
    var blob = new Blob([window.mythquizRecording()], { type: 'text/plain' });
    var a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = 'mythquiz-session.scn';
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function () { URL.revokeObjectURL(a.href); }, 1000);
  }

  function addButton() {
    var b = document.createElement('button');
    b.id = 'mythquiz-recording';
    b.textContent = '保存录制';
    b.style.cssText = 'position:fixed;left:4px;bottom:4px;z-index:10;font-size:12px;opacity:0.6;padding:2px 6px';
    b.addEventListener('click', save);
    document.body.appendChild(b);
  }
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', addButton);
  else addButton();
})();
