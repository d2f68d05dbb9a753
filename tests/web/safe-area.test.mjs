// safe-area.test.mjs -- the page on a phone with a notch and a home bar (insets emulated by the
// browser's DevTools protocol, so the page reads them through CSS env() as on a real phone):
// the game is handed the insets in canvas pixels on load, its HUD's top row, goal bar, board
// and tray lie inside the safe area, and the insets follow a turn of the phone and their
// removal. State is read through the page's exported report; one screenshot is kept to look at.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { busy, decodePng } from './png.mjs';
import { browserForTests } from './shared-browser.mjs';
import { phonePage, repo, waitForFirstFrame, waitForMove, waitFrames } from './phone.mjs';

const DPR = 3;
const shotDir = process.env.MILLINER_SHOTS || path.join(repo, 'build', 'web', 'shots');
const shared = browserForTests();

// Every inset is given with its maximum, as a phone reports them; unset ones are 0.
function override(insets) {
  const all = {};
  for (const edge of ['top', 'right', 'bottom', 'left']) {
    all[edge] = insets[edge] || 0;
    all[`${edge}Max`] = insets[edge] || 0;
  }
  return { insets: all };
}

const inPixels = (insets) => Object.fromEntries(['left', 'top', 'right', 'bottom'].map((e) => [e, (insets[e] || 0) * DPR]));

// Where the game puts what a player reads and touches, and the safe area it was given.
const layout = (page) =>
  page.evaluate(() => {
    const m = window.milliner;
    const state = m.report();
    return {
      safe: state.safeArea,
      points: {
        'level label': m.uiPoint('LevelText'),
        'settings button': m.uiPoint('SettingsManager/SettingsButton'),
        'goal bar': m.uiPoint('RequirementController/RequirementBar'),
        'tray slot 0': m.slotPoint(0),
        [`tray slot ${state.tray.length - 1}`]: m.slotPoint(state.tray.length - 1),
        'cell (0,0)': m.cellPoint(0, 0),
      },
    };
  });

function assertInside(points, safe, what) {
  for (const [name, p] of Object.entries(points)) {
    assert.ok(p, `${what}: ${name} has a place`);
    assert.ok(p[0] > safe.left && p[0] < safe.right && p[1] > safe.top && p[1] < safe.bottom,
      `${what}: ${name} at ${p} lies in the safe area ${JSON.stringify(safe)}`);
  }
}

describe('the game on a phone with a notch and a home bar', { concurrency: false }, () => {
  let page, problems, context, cdp, upright;

  before(async () => {
    ({ page, problems, context } = await phonePage(shared.chromium.browser));
    cdp = await page.createCDPSession();
    // Chromium's own override of env(safe-area-inset-*), set before the page loads.
    await cdp.send('Emulation.setSafeAreaInsetsOverride', override({ top: 47, bottom: 34 }));
    await page.goto(shared.server.url);
    await waitForFirstFrame(page);
    await waitForMove(page);
    await waitFrames(page, 20);  // the level label and the settings button have slid in
  });

  after(async () => {
    await context?.close();
  });

  test('the game is handed the insets on load and keeps its controls and board inside them', async () => {
    upright = await layout(page);
    assert.deepEqual(upright.safe.insets, inPixels({ top: 47, bottom: 34 }), 'canvas pixels, at the device pixel ratio');
    assert.deepEqual([upright.safe.left, upright.safe.top, upright.safe.right, upright.safe.bottom], [0, 47, 390, 810], 'the safe area on the page');
    assertInside(upright.points, upright.safe, 'upright');

    fs.mkdirSync(shotDir, { recursive: true });
    const shot = path.join(shotDir, 'safe-area-390x844@3x.png');
    const buffer = await page.screenshot({ type: 'png' });
    fs.writeFileSync(shot, buffer);
    const picture = decodePng(buffer);
    assert.deepEqual([picture.width, picture.height], [390 * DPR, 844 * DPR]);
    // The label is drawn where the game says it is, and the bands of the notch and the home
    // bar show only the ground, which fills the whole screen.
    const box = (x0, y0, x1, y1) => ({ x0: Math.round(x0 * DPR), y0: Math.round(y0 * DPR), x1: Math.round(x1 * DPR), y1: Math.round(y1 * DPR) });
    const [x, y] = upright.points['level label'];
    assert.ok(busy(picture, box(x - 30, y - 10, x + 30, y + 10)) > 0.05, `the label is drawn at ${x},${y} (${shot})`);
    assert.ok(busy(picture, box(0, 0, 390, 47)) < 0.01, `nothing is drawn under the notch (${shot})`);
    assert.ok(busy(picture, box(0, 810, 390, 844)) < 0.01, `nothing is drawn over the home bar (${shot})`);
    assert.deepEqual(problems, []);
  });

  test('the insets follow a turn of the phone and their removal', async () => {
    const cases = [
      { name: 'turned, notch on the left', viewport: { width: 844, height: 390, isLandscape: true }, insets: { left: 47, right: 47, bottom: 21 },
        safe: [47, 0, 797, 369] },
      { name: 'upright again, no insets', viewport: { width: 390, height: 844, isLandscape: false }, insets: {}, safe: [0, 0, 390, 844] },
    ];
    for (const c of cases) {
      await page.setViewport({ ...c.viewport, deviceScaleFactor: DPR, isMobile: true, hasTouch: true });
      await cdp.send('Emulation.setSafeAreaInsetsOverride', override(c.insets));
      await page.waitForFunction((want) => JSON.stringify(window.milliner.report().safeArea.insets) === want,
        { timeout: 30000, polling: 50 }, JSON.stringify(inPixels(c.insets)));
      await waitFrames(page, 5);
      const now = await layout(page);
      assert.deepEqual([now.safe.left, now.safe.top, now.safe.right, now.safe.bottom], c.safe, `${c.name}: the safe area on the page`);
      assertInside(now.points, now.safe, c.name);
      if (c.name.startsWith('upright')) {
        // Upright the width sets the HUD's scale, with insets or without: the top row sat
        // exactly the notch's height lower.
        for (const name of ['level label', 'settings button']) {
          assert.ok(Math.abs(upright.points[name][1] - now.points[name][1] - 47) < 0.5, `${name}: ${upright.points[name]} vs ${now.points[name]}`);
        }
      }
    }
    assert.deepEqual(problems, []);
  });
});
