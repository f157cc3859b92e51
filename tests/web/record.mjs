// A session recorded in the page (?record) in headless Chromium, replayed by the headless runner: the
// replay's trace is the page's, line for line.
//
//   node record.mjs --site build-web --player build/mythquiz [--chromium PATH]
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { parseArgs } from 'node:util';
import { launchChromium } from './browser.mjs';
import { serve } from './serve.mjs';

const { values: options } = parseArgs({
  options: { site: { type: 'string', default: 'build-web' }, player: { type: 'string', default: 'build/mythquiz' },
    chromium: { type: 'string' } },
});
const kPatience = 30000;

let site, browser;
before(async () => {
  site = await serve(options.site);
  browser = await launchChromium(options.chromium);
});
after(async () => {
  if (browser) await browser.close();
  if (site) await site.close();
});

test('a round recorded in the page replays headless to the same trace', async () => {
  const context = await browser.newContext({ viewport: { width: 360, height: 640 } });
  const page = await context.newPage();
  await page.goto(site.url + '?record&seed=3&scene=Game1');
  await page.waitForFunction(() => window.mythquizStats && window.mythquizStats.firstCompleteFrame !== null &&
    window.mythquizTrace && window.mythquizRecording, null, { timeout: kPatience });
  const runFrames = async (n) => {
    const start = await page.evaluate(() => window.mythquizStats.frames);
    await page.waitForFunction(([s, k]) => window.mythquizStats.frames >= s + k, [start, n], { timeout: kPatience });
  };
  const tap = async (address) => {
    const at = await page.evaluate((a) => window.mythquiz.locate(a), address);
    assert.ok(at, `${address} is not on screen`);
    await page.mouse.click(at.x, at.y);
  };
  await runFrames(60);
  await tap('@AIGameManager.optionButtons[@AIGameManager.currentQuestionIndex]');
  await runFrames(40);
  for (let i = 0; i < 3; i++) {
    await tap('@AIGameManager.optionButtons[@AIGameManager.currentQuestionIndex+1]');
    await runFrames(25);
  }
  // The recording and the trace as they stand between two frames.
  const { recording, lines } = await page.evaluate(() => ({
    recording: window.mythquizRecording(), lines: window.mythquizTrace.slice(),
  }));
  await context.close();
  assert.match(recording, /\npointer down /);
  assert.match(recording, new RegExp(`the trace has ${lines.length} lines`));
  const dir = mkdtempSync(join(tmpdir(), 'mythquiz-web-record-'));
  try {
    writeFileSync(join(dir, 'session.scn'), recording);
    const replayed = execFileSync(options.player, ['--headless', '--script', join(dir, 'session.scn')],
      { encoding: 'utf8' }).split('\n').filter((l) => l !== '');
    assert.ok(lines.some((l) => l.endsWith('\tsound\twrong')), 'the wrong answers were traced');
    assert.deepEqual(replayed, lines);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});
