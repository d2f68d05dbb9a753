// web-screenshots.mjs -- pictures of the page on a phone (390x844 CSS pixels at 2x) for the
// README: the opening with the tutorial, play under way, the settings bar, a completed level.
//   node scripts/web-screenshots.mjs [OUT_DIR]     (default docs/screenshots; build the web preset first)
import fs from 'node:fs';
import path from 'node:path';

import {
  chooseMove, launch, PHONE, phonePage, playMove, repo, report, serve, tap, waitForFirstFrame, waitForMove, waitFrames,
} from '../tests/web/phone.mjs';

const out = path.resolve(process.argv[2] || path.join(repo, 'docs', 'screenshots'));
fs.mkdirSync(out, { recursive: true });
const server = await serve();
const chromium = await launch();
try {
  const { page, problems } = await phonePage(chromium.browser);
  await page.emulate({ ...PHONE, viewport: { ...PHONE.viewport, deviceScaleFactor: 2 } });
  const shot = async (name) => {
    await page.screenshot({ path: path.join(out, name) });
    console.log(`wrote ${path.join(out, name)}`);
  };
  await page.goto(server.url);
  await waitForFirstFrame(page);
  await waitForMove(page);
  await waitFrames(page, 20);
  await shot('web-opening.png');

  for (let i = 0; i < 3; ++i) {
    await playMove(page, chooseMove(await report(page)));
    await waitForMove(page);
  }
  await shot('web-playing.png');

  await tap(page, await page.evaluate(() => window.milliner.uiPoint('SettingsManager/SettingsButton')));
  await waitFrames(page, 12);
  await shot('web-settings.png');
  await tap(page, await page.evaluate(() => window.milliner.uiPoint('SettingsManager/SettingsButton')));
  await waitFrames(page, 12);

  for (let moves = 0; (await report(page)).result === 'playing' && moves < 60; ++moves) {
    const move = chooseMove(await report(page));
    if (!move) break;
    await playMove(page, move);
    await waitForMove(page);
  }
  const result = (await report(page)).result;
  await waitFrames(page, 40);  // the result screen's title falls in and its button grows
  await shot(`web-level-${result}.png`);
  if (problems.length) console.log(problems.join('\n'));
} finally {
  await chromium.close();
  server.stop();
}
