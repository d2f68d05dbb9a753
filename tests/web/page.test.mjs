// page.test.mjs -- the game's page in headless Chromium on a phone's viewport: it loads cleanly
// on WebGL 2 and draws the game, a finger plays it, progress and the sound switch survive a
// reload, a hidden page draws nothing, and bad conditions (no WebGL 2, a damaged saved value)
// are met plainly. State is read through the page's exported report, not from pixels alone.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { busy, decodePng } from './png.mjs';
import { browserForTests } from './shared-browser.mjs';
import {
  chooseMove, phonePage, playMove, report, tap, waitForFirstFrame, waitForMove, waitFrames,
} from './phone.mjs';

const DPR = 3;
const shared = browserForTests();

// A box of device pixels around CSS points, `margin` CSS pixels wide on every side.
function boxAround(points, margin) {
  const xs = points.map((p) => p[0]), ys = points.map((p) => p[1]);
  return {
    x0: Math.round((Math.min(...xs) - margin) * DPR), x1: Math.round((Math.max(...xs) + margin) * DPR),
    y0: Math.round((Math.min(...ys) - margin) * DPR), y1: Math.round((Math.max(...ys) + margin) * DPR),
  };
}

const uiPoint = (page, path) => page.evaluate((p) => window.milliner.uiPoint(p), path);

// Taps a result screen's button until the game has heard it (the button grows in first).
async function pressResultButton(page, screen, event) {
  const point = await uiPoint(page, `${screen}/Button`);
  assert.ok(point, `${screen} has a button`);
  for (let i = 0; i < 40; ++i) {
    if ((await report(page)).events.includes(event)) return;
    await tap(page, point);
  }
  assert.fail(`${screen}'s button never raised ${event}`);
}

describe('the game on a phone', { concurrency: false }, () => {
  let page, problems, lines, context;

  before(async () => {
    ({ page, problems, lines, context } = await phonePage(shared.chromium.browser));
    await page.goto(shared.server.url);
    await waitForFirstFrame(page);
    await waitForMove(page);
  });

  after(async () => {
    await context?.close();
  });

  test('loads with no console error or uncaught exception, on WebGL 2', async () => {
    assert.deepEqual(problems, []);
    const webgl2 = await page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      return canvas.getContext('webgl2') instanceof WebGL2RenderingContext && canvas.getContext('webgl') === null;
    });
    assert.ok(webgl2, 'the canvas draws with a WebGL 2 context');
    assert.ok(lines.includes('Render: UI font read from its baked file'), `the package carries the font baked: ${lines.filter((l) => l.startsWith('Render:'))}`);
    const sizes = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    assert.deepEqual(sizes, [390 * DPR, 844 * DPR], 'the canvas has the device pixels');
    assert.equal(await page.$('#status'), null, 'the loading indicator is gone');
    const manifest = await page.evaluate(async () => {
      const link = document.querySelector('link[rel="manifest"]');
      return (await fetch(link.href)).json();
    });
    assert.equal(manifest.display, 'fullscreen', 'added to a home screen it opens full screen');
    assert.equal(manifest.orientation, 'portrait');
    const page_ = await page.evaluate(() => ({
      theme: document.querySelector('meta[name="theme-color"]')?.content,
      viewport: document.querySelector('meta[name="viewport"]')?.content,
      touchAction: getComputedStyle(document.getElementById('canvas')).touchAction,
      select: getComputedStyle(document.body).userSelect,
      scrolls: document.scrollingElement.scrollHeight > innerHeight,
    }));
    assert.ok(page_.theme, 'a theme colour');
    assert.match(page_.viewport, /user-scalable=no/, 'no zooming');
    assert.equal(page_.touchAction, 'none', 'touches are the game\'s, not the page\'s');
    assert.equal(page_.select, 'none', 'no text selection');
    assert.equal(page_.scrolls, false, 'nothing to scroll');
  });

  test('the first frames draw the board, the tray and the goal bar', async () => {
    const state = await report(page);
    const cells = await Promise.all(state.cells.map((c) => page.evaluate((x, y) => window.milliner.cellPoint(x, y), c.x, c.y)));
    const slots = await Promise.all(state.tray.map((_, i) => page.evaluate((s) => window.milliner.slotPoint(s), i)));
    const bar = await uiPoint(page, 'RequirementController/RequirementBar');
    assert.ok(cells.length > 0 && cells.every(Boolean) && slots.every(Boolean) && bar, 'every part has a place on the page');
    const picture = decodePng(await page.screenshot({ type: 'png' }));
    assert.equal(picture.width, 390 * DPR);
    assert.ok(busy(picture, boxAround(cells, 20)) > 0.2, 'the board is drawn');
    for (const [i, slot] of slots.entries()) assert.ok(busy(picture, boxAround([slot], 25)) > 0.2, `tray slot ${i} is drawn`);
    assert.ok(busy(picture, boxAround([bar], 40)) > 0.2, 'the goal bar is drawn');
    // The sky between the goal bar and the board's top row is a plain fill, so the checks above
    // see drawing, not noise.
    const skyY = (bar[1] + Math.min(...cells.map((c) => c[1]))) / 2;
    assert.ok(busy(picture, boxAround([[12, skyY]], 6)) < 0.1, 'the sky is plain');
  });

  test('a touch drag from a tray slot to a free cell places the stack there, a second finger ignored', async () => {
    const before = await report(page);
    const move = chooseMove(before);
    assert.ok(move, 'a move is open');
    const group = before.tray[move.slot];
    await playMove(page, move, { secondFinger: [40, 120] });
    await waitForMove(page);
    const afterMove = await report(page);
    const cell = afterMove.cells.find((c) => c.x === move.cell[0] && c.y === move.cell[1]);
    assert.deepEqual(cell.stack, group, 'the stack stands on the cell');
    assert.equal(afterMove.tray[move.slot], null, 'the slot is empty');
    assert.ok(afterMove.events.includes('OnHatGroupPlaced'));
  });

  test('level 1 is played to the end by touch, the next level opens, and a reload keeps it', async () => {
    let state = await report(page);
    for (let moves = 0; state.result === 'playing'; ++moves) {
      assert.ok(moves < 60, 'the level ends within 60 moves');
      const move = chooseMove(state);
      assert.ok(move, 'a move is open while the level is played');
      await playMove(page, move);
      await waitForMove(page);
      state = await report(page);
      if (state.result === 'failed') {
        // The simple player can fill the board: start the level again, as a player would.
        await pressResultButton(page, 'LevelFailedScreen', 'OnRestartLevelButtonClicked');
        await page.waitForFunction(() => window.milliner.report().result === 'playing' && window.milliner.takesMove(), { timeout: 90000 });
        state = await report(page);
      }
    }
    assert.equal(state.result, 'completed');
    assert.ok(state.analytics.some((a) => a.kind === 'level_completed' && a.level === 0));
    await pressResultButton(page, 'LevelCompletedScreen', 'OnNextLevelButtonClicked');
    await page.waitForFunction(() => window.milliner.report().levelIndex === 1 && window.milliner.takesMove(), { timeout: 90000 });
    assert.equal((await report(page)).level, 1);

    await page.reload();
    await waitForFirstFrame(page);
    await waitForMove(page);
    const reloaded = await report(page);
    assert.equal(reloaded.level, 1, 'the saved level survives the reload');
    assert.equal(reloaded.levelIndex, 1, 'level 2 opens');
    assert.deepEqual(problems, []);
  });

  test('the sound switch turned off stays off after a reload', async () => {
    assert.notEqual((await report(page)).prefs.AudioStatus, 0);
    await waitFrames(page, 10);  // the settings button slides in when the level starts
    await tap(page, await uiPoint(page, 'SettingsManager/SettingsButton'));
    await waitFrames(page, 10);  // the bar unfolds
    await tap(page, await uiPoint(page, 'SettingsManager/SettingsBar/SoundButton'));
    assert.equal((await report(page)).prefs.AudioStatus, 0, 'the switch is off');
    const stored = await page.evaluate(() => JSON.parse(localStorage.getItem('milliner.prefs')));
    assert.equal(stored.AudioStatus, 0, 'stored in the same JSON as the prefs file');

    await page.reload();
    await waitForFirstFrame(page);
    await waitForMove(page);
    const reloaded = await report(page);
    assert.equal(reloaded.prefs.AudioStatus, 0, 'still off after the reload');
    assert.equal(reloaded.level, 1);
    assert.deepEqual(problems, []);
  });

  test('turning the phone and back lays the game out for each shape', async () => {
    const sizes = async () =>
      page.evaluate(() => ({
        canvas: [document.getElementById('canvas').width, document.getElementById('canvas').height],
        gear: window.milliner.uiPoint('SettingsManager/SettingsButton'),
        goals: window.milliner.uiPoint('RequirementController/RequirementBar'),
        cell: window.milliner.cellPoint(0, 0),
        slot: window.milliner.slotPoint(0),
      }));
    const shapes = [
      { width: 844, height: 390, isLandscape: true },
      { width: 390, height: 844, isLandscape: false },
    ];
    const cells = [];
    for (const shape of shapes) {
      await page.setViewport({ ...shape, deviceScaleFactor: DPR, isMobile: true, hasTouch: true });
      await page.waitForFunction((w) => document.getElementById('canvas').width === w, { timeout: 30000 }, shape.width * DPR);
      await waitFrames(page, 3);
      const s = await sizes();
      assert.deepEqual(s.canvas, [shape.width * DPR, shape.height * DPR], `${shape.width}x${shape.height}: the canvas follows`);
      // The game frames itself for the shape: everything it needs stays on the canvas.
      for (const [name, p] of [['settings button', s.gear], ['goal bar', s.goals], ['cell (0,0)', s.cell], ['tray slot 0', s.slot]]) {
        assert.ok(p[0] > 0 && p[0] < shape.width && p[1] > 0 && p[1] < shape.height, `${shape.width}x${shape.height}: ${name} at ${p} is in view`);
      }
      cells.push(s.cell);
    }
    assert.notDeepEqual(cells[0], cells[1], 'the board moved with the turn');
    assert.deepEqual(problems, []);
  });

  test('a hidden page draws no frames, and play resumes where it was', async () => {
    const setHidden = (hidden) =>
      page.evaluate((h) => {
        if (h) {
          Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
          Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
        } else {
          delete document.visibilityState;
          delete document.hidden;
        }
        document.dispatchEvent(new Event('visibilitychange'));
      }, hidden);
    const beforeHiding = await report(page);
    await setHidden(true);
    const counted = await page.evaluate(
      () =>
        new Promise((resolve) => {
          const start = window.milliner.framesDrawn();
          let browserFrames = 0;
          const count = () => {
            ++browserFrames;
            requestAnimationFrame(count);
          };
          requestAnimationFrame(count);
          setTimeout(() => resolve({ game: window.milliner.framesDrawn() - start, browser: browserFrames }), 1000);
        }),
    );
    assert.ok(counted.browser > 0, 'the browser itself kept animating');
    assert.equal(counted.game, 0, 'the game drew no frame while hidden');
    await setHidden(false);
    await waitFrames(page, 3);
    const resumed = await report(page);
    assert.ok(resumed.frames > beforeHiding.frames, 'frames run again');
    assert.ok(resumed.gameTime - beforeHiding.gameTime < 1.0, 'the hidden second is not game time');
    assert.deepEqual(resumed.cells, beforeHiding.cells);
    assert.equal(resumed.levelIndex, beforeHiding.levelIndex);
  });
});

test('a browser without WebGL 2 gets a plain message instead of a blank page', async () => {
  const { page, problems, context } = await phonePage(shared.chromium.browser);
  await page.evaluateOnNewDocument(() => {
    const original = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
      return type === 'webgl2' ? null : original.call(this, type, ...rest);
    };
  });
  await page.goto(shared.server.url);
  await page.waitForSelector('#status[data-state="failed"]', { timeout: 30000 });
  const text = await page.$eval('#status', (e) => e.textContent);
  assert.match(text, /needs WebGL 2/);
  assert.equal(await page.$eval('#canvas', (e) => getComputedStyle(e).display), 'none');
  assert.deepEqual(problems, []);
  await context.close();
});

test('a damaged saved value reads as absent keys and is kept aside', async () => {
  const cases = [
    { name: 'not JSON', stored: '{"Level": 3, "AudioStatus"', level: 0, audio: undefined, keptAside: true },
    { name: 'a value that is not an integer', stored: '{"Level": 2, "AudioStatus": "loud"}', level: 2, audio: undefined, keptAside: true },
    // Far longer than a handful of keys: not read at all, and not copied either.
    { name: 'a huge value', stored: `{"Level": 4, "x": "${'a'.repeat(70000)}"}`, level: 0, audio: undefined, keptAside: false },
  ];
  for (const c of cases) {
    const { page, problems, context } = await phonePage(shared.chromium.browser);
    const warnings = [];
    page.on('console', (m) => warnings.push(m.text()));
    // Stored before the page's own scripts run, on this first load only.
    const seeded = await page.evaluateOnNewDocument((text) => localStorage.setItem('milliner.prefs', text), c.stored);
    await page.goto(shared.server.url);
    await page.removeScriptToEvaluateOnNewDocument(seeded.identifier);
    await waitForFirstFrame(page);
    const state = await report(page);
    assert.equal(state.level, c.level, `${c.name}: the level`);
    assert.equal(state.prefs.AudioStatus, c.audio, `${c.name}: the sound switch`);
    const aside = await page.evaluate(() => localStorage.getItem('milliner.prefs.damaged-1'));
    assert.equal(aside, c.keptAside ? c.stored : null, `${c.name}: kept aside or not`);
    assert.ok(warnings.some((w) => /damaged/.test(w)), `${c.name}: a warning says so`);
    assert.deepEqual(problems, [], c.name);
    await context.close();
  }
});
