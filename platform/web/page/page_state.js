// The page side of the browser backend, in one file per job (put before the generated runtime with --pre-js,
// in the order platform/web/CMakeLists.txt lists them). This one holds what they share: the page object
// that the C++ side (web_*.cpp) calls in through EM_JS, and attach(), which finds the canvas and starts the
// listeners and the sound.
//   page_frame.js     the canvas, the frame, where the canvas lies in the page (turned or not)
//   page_pictures.js  the decoded pictures, their tinted copies, sprites
//   page_text.js      the web font, measuring and drawing labels
//   page_sound.js     Web Audio: decoded clips, one voice per source
//   page_input.js     taps, clicks, the wheel, keys and the tab's visibility as calls of the game
//   page_turn.js      the card that asks to turn the phone, full screen and the orientation lock
//   page_back.js      the history entry that makes the browser's back the game's back key
//   page_offers.js    what the page offers the embedding page and tests (window.mythquiz, the trace)
var mythquizPage = {
  canvas: null,
  ctx: null,
  // The letterbox of the last frame: canvas units to the canvas element's pixels, in the canvas's own
  // shape; turned: +1 the canvas is drawn a quarter turn clockwise, -1 anticlockwise, 0 as it is.
  view: { scale: 1, offX: 0, offY: 0, canvasW: 1080, canvasH: 1920, turned: 0 },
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

mythquizPage.rgba = function (r, g, b, a) {
  return 'rgba(' + Math.round(r * 255) + ',' + Math.round(g * 255) + ',' + Math.round(b * 255) + ',' + a + ')';
};

mythquizPage.attach = function () {
  var page = mythquizPage;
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
  page.keepBackEntry();
  page.openAudio();
};
