// web_load.mjs -- what a first visit to the page costs: the bytes sent with gzip, as a static
// host serves them (page, script, wasm, packed content), and the time from navigation to the
// first drawn frame in headless Chromium (software WebGL 2), beside the desktop window's cold
// start to its first frame on this machine in the same run (under xvfb-run, software GL).
// A measurement, not a test: it prints numbers and asserts nothing.
//   node bench/web_load.mjs [--runs N]        (build the web and dev presets first)
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

import { launch, phonePage, repo, serve, siteDir, waitForFirstFrame } from '../tests/web/phone.mjs';

const runsArg = process.argv.indexOf('--runs');
const runs = runsArg > 0 ? Number(process.argv[runsArg + 1]) : 5;
if (!Number.isInteger(runs) || runs < 1) {
  process.stderr.write('web_load: --runs wants a whole number of at least 1\n');
  process.exit(2);
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const kb = (n) => `${(n / 1024).toFixed(1)} KiB`;

function bytes() {
  // The files a first visit fetches (the icon and manifest are fetched too, and counted).
  const files = fs.readdirSync(siteDir).filter((f) => fs.statSync(path.join(siteDir, f)).isFile());
  const rows = files.map((f) => {
    const raw = fs.readFileSync(path.join(siteDir, f));
    return { file: f, raw: raw.length, gzip6: zlib.gzipSync(raw, { level: 6 }).length, gzip9: zlib.gzipSync(raw, { level: 9 }).length };
  });
  rows.sort((a, b) => b.gzip6 - a.gzip6);
  const total = rows.reduce((t, r) => ({ raw: t.raw + r.raw, gzip6: t.gzip6 + r.gzip6, gzip9: t.gzip9 + r.gzip9 }), { raw: 0, gzip6: 0, gzip9: 0 });
  console.log('first load, bytes transferred:');
  console.log('  file                   raw        gzip -6    gzip -9    share');
  for (const r of rows)
    console.log(`  ${r.file.padEnd(22)} ${kb(r.raw).padStart(10)} ${kb(r.gzip6).padStart(10)} ${kb(r.gzip9).padStart(10)} ${((100 * r.gzip6) / total.gzip6).toFixed(0).padStart(5)}%`);
  console.log(`  ${'total'.padEnd(22)} ${kb(total.raw).padStart(10)} ${kb(total.gzip6).padStart(10)} ${kb(total.gzip9).padStart(10)}   (goal: at most 1536 KiB)`);
}

async function browserFirstFrame() {
  const server = await serve();
  const chromium = await launch();
  const times = [];
  try {
    for (let i = 0; i < runs; ++i) {
      // A fresh context each time: its own cache and storage, so every visit is a first one.
      const { page, context } = await phonePage(chromium.browser);
      await page.goto(server.url);
      await waitForFirstFrame(page);
      times.push(await page.evaluate(() => window.millinerFirstFrameAt));
      await context.close();
    }
  } finally {
    await chromium.close();
    server.stop();
  }
  return times;
}

function windowFirstFrame() {
  const exe = path.join(repo, 'build', 'dev', 'app', 'milliner');
  if (!fs.existsSync(exe)) return null;
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'milliner-bench-'));  // not the player's saved keys
  // One X server for every run; each run is a cold process drawing one frame and quitting.
  const script = `for i in $(seq ${runs}); do s=$(date +%s%N); "$0" --frames 1 >/dev/null 2>&1 || exit 1; e=$(date +%s%N); echo $(( (e - s) / 1000000 )); done`;
  try {
    const out = execFileSync('xvfb-run', ['-a', '-s', '-screen 0 1280x1024x24', 'bash', '-c', script, exe], {
      env: { ...process.env, LIBGL_ALWAYS_SOFTWARE: '1', XDG_DATA_HOME: data },
      encoding: 'utf8',
    });
    return out.trim().split('\n').map(Number);
  } catch (e) {
    process.stderr.write(`web_load: the window run failed: ${e.message.split('\n')[0]}\n`);
    return null;
  } finally {
    fs.rmSync(data, { recursive: true, force: true });
  }
}

bytes();
const web = await browserFirstFrame();
console.log(`\nnavigation to first drawn frame, headless Chromium, 390x844 at 3x, SwiftShader (${runs} runs):`);
console.log(`  median ${median(web).toFixed(0)} ms   (runs: ${web.map((t) => t.toFixed(0)).join(', ')} ms)`);
const windowTimes = windowFirstFrame();
if (windowTimes) {
  console.log(`desktop window, process start to first frame and exit, xvfb-run + software GL (${runs} runs):`);
  console.log(`  median ${median(windowTimes).toFixed(0)} ms   (runs: ${windowTimes.join(', ')} ms)`);
} else {
  console.log('desktop window: not measured (build the dev preset; needs xvfb-run)');
}
console.log(`machine: ${os.cpus().length} cores, ${os.cpus()[0]?.model ?? 'unknown CPU'}`);
