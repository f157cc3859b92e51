// Plays the browser build in headless Chromium as a child and a parent would: the page served on the
// loopback address, a phone-sized page upright (tapped with a finger) and turned (clicked with a mouse),
// the menu, a game, a few answers and the way back, with the game's own pretend ads and with an embedding
// page's host. It checks what the page showed (its screenshots) and what the game did (the trace the page
// keeps in window.mythquizTrace, in the scenario trace's format).
//
//   node play.mjs --site build-web [--shots DIR] [--chromium PATH]
//
// Chromium comes from PATH (or --chromium, or $CHROMIUM): Debian's package, never a download.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';
import { launchChromium } from './browser.mjs';
import { decodePng } from './png.mjs';
import { serve } from './serve.mjs';

const { values: options } = parseArgs({
  options: { site: { type: 'string', default: 'build-web' }, shots: { type: 'string' }, chromium: { type: 'string' } },
});
const shotsDir = options.shots ? resolve(options.shots) : null;
if (shotsDir) mkdirSync(shotsDir, { recursive: true });

// The page waits on the game, never on the clock: every wait is for something the game does, bounded so a
// broken build fails instead of hanging.
const kPatience = 30000;
const kPageColour = [0x1e, 0x1a, 0x17];

let site, browser;

before(async () => {
  for (const file of ['index.html', 'mythquiz.js', 'mythquiz.wasm', 'mythquiz.data'])
    if (!existsSync(join(options.site, file))) throw new Error(`no browser build in ${options.site} (make web builds it)`);
  site = await serve(options.site);
  browser = await launchChromium(options.chromium);
});

after(async () => {
  if (browser) await browser.close();
  if (site) await site.close();
});

// --- one page of the game -------------------------------------------------------------------------------

// Closes the page, keeping its trace beside the screenshots (what a failed run is read from).
async function closeGame(g, name) {
  if (shotsDir) {
    const lines = await trace(g).catch(() => []);
    writeFileSync(join(shotsDir, `${name}.trace.txt`), lines.join('\n') + '\n');
  }
  await g.context.close();
}

async function openGame({ width, height, scale = 1, touch = false, search = '', init = null }) {
  const context = await browser.newContext({
    viewport: { width, height }, deviceScaleFactor: scale, hasTouch: touch, isMobile: touch,
  });
  if (init) await (init.script ? context.addInitScript(init.script, init.arg) : context.addInitScript(init));
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  page.on('console', (m) => {
    if (m.type() === 'error') problems.push(`console: ${m.text()}`);
  });
  await page.goto(site.url + search);
  await page.waitForFunction(
    () => window.mythquizStats && window.mythquizStats.firstCompleteFrame !== null && window.mythquizTrace,
    null, { timeout: kPatience });
  return { context, page, problems, touch };
}

const trace = (g) => g.page.evaluate(() => window.mythquizTrace.slice());
const query = (g, address) => g.page.evaluate((a) => window.mythquiz.query(a), address);
const frames = (g) => g.page.evaluate(() => window.mythquizStats.frames);

// Waits for a trace line `kind<TAB>text` (text a string or a pattern) after line `from`; returns its index.
async function waitTrace(g, kind, text, from = 0) {
  const handle = await g.page.waitForFunction(
    ([k, t, isPattern, start]) => {
      const lines = window.mythquizTrace;
      for (let i = start; i < lines.length; i++) {
        const f = lines[i].split('\t');
        if (f[2] === k && (isPattern ? new RegExp(t).test(f[3]) : f[3] === t)) return { at: i };
      }
      return null;
    },
    [kind, text instanceof RegExp ? text.source : text, text instanceof RegExp, from],
    { timeout: kPatience, polling: 50 });
  return (await handle.jsonValue()).at;
}

// Lets the game run `n` frames of its own.
async function runFrames(g, n) {
  const start = await frames(g);
  await g.page.waitForFunction(([s, k]) => window.mythquizStats.frames >= s + k, [start, n], { timeout: kPatience });
}

async function waitValue(g, address, value) {
  await g.page.waitForFunction(([a, v]) => window.mythquiz.query(a) === v, [address, value], { timeout: kPatience });
}

// The simulated host's cards take every tap while they show: a test, like a child, waits for the game again
// (without ?show-ads they are only notes in a corner, which take nothing).
async function waitNoCard(g) {
  await g.page.waitForFunction(() => ['none', 'page'].includes(window.mythquiz.overlay()), null, { timeout: kPatience });
}

// Taps (or clicks) the control at a scenario address where it shows on screen.
async function tap(g, address) {
  const at = await g.page.evaluate((a) => window.mythquiz.locate(a), address);
  assert.ok(at, `${address} is not on screen`);
  if (g.touch) await g.page.touchscreen.tap(at.x, at.y);
  else await g.page.mouse.click(at.x, at.y);
}

async function canvasRect(g) {
  return g.page.evaluate(() => {
    const r = document.getElementById('mythquiz').getBoundingClientRect();
    return { x: r.left, y: r.top, width: r.width, height: r.height };
  });
}

// A screenshot, kept under the shots folder, with what the canvas covered and how much it holds.
async function shot(g, name) {
  const buffer = await g.page.screenshot();
  if (shotsDir) writeFileSync(join(shotsDir, `${name}.png`), buffer);
  const png = decodePng(buffer);
  const rect = await canvasRect(g);
  const k = png.width / (await g.page.evaluate(() => window.innerWidth));
  const box = { x0: Math.round(rect.x * k), y0: Math.round(rect.y * k),
    x1: Math.round((rect.x + rect.width) * k), y1: Math.round((rect.y + rect.height) * k) };
  return { name, png, rect, box };
}

function pixel(s, x, y) {
  const o = (y * s.png.width + x) * 4;
  return [s.png.pixels[o], s.png.pixels[o + 1], s.png.pixels[o + 2]];
}

// A drawn screen has pictures and text: many colours, and no large part of it one flat colour.
function assertDrawn(s) {
  const colours = new Set();
  const counts = new Map();
  let n = 0;
  for (let y = s.box.y0; y < s.box.y1; y += 3)
    for (let x = s.box.x0; x < s.box.x1; x += 3) {
      const [r, g, b] = pixel(s, x, y);
      const key = ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
      colours.add(key);
      counts.set(key, (counts.get(key) || 0) + 1);
      n++;
    }
  const flattest = Math.max(...counts.values()) / n;
  assert.ok(colours.size > 150, `${s.name}: only ${colours.size} colours on the canvas`);
  assert.ok(flattest < 0.6, `${s.name}: ${Math.round(flattest * 100)} % of the canvas is one colour`);
}

// How different two screens look, 0 (the same) to 255, over the part both canvases cover.
function difference(a, b) {
  let sum = 0, n = 0;
  for (let y = Math.max(a.box.y0, b.box.y0); y < Math.min(a.box.y1, b.box.y1); y += 4)
    for (let x = Math.max(a.box.x0, b.box.x0); x < Math.min(a.box.x1, b.box.x1); x += 4) {
      const p = pixel(a, x, y), q = pixel(b, x, y);
      sum += (Math.abs(p[0] - q[0]) + Math.abs(p[1] - q[1]) + Math.abs(p[2] - q[2])) / 3;
      n++;
    }
  return n ? sum / n : 0;
}

// The game fills the page in one direction and leaves the page's own colour in the bars of the other.
function assertLetterbox(s, viewport) {
  const portraitCanvas = s.rect.height > s.rect.width;
  const fits = Math.abs(s.rect.width - viewport.width) < 1.5 || Math.abs(s.rect.height - viewport.height) < 1.5;
  assert.ok(fits, `${s.name}: the canvas (${s.rect.width} x ${s.rect.height}) does not fill the page in either direction`);
  const bar = portraitCanvas ? [Math.floor(s.box.x0 / 2), Math.floor(s.png.height / 2)]
    : [Math.floor(s.png.width / 2), Math.floor(s.box.y0 / 2)];
  if ((portraitCanvas && s.box.x0 > 4) || (!portraitCanvas && s.box.y0 > 4)) {
    const p = pixel(s, bar[0], bar[1]);
    assert.ok(p.every((c, i) => Math.abs(c - kPageColour[i]) < 8), `${s.name}: the bar shows ${p}, not the page`);
  }
}

// No error in the trace or on the page's console but those expected (the game's errors reach both).
async function assertClean(g, expected = []) {
  const unexpected = (l) => !expected.some((p) => p.test(l));
  const lines = await trace(g);
  assert.deepEqual(lines.filter((l) => l.split('\t')[2] === 'error' && unexpected(l)), [], 'the game logged errors');
  assert.deepEqual(g.problems.filter(unexpected), [], 'the page reported errors');
}

// --- the plays ------------------------------------------------------------------------------------------

// A right answer, a wrong one, a right one in a character quiz (`manager` is its component): each heard.
async function answerThree(g, manager, at, shotName) {
  const right = `@${manager}.optionButtons[@${manager}.currentQuestionIndex]`;
  await tap(g, right);
  at = await waitTrace(g, 'sound', 'right', at);
  await runFrames(g, 30);
  // A wrong pick is one still in play (a picture found before stays locked).
  let wrong = null;
  for (let d = 1; !wrong && d < 10; d++) {
    const option = `@${manager}.optionButtons[@${manager}.currentQuestionIndex+${d}]`;
    if ((await query(g, `${option}.interactable`)) === 'true') wrong = option;
  }
  assert.ok(wrong, 'a wrong option is left to pick');
  await tap(g, wrong);
  at = await waitTrace(g, 'sound', 'wrong', at);
  await runFrames(g, 8);
  const answered = await shot(g, shotName);
  assertDrawn(answered);
  await runFrames(g, 20);
  await tap(g, right);
  at = await waitTrace(g, 'sound', 'right', at);
  assert.equal(await query(g, `@${manager}.lives`), '2', 'one wrong answer cost one life');
  return at;
}

// What a page's store holds before the game starts (a returning player's): written once, not at a reload.
function storeBefore(ints) {
  return {
    arg: JSON.stringify({ ints, version: 1 }),
    script: (text) => {
      if (sessionStorage.getItem('seeded')) return;
      sessionStorage.setItem('seeded', '1');
      localStorage.setItem('mythquiz.prefs', text);
    },
  };
}

const stored = (g) => g.page.evaluate(() => JSON.parse(localStorage.getItem('mythquiz.prefs') || '{"ints":{}}').ints);

test('an upright phone, tapped with a finger: the picture quiz, a game unlocked by a pretend video, both duels', async () => {
  const viewport = { width: 540, height: 960 };
  // A player who has had the chest's one showing: the menu opens with two games locked.
  const g = await openGame({ ...viewport, scale: 2, touch: true, search: '?seed=7&show-ads',
    init: storeBefore({ HasBeenShowChestPanel: 1 }) });
  try {
    assert.equal(await g.page.evaluate(() => document.fonts.check('40px mythquiz')), true, 'the game font is in');
    await waitTrace(g, 'scene', 'Init');
    await runFrames(g, 45); // the loading cover has faded by 0.6 s
    const menu = await shot(g, 'upright-01-menu');
    assertDrawn(menu);
    assert.ok(menu.rect.height > menu.rect.width, 'the menu stands upright');
    assertLetterbox(menu, viewport);
    assert.equal(await query(g, '/Canvas/Games/Game4/Lock'), 'true', 'the tug-of-war duel is locked');

    // The picture quiz turns the screen: on an upright phone it is drawn across the whole phone, to be read
    // once the phone is turned.
    await tap(g, '/Canvas/Games/Game1');
    let at = await waitTrace(g, 'scene', 'Game1');
    await waitTrace(g, 'orientation', 'landscape-left');
    await runFrames(g, 30);
    const board = await shot(g, 'upright-02-picture-quiz');
    assertDrawn(board);
    const lying = await g.page.evaluate(() => window.mythquiz.canvasSize());
    assert.ok(lying.width > lying.height && lying.turned === 1, 'the picture quiz lies on its side across the phone');
    assertLetterbox(board, viewport);
    assert.ok(difference(menu, board) > 20, 'the picture quiz looks like something else than the menu');
    at = await answerThree(g, 'AIGameManager', at, 'upright-03-picture-quiz-answered');
    // The first tap let the sounds out: the answers were heard, not only traced.
    assert.equal(await g.page.evaluate(() => mythquizPage.audio.state), 'running', 'the sound is on after a tap');
    assert.ok((await g.page.evaluate(() => window.mythquizStats.soundsStarted)) >= 3, 'the answers sounded');

    // The back button: upright again, the menu, and the pretend native ad the game asks for on the way (its
    // card, as the page asked for the cards). A tap closes it: on the title, which takes no tap itself, in
    // case the card has gone by itself on a slow machine before the tap arrives.
    await tap(g, '@AIGameManager.backMenuBtn');
    at = await waitTrace(g, 'host', 'SetPortrait', at);
    await waitTrace(g, 'host', 'ADShowNative', at);
    at = await waitTrace(g, 'scene', 'Init', at);
    await g.page.waitForFunction(() => window.mythquiz.overlay() === 'native', null, { timeout: kPatience });
    await runFrames(g, 5);
    await shot(g, 'upright-04-menu-pretend-ad');
    await tap(g, '/Canvas/Title');
    await waitNoCard(g);
    await runFrames(g, 45);
    const again = await shot(g, 'upright-05-menu-again');
    assertDrawn(again);
    assert.ok(again.rect.height > again.rect.width, 'the menu stands upright again');
    assert.ok(difference(menu, again) < difference(menu, board), 'the menu again looks like the menu');

    // The locked duel offers a video; the simulated host plays its pretend one to the end, and the card
    // opens for good: the store has it at once.
    await tap(g, '/Canvas/Games/Game4');
    await waitValue(g, '/AdEmpty/CustomCanvas/Panel/RewardDialog', 'true');
    await runFrames(g, 10);
    await shot(g, 'upright-06-unlock-offer');
    await tap(g, '/AdEmpty/CustomCanvas/Panel/RewardDialog/Button_Yes');
    at = await waitTrace(g, 'host', 'ADShowReward Reward', at);
    await g.page.waitForFunction(() => window.mythquiz.overlay() === 'reward-video', null, { timeout: kPatience });
    await runFrames(g, 20);
    await shot(g, 'upright-07-pretend-video');
    await waitNoCard(g);
    await waitValue(g, '/Canvas/Games/Game4/Lock', 'false');
    assert.equal((await stored(g)).Game4, 1, 'the unlock is in local storage');

    // The tug-of-war duel stands upright and fills the phone: its starter panel, a round, the way back.
    await runFrames(g, 20);
    await tap(g, '/Canvas/Games/Game4');
    at = await waitTrace(g, 'scene', 'Game4', at);
    await runFrames(g, 30);
    const starter = await shot(g, 'upright-08-tug-starter');
    assertDrawn(starter);
    await tap(g, '@QuizManager2:initGame()');
    await runFrames(g, 60);
    await tap(g, '@QuizManager2.RB');
    at = await waitTrace(g, 'sound', /^(right|wrong)$/, at);
    await runFrames(g, 12);
    const tug = await shot(g, 'upright-09-tug-answered');
    assertDrawn(tug);
    assert.ok(difference(starter, tug) > 5, 'the board shows once the starter panel is gone');
    await tap(g, '/Canvas/Board/TopBar/BackButton');
    at = await waitTrace(g, 'scene', 'Init', at);
    await waitNoCard(g);
    await runFrames(g, 45);

    // The true/false duel: its starter panel, a round, and the device's back key out of it.
    await tap(g, '/Canvas/Games/Game3');
    at = await waitTrace(g, 'scene', 'Game3', at);
    await runFrames(g, 30);
    assertDrawn(await shot(g, 'upright-10-true-false-starter'));
    await tap(g, '@QuizManager:initGame()');
    await runFrames(g, 90);
    await tap(g, '/Canvas/Board/Right/Yes');
    at = await waitTrace(g, 'sound', /^(right|wrong)$/, at);
    await runFrames(g, 12);
    assertDrawn(await shot(g, 'upright-11-true-false-answered'));
    await g.page.keyboard.press('Escape');
    at = await waitTrace(g, 'scene', 'Init', at);
    await assertClean(g);
  } finally {
    await closeGame(g, 'upright');
  }
});

test('a turned phone, clicked with a mouse: the name quiz and the picture quiz full size, a hidden tab, leaving', async () => {
  const viewport = { width: 960, height: 540 };
  // The name quiz was opened by an earlier chest.
  const g = await openGame({ ...viewport, search: '?seed=11', init: storeBefore({ HasBeenShowChestPanel: 1, Game2: 1 }) });
  try {
    await waitTrace(g, 'scene', 'Init');
    await runFrames(g, 45);
    const menu = await shot(g, 'turned-01-menu');
    assertDrawn(menu);
    assertLetterbox(menu, viewport);
    assert.ok(menu.rect.height > menu.rect.width, 'the menu stands upright in the turned page, letterboxed');
    assert.equal(await query(g, '/Canvas/Games/Game2/Lock'), 'false', 'the store opened the name quiz');

    // The name quiz: its 3-2-1, three picks, then the device's back key.
    await tap(g, '/Canvas/Games/Game2');
    let at = await waitTrace(g, 'scene', 'Game2');
    at = await waitTrace(g, 'info', '游戏重置，生命值为3', at);
    await runFrames(g, 10);
    const nameQuiz = await shot(g, 'turned-02-name-quiz');
    assertDrawn(nameQuiz);
    assert.ok(Math.abs(nameQuiz.rect.width - viewport.width) < 1.5 && Math.abs(nameQuiz.rect.height - viewport.height) < 1.5,
      'a landscape game fills the turned phone');
    at = await answerThree(g, 'AIGameManager2', at, 'turned-03-name-quiz-answered');
    await g.page.keyboard.press('Escape');
    at = await waitTrace(g, 'orientation', 'portrait', at);
    at = await waitTrace(g, 'scene', 'Init', at);
    await waitNoCard(g);
    await runFrames(g, 45);

    await tap(g, '/Canvas/Games/Game1');
    at = await waitTrace(g, 'scene', 'Game1', at);
    await runFrames(g, 30);
    await tap(g, '@AIGameManager.optionButtons[@AIGameManager.currentQuestionIndex]');
    at = await waitTrace(g, 'sound', 'right', at);
    await runFrames(g, 10);
    assertDrawn(await shot(g, 'turned-04-picture-quiz'));

    // A hidden tab stands still: no frame runs until it shows again.
    await g.page.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    const still = await frames(g);
    await g.page.evaluate(() => new Promise((done) => {
      let n = 0;
      const step = () => (++n >= 30 ? done() : requestAnimationFrame(step));
      requestAnimationFrame(step);
    }));
    assert.equal(await frames(g), still, 'frames ran while the tab was hidden');
    await g.page.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', { value: 'visible', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await runFrames(g, 5);

    await tap(g, '@AIGameManager.backMenuBtn');
    at = await waitTrace(g, 'scene', 'Init', at);
    await waitNoCard(g);
    await runFrames(g, 45);

    // The back key on the menu asks before the game closes: "no" stays, "yes" leaves, and the page, which
    // cannot close its tab, says goodbye and offers another game.
    await g.page.keyboard.press('Escape');
    await waitValue(g, '/LeaveCanvas/LeaveCard', 'true');
    await runFrames(g, 10);
    await shot(g, 'turned-05-leave-card');
    await tap(g, '/LeaveCanvas/LeaveCard/No');
    await waitValue(g, '/LeaveCanvas/LeaveCard', 'false');
    await runFrames(g, 10);
    await g.page.keyboard.press('Escape');
    await waitValue(g, '/LeaveCanvas/LeaveCard', 'true');
    await runFrames(g, 10);
    await tap(g, '/LeaveCanvas/LeaveCard/Yes');
    await g.page.waitForFunction(() => window.mythquizStats.ended, null, { timeout: kPatience });
    const ended = await frames(g);
    await g.page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    assert.equal(await frames(g), ended, 'no frame after the game ended');
    assert.equal(await g.page.isVisible('#goodbye'), true, 'the page says goodbye');
    await shot(g, 'turned-06-goodbye');
    await assertClean(g);
  } finally {
    await closeGame(g, 'turned');
  }
});

test('an embedding page with its own host: the first start\'s chest, its video answered through Module.sendMessage, and what a reload keeps', async () => {
  const g = await openGame({
    width: 540, height: 960, touch: true,
    init: () => {
      window.hostCalls = [];
      const fields = { platformName: 'OPPO', EnableAD: true };
      window.mythquizHost = new Proxy({}, {
        get: (target, name) => (name in fields ? fields[name] : (...args) => window.hostCalls.push([name, ...args])),
      });
    },
  });
  const hostHeard = () => g.page.evaluate(() => window.hostCalls.map((c) => c.join(' ')));
  try {
    await waitTrace(g, 'scene', 'Init');
    assert.equal(await g.page.evaluate(() => window.mythquiz.overlay()), 'page', 'no pretend ads over a real host');
    // OPPO, as the page's host says, shows the button to its page of more games.
    await waitValue(g, '/Canvas/MoreExciting', 'true');

    // The first start: the chest comes up by itself; taps fill its bar, a quarter full asks the page's host
    // for a video, and the host's answer through Module.sendMessage opens it and unlocks the name quiz.
    await waitValue(g, '/ChestCanvas/ChestPanel_V', 'true');
    await runFrames(g, 20);
    for (let i = 0; i < 20 && !(await hostHeard()).includes('ADShowReward 宝箱激励'); i++) {
      await tap(g, '/ChestCanvas/ChestPanel_V/Chest/Body');
      await runFrames(g, 8);
    }
    assert.ok((await hostHeard()).includes('ADShowReward 宝箱激励'), 'the chest asked the host for a video');
    assert.equal(await query(g, '/ChestCanvas/ChestPanel_V#ChestPanel.chestIsOpen'), 'false', 'shut until the video pays');
    await g.page.evaluate(() => Module.sendMessage('AdEmpty', 'ReceiveRewardFromAndroid', 'Reward'));
    await waitTrace(g, 'info', '激励视频播放结束回调');
    await waitValue(g, '/ChestCanvas/ChestPanel_V#ChestPanel.chestIsOpen', 'true');
    await waitValue(g, '/Canvas/Games/Game2/Lock', 'false');
    await runFrames(g, 40);
    assertDrawn(await shot(g, 'page-host-chest-open'));
    assert.deepEqual(await stored(g), { Game2: 1, HasBeenShowChestPanel: 1 }, 'local storage after the chest');
    await tap(g, '/ChestCanvas/ChestPanel_V/Close');
    await waitValue(g, '/ChestCanvas/ChestPanel_V', 'false');

    // 更多精彩 opens the grown-up's gate; its sum typed on the keypad lets the page's host be asked.
    await tap(g, '/Canvas/MoreExciting');
    await waitValue(g, '/ParentGate/Gate', 'true');
    assert.ok(!(await hostHeard()).includes('MoreExciting'), 'the tap alone asks nothing of the host');
    for (const digit of await query(g, '@ParentGate.answer')) {
      await tap(g, `/ParentGate/Gate/Card/Keys/Key${digit}`);
      await runFrames(g, 2);
    }
    await tap(g, '/ParentGate/Gate/Card/Keys/OK');
    await waitTrace(g, 'host', 'MoreExciting');
    await g.page.evaluate(() => Module.sendMessage('AdEmpty', 'NoSuchCallback', 'x'));
    await waitTrace(g, 'warn', /NoSuchCallback.*dropped/);
    assert.deepEqual((await hostHeard()).filter((c) => !c.startsWith('ADShowNative')),
      ['ADShowReward 宝箱激励', 'MoreExciting'], "what the page's host heard");
    await assertClean(g);

    // A reload is the next start: the name quiz stays open and the chest, shown once, stays away.
    await g.page.reload();
    await g.page.waitForFunction(() => window.mythquizStats && window.mythquizStats.frames > 150, null, { timeout: kPatience });
    assert.equal(await query(g, 'prefs:Game2'), '1');
    assert.equal(await query(g, '/Canvas/Games/Game2/Lock'), 'false', 'the unlock survived the reload');
    assert.equal(await query(g, '/ChestCanvas/ChestPanel_V'), 'false', 'the chest came up only once');
    await assertClean(g);
  } finally {
    await closeGame(g, 'page-host');
  }
});

test('a store that is not one is set aside in local storage and the game starts empty', async () => {
  const g = await openGame({
    width: 540, height: 960,
    init: () => {
      if (!sessionStorage.getItem('seeded')) {
        sessionStorage.setItem('seeded', '1');
        window.localStorage.setItem('mythquiz.prefs', 'not a store');
      }
    },
  });
  try {
    await waitTrace(g, 'error', /is corrupt .*set aside as local storage "mythquiz\.prefs\.corrupt-\d+", starting empty/);
    const kept = await g.page.evaluate(() => {
      const out = {};
      for (let i = 0; i < localStorage.length; i++) out[localStorage.key(i)] = localStorage.getItem(localStorage.key(i));
      return out;
    });
    const aside = Object.keys(kept).filter((k) => k.startsWith('mythquiz.prefs.corrupt-'));
    assert.equal(aside.length, 1, `set aside once: ${Object.keys(kept)}`);
    assert.equal(kept[aside[0]], 'not a store', 'kept whole');
    assert.equal(kept['mythquiz.prefs'], undefined, 'no longer where the store is read');
    await assertClean(g, [/is corrupt/]);
  } finally {
    await closeGame(g, 'corrupt-store');
  }
});

// The page's speech engine, stood in for (headless Chromium has no voices of its own): the voices it lists
// and every utterance the game hands it, kept in window.spoken.
function speechWith(voices) {
  return {
    arg: JSON.stringify(voices),
    script: (list) => {
      window.spoken = [];
      const stub = {
        getVoices: () => JSON.parse(list),
        speak: (u) => window.spoken.push({ text: u.text, lang: u.lang, voice: u.voice && u.voice.lang }),
        cancel: () => window.spoken.push({ cancel: true }),
        addEventListener: () => {},
      };
      Object.defineProperty(window, 'speechSynthesis', { value: stub, configurable: true });
      window.SpeechSynthesisUtterance = function (text) { this.text = text; };
    },
  };
}

const speaker = '/Canvas/Board/Right/QuestionPlate/Speaker';

test('read aloud: the statement goes to the page\'s speech engine in zh-CN, a new row cuts it', async () => {
  const g = await openGame({ width: 540, height: 960, touch: true, search: '?scene=Game3&seed=5',
    init: speechWith([{ lang: 'en-US', name: 'English' }, { lang: 'zh-CN', name: 'Mandarin' }]) });
  try {
    await waitTrace(g, 'scene', 'Game3');
    await runFrames(g, 30);
    await tap(g, '@QuizManager:initGame()');
    await runFrames(g, 30);
    assert.equal(await query(g, `${speaker}#Image.enabled`), 'true', 'a voice exists: the speaker shows');
    const statement = await query(g, '@QuizManager.Question_R.text');
    await tap(g, speaker);
    await waitTrace(g, 'speak', statement);
    const spoken = await g.page.evaluate(() => window.spoken.filter((u) => !u.cancel));
    assert.deepEqual(spoken, [{ text: statement, lang: 'zh-CN', voice: 'zh-CN' }]);
    const cuts = await g.page.evaluate(() => window.spoken.filter((u) => u.cancel).length);
    await tap(g, '/Canvas/Board/Right/Yes');
    await g.page.waitForFunction((n) => window.spoken.filter((u) => u.cancel).length > n, cuts, { timeout: kPatience });
    await assertClean(g);
  } finally {
    await closeGame(g, 'read-aloud');
  }
});

test('read aloud: without a Mandarin voice the speaker buttons and the menu switch stay hidden', async () => {
  const g = await openGame({ width: 540, height: 960, search: '?seed=5',
    init: speechWith([{ lang: 'en-US', name: 'English' }]) });
  try {
    await waitTrace(g, 'scene', 'Init');
    await runFrames(g, 30);
    assert.equal(await query(g, '/Canvas/ReadAloud#Image.enabled'), 'false');
    assert.equal(await query(g, '/Canvas/Sound#Image.enabled'), 'true', 'the sound switch stays');
    await tap(g, '/Canvas/Games/Game3');
    await waitTrace(g, 'scene', 'Game3');
    await runFrames(g, 30);
    await tap(g, '@QuizManager:initGame()');
    await runFrames(g, 30);
    assert.equal(await query(g, `${speaker}#Image.enabled`), 'false');
    assert.equal(await g.page.evaluate(() => window.spoken.length), 0, 'nothing was read');
    await assertClean(g);
  } finally {
    await closeGame(g, 'read-aloud-no-voice');
  }
});

// --- a phone held either way ----------------------------------------------------------------------------

const kPhone = [{ width: 390, height: 844 }, { width: 844, height: 390 }];
const kScenes = ['Init', 'Game1', 'Game2', 'Game3', 'Game4'];

// The share of the screen left empty: the page's own colour or the black beside a canvas.
function emptyShare(s) {
  let empty = 0, n = 0;
  for (let y = 0; y < s.png.height; y += 2)
    for (let x = 0; x < s.png.width; x += 2) {
      const p = pixel(s, x, y);
      const page = p.every((c, i) => Math.abs(c - kPageColour[i]) < 6);
      if (page || (p[0] < 6 && p[1] < 6 && p[2] < 6)) empty++;
      n++;
    }
  return empty / n;
}

test('a phone held either way: every scene fills the screen, upright or drawn across it', async () => {
  for (const viewport of kPhone)
    for (const scene of kScenes) {
      const name = `phone-${viewport.width}x${viewport.height}-${scene}`;
      const g = await openGame({ ...viewport, touch: true, search: `?seed=5&scene=${scene}`,
        init: storeBefore({ HasBeenShowChestPanel: 1 }) });
      try {
        await waitTrace(g, 'scene', scene);
        await runFrames(g, 45);
        const s = await shot(g, name);
        assertDrawn(s);
        const empty = emptyShare(s);
        assert.ok(empty <= 0.05, `${name}: ${(empty * 100).toFixed(1)} % of the screen is empty`);
        const c = await g.page.evaluate(() => window.mythquiz.canvasSize());
        const pageUpright = viewport.height > viewport.width, sceneUpright = c.height > c.width;
        assert.equal(c.turned !== 0, pageUpright !== sceneUpright, `${name}: drawn across the phone exactly when held the other way`);
        // The card that asks to turn the phone shows for a game drawn across it, and only then.
        assert.equal(await g.page.isVisible('#turn-card'), c.turned !== 0, `${name}: the turn card`);
        if (c.turned)
          assert.equal(await g.page.textContent('#turn-card'), sceneUpright ? '请把手机竖过来' : '请把手机横过来');
        await assertClean(g);
      } finally {
        await closeGame(g, name);
      }
    }
});

// Where a finger lands on a canvas point, worked out from the page's and the canvas's sizes alone: the canvas
// fitted into the page in its own shape, turned clockwise (+1, its top at the page's right edge) or
// anticlockwise (-1, its top at the page's left edge).
function fingerOn(viewport, canvas, x, y) {
  const across = viewport.width, down = viewport.height;
  const s = Math.min(down / canvas.width, across / canvas.height);
  const alongX = (down - canvas.width * s) / 2, alongY = (across - canvas.height * s) / 2;
  if (canvas.turned > 0) return { x: across - (alongY + y * s), y: alongX + x * s };
  return { x: alongY + y * s, y: down - (alongX + x * s) };
}

async function canvasPoint(g, address) {
  const at = await g.page.evaluate((a) => ccall('mq_web_query', 'string', ['string', 'string'], ['locate', a]), address);
  assert.ok(at, `${address} is not on screen`);
  const [x, y] = at.split(' ').map(parseFloat);
  return { x, y };
}

test('a phone held the other way: a finger lands on the button drawn under it, and the card goes at a tap', async () => {
  // Upright, the picture quiz drawn across: its right answer, where the phone shows it.
  let viewport = kPhone[0];
  let g = await openGame({ ...viewport, touch: true, search: '?seed=9&scene=Game1' });
  try {
    let at = await waitTrace(g, 'scene', 'Game1');
    await runFrames(g, 30);
    assert.equal(await g.page.isVisible('#turn-card'), true, 'the card asks to turn the phone');
    await g.page.touchscreen.tap(viewport.width / 2, viewport.height / 2);
    await g.page.waitForSelector('#turn-card', { state: 'hidden', timeout: kPatience });
    const canvas = await g.page.evaluate(() => window.mythquiz.canvasSize());
    assert.equal(canvas.turned, 1);
    const right = await canvasPoint(g, '@AIGameManager.optionButtons[@AIGameManager.currentQuestionIndex]');
    const finger = fingerOn(viewport, canvas, right.x, right.y);
    await g.page.touchscreen.tap(finger.x, finger.y);
    at = await waitTrace(g, 'sound', 'right', at);
    await assertClean(g);
  } finally {
    await closeGame(g, 'across-upright');
  }
  // On its side, the menu drawn across: the true/false duel's card opens the duel.
  viewport = kPhone[1];
  g = await openGame({ ...viewport, touch: true, search: '?seed=9', init: storeBefore({ HasBeenShowChestPanel: 1 }) });
  try {
    await waitTrace(g, 'scene', 'Init');
    await runFrames(g, 45);
    const canvas = await g.page.evaluate(() => window.mythquiz.canvasSize());
    assert.equal(canvas.turned, -1);
    await runFrames(g, 200); // the card has gone by itself
    assert.equal(await g.page.isVisible('#turn-card'), false, 'the card went by itself');
    const card = await canvasPoint(g, '/Canvas/Games/Game3');
    const finger = fingerOn(viewport, canvas, card.x, card.y);
    await g.page.touchscreen.tap(finger.x, finger.y);
    await waitTrace(g, 'scene', 'Game3');
    await assertClean(g);
  } finally {
    await closeGame(g, 'across-sideways');
  }
});

test("the browser's back is the game's back key: the leave card on the menu, the way back in a game", async () => {
  const g = await openGame({ ...kPhone[0], touch: true, search: '?seed=4', init: storeBefore({ HasBeenShowChestPanel: 1 }) });
  try {
    await waitTrace(g, 'scene', 'Init');
    await runFrames(g, 45);
    const address = g.page.url();
    // A child's first tap (on the title, which presses nothing) lets the page keep its history entry.
    await tap(g, '/Canvas/Title');
    await runFrames(g, 5);
    await g.page.goBack({ waitUntil: 'commit' }).catch(() => null);
    await waitValue(g, '/LeaveCanvas/LeaveCard', 'true');
    assert.equal(g.page.url(), address, 'the page stayed');
    await tap(g, '/LeaveCanvas/LeaveCard/No');
    await waitValue(g, '/LeaveCanvas/LeaveCard', 'false');
    await runFrames(g, 10);
    // In a game, back leaves the game for the menu; a second back asks on the menu again.
    await tap(g, '/Canvas/Games/Game3');
    let at = await waitTrace(g, 'scene', 'Game3');
    await runFrames(g, 30);
    await g.page.goBack({ waitUntil: 'commit' }).catch(() => null);
    at = await waitTrace(g, 'scene', 'Init', at);
    await waitNoCard(g);
    await runFrames(g, 45);
    await g.page.goBack({ waitUntil: 'commit' }).catch(() => null);
    await waitValue(g, '/LeaveCanvas/LeaveCard', 'true');
    assert.equal(g.page.url(), address, 'the page stayed');
    assert.equal(await g.page.evaluate(() => window.mythquizStats.ended), false);
    await assertClean(g);
  } finally {
    await closeGame(g, 'back');
  }
});

// --- installed, offline ---------------------------------------------------------------------------------

const kRepo = resolve(fileURLToPath(new URL('../..', import.meta.url)));

// Waits for the page's service worker to hold the whole bundle (as many files as its list in sw.js names);
// returns the cache's name.
async function waitCached(g, folder) {
  const count = (readFileSync(join(folder, 'sw.js'), 'utf8').match(/"sha256"/g) || []).length;
  return g.page.evaluate(async (count) => {
    const reg = await navigator.serviceWorker.ready;
    for (;;) {
      const names = (await caches.keys()).filter((k) => k.startsWith('mythquiz-'));
      if (reg.active && reg.active.state === 'activated' && names.length === 1) {
        const cache = await caches.open(names[0]);
        if ((await cache.keys()).length >= count) return names;
      }
      await new Promise((done) => setTimeout(done, 50));
    }
  }, count);
}

// A page that loads itself again (a newer bundle taking over) destroys what was waiting in it: wait again.
async function waitLoaded(g, check) {
  for (let i = 0; i < 20; i++) {
    try {
      await g.page.waitForFunction(check, null, { timeout: kPatience });
      return;
    } catch (e) {
      if (!/context was destroyed|navigat/i.test(e.message)) throw e;
    }
  }
  throw new Error('the page kept loading itself');
}

test('installable and offline: a reload without a network plays, a newer bundle is taken at the next visit', async () => {
  // A copy of the page this test can change under the browser, served on its own.
  const folder = mkdtempSync(join(tmpdir(), 'mythquiz-site-'));
  cpSync(options.site, folder, { recursive: true });
  const own = await serve(folder);
  const context = await browser.newContext({ viewport: kPhone[0], hasTouch: true, isMobile: true });
  await context.addInitScript(storeBefore({ HasBeenShowChestPanel: 1 }).script, JSON.stringify({ ints: { HasBeenShowChestPanel: 1 }, version: 1 }));
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  const g = { context, page, problems, touch: true };
  const started = () => window.mythquizStats && window.mythquizStats.firstCompleteFrame !== null && window.mythquizTrace;
  try {
    await page.goto(own.url + '?seed=2');
    await waitLoaded(g, started);
    const manifest = await page.evaluate(async () => {
      const link = document.querySelector('link[rel=manifest]');
      return (await fetch(link.href)).json();
    });
    assert.equal(manifest.name, '山海经小问答');
    assert.equal(manifest.display, 'fullscreen');
    assert.deepEqual(manifest.icons.map((i) => i.sizes), ['192x192', '512x512']);
    const [first] = await waitCached(g, folder);

    // No network: the game starts from the cache and plays a round of the picture quiz.
    await context.setOffline(true);
    await page.reload();
    await waitLoaded(g, started);
    await waitTrace(g, 'scene', 'Init');
    await runFrames(g, 45);
    await tap(g, '/Canvas/Games/Game1');
    const at = await waitTrace(g, 'scene', 'Game1');
    await runFrames(g, 30);
    // The quiz lies across the upright phone: a first tap takes the card that asks to turn it away.
    await page.touchscreen.tap(kPhone[0].width / 2, kPhone[0].height / 2);
    await page.waitForSelector('#turn-card', { state: 'hidden', timeout: kPatience });
    await tap(g, '@AIGameManager.optionButtons[@AIGameManager.currentQuestionIndex]');
    await waitTrace(g, 'sound', 'right', at);

    // A corrupt entry in the cache is fetched again once there is a network.
    await context.setOffline(false);
    await page.evaluate(async (name) => {
      const cache = await caches.open(name);
      await cache.put(new URL('turn_phone.png', location.href).href, new Response('not a picture'));
    }, first);
    const picture = await page.evaluate(async () => (await (await fetch('turn_phone.png')).arrayBuffer()).byteLength);
    assert.equal(picture, readFileSync(join(folder, 'turn_phone.png')).length, 'the corrupt entry was fetched again');

    // A new bundle on the server: the next visit with a network runs it, and the cache holds it alone.
    newBundle(folder, 2);
    await page.reload();
    await waitLoaded(g, () => document.querySelector('meta[name=bundle]') !== null && window.mythquizStats &&
      window.mythquizStats.firstCompleteFrame !== null);
    const [second] = await waitCached(g, folder);
    assert.notEqual(second, first, 'a new version has a cache of its own');
    assert.deepEqual(await page.evaluate(() => caches.keys()), [second], 'the cache holds one version');
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
    await own.close();
    rmSync(folder, { recursive: true, force: true });
  }
});

// The served copy's bundle changed as a new build changes it: the page's index.html, and sw.js with its list.
function newBundle(folder, mark) {
  const index = readFileSync(join(folder, 'index.html'), 'utf8');
  writeFileSync(join(folder, 'index.html'), index.replace('<title>', `<meta name="bundle" content="${mark}">\n<title>`));
  execFileSync('python3', [join(kRepo, 'platform/web/offline_bundle.py'), folder, join(kRepo, 'platform/web/service_worker.js'),
    join(kRepo, 'platform/web/boot.js')]);
}

test('a newer bundle never takes over while another page of the game is open', async () => {
  const folder = mkdtempSync(join(tmpdir(), 'mythquiz-site-'));
  cpSync(options.site, folder, { recursive: true });
  const own = await serve(folder);
  const context = await browser.newContext({ viewport: kPhone[0], hasTouch: true, isMobile: true });
  const started = () => window.mythquizStats && window.mythquizStats.firstCompleteFrame !== null;
  const marked = () => document.querySelector('meta[name=bundle]') !== null;
  try {
    const a = { page: await context.newPage() };
    await a.page.goto(own.url);
    await waitLoaded(a, started);
    await waitCached(a, folder);
    const b = { page: await context.newPage() };
    await b.page.goto(own.url);
    await waitLoaded(b, started);
    newBundle(folder, 2);
    // The other page is open: this one starts with the version it was served, the newer one waits.
    await a.page.reload();
    await waitLoaded(a, started);
    assert.equal(await a.page.evaluate(marked), false, 'the old bundle, whole');
    await a.page.waitForFunction(async () => (await navigator.serviceWorker.getRegistration()).waiting !== null, null,
      { timeout: kPatience });
    // Alone, the next visit takes the newer bundle.
    await b.page.close();
    await a.page.reload();
    await waitLoaded(a, () => document.querySelector('meta[name=bundle]') !== null && window.mythquizStats &&
      window.mythquizStats.firstCompleteFrame !== null);
  } finally {
    await context.close();
    await own.close();
    rmSync(folder, { recursive: true, force: true });
  }
});

test('a bundle whose files change under the install is not kept: the page plays online, with one warning', async () => {
  const folder = mkdtempSync(join(tmpdir(), 'mythquiz-site-'));
  cpSync(options.site, folder, { recursive: true });
  // A picture that is not the one the worker's list names, as when the server is half way through an update.
  writeFileSync(join(folder, 'turn_phone.png'), Buffer.concat([readFileSync(join(folder, 'turn_phone.png')), Buffer.from([0])]));
  const own = await serve(folder);
  const context = await browser.newContext({ viewport: kPhone[0], hasTouch: true, isMobile: true });
  const page = await context.newPage();
  const warnings = [], problems = [];
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  page.on('console', (m) => {
    if (m.type() === 'warning' && /without a network/.test(m.text())) warnings.push(m.text());
  });
  try {
    await page.goto(own.url + '?seed=2');
    await page.waitForFunction(() => window.mythquizStats && window.mythquizStats.firstCompleteFrame !== null, null,
      { timeout: kPatience });
    // The worker's install has failed once the page has said so.
    for (let i = 0; i < kPatience / 50 && warnings.length === 0; i++) await new Promise((done) => setTimeout(done, 50));
    assert.equal(await page.evaluate(async () => {
      const reg = await navigator.serviceWorker.getRegistration();
      return !reg || (!reg.installing && !reg.waiting && !reg.active);
    }), true, 'no worker took the page');
    assert.deepEqual(await page.evaluate(() => caches.keys()), [], 'nothing of the failed install is kept');
    assert.equal(warnings.length, 1, `one warning: ${warnings}`);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
    await own.close();
    rmSync(folder, { recursive: true, force: true });
  }
});
