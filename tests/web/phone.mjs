// phone.mjs -- the browser tests' and tools' shared pieces: serving the page's folder on
// 127.0.0.1, headless Chromium with software WebGL 2, a phone's page, and a finger on it.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const repo = path.resolve(here, '..', '..');
export const siteDir = process.env.MILLINER_SITE || path.join(repo, 'build', 'web', 'site');

export const PHONE = {
  viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/126.0.0.0 Mobile Safari/537.36',
};

// Serves the folder on 127.0.0.1 at a free port: { url, stop() }.
export async function serve(dir = siteDir) {
  if (!fs.existsSync(path.join(dir, 'index.html'))) throw new Error(`${dir} has no index.html: build the web preset first`);
  const child = spawn(process.execPath, [path.join(repo, 'scripts', 'serve-web.mjs'), dir, '--host', '127.0.0.1'], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  const url = await new Promise((resolve, reject) => {
    child.once('exit', (code) => reject(new Error(`the page server stopped (exit ${code})`)));
    child.stdout.once('data', (d) => resolve(String(d).trim()));
  });
  return { url, stop: () => child.kill() };
}

// Headless Chromium from the system, its WebGL 2 drawn by SwiftShader, a fresh profile.
export async function launch() {
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'milliner-chromium-'));
  const args = [
    '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--no-first-run',
    '--no-default-browser-check',
  ];
  // Chromium's sandbox cannot start as root (containers, CI); anyone else keeps it.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: process.env.MILLINER_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir,
    args,
  });
  return {
    browser,
    async close() {
      await browser.close();
      fs.rmSync(userDataDir, { recursive: true, force: true });
    },
  };
}

// A phone's page in its own browser context (own storage), with every console error and
// uncaught exception written down in `problems`, and every console line in `lines`.
export async function phonePage(browser, context = null) {
  const ctx = context || (await browser.createBrowserContext());
  const page = await ctx.newPage();
  const problems = [];
  const lines = [];
  page.on('console', (m) => {
    lines.push(m.text());
    if (m.type() === 'error') problems.push(`console error: ${m.text()}`);
  });
  page.on('pageerror', (e) => problems.push(`uncaught: ${e.message}`));
  await page.emulate(PHONE);
  return { page, context: ctx, problems, lines };
}

const LONG = { timeout: 90000, polling: 50 };

export async function waitForFirstFrame(page) {
  await page.waitForFunction(() => window.millinerFirstFrameAt !== undefined, LONG);
}

// Until the game takes a move (or the level has ended).
export async function waitForMove(page) {
  await page.waitForFunction(() => window.milliner.takesMove() || window.milliner.report().result !== 'playing', LONG);
}

export async function waitFrames(page, n) {
  const start = await page.evaluate(() => window.milliner.framesDrawn());
  await page.waitForFunction((f) => window.milliner.framesDrawn() >= f, LONG, start + n);
}

export const report = (page) => page.evaluate(() => window.milliner.report());

// A finger from one CSS point to another, a few frames on each step so the game sees them.
// With `secondFinger` (a CSS point) another finger lands there halfway and lifts again.
export async function touchDrag(page, from, to, { steps = 6, secondFinger = null } = {}) {
  const finger = await page.touchscreen.touchStart(from[0], from[1]);
  await waitFrames(page, 2);
  for (let i = 1; i <= steps; ++i) {
    const t = i / steps;
    await finger.move(from[0] + (to[0] - from[0]) * t, from[1] + (to[1] - from[1]) * t);
    await waitFrames(page, 1);
    if (secondFinger && i === Math.floor(steps / 2)) {
      const other = await page.touchscreen.touchStart(secondFinger[0], secondFinger[1]);
      await waitFrames(page, 1);
      await other.move(secondFinger[0] + 30, secondFinger[1] - 30);
      await waitFrames(page, 1);
      await other.end();
    }
  }
  await waitFrames(page, 2);
  await finger.end();
  await waitFrames(page, 2);
}

export async function tap(page, point) {
  await page.touchscreen.touchStart(point[0], point[1]);
  await waitFrames(page, 2);
  await page.touchscreen.touchEnd();
  await waitFrames(page, 2);
}

// The move a simple player makes: a group onto the free, unlocked cell with the most neighbours
// whose top hat matches the group's; null when there is none.
export function chooseMove(state) {
  const byPlace = new Map(state.cells.map((c) => [`${c.x},${c.y}`, c]));
  const top = (stack) => (stack && stack.length ? stack[stack.length - 1] : null);
  let best = null;
  state.tray.forEach((group, slot) => {
    if (!group || !group.length) return;
    for (const cell of state.cells) {
      if (cell.stack.length || cell.locked) continue;
      let score = 0;
      for (const [dx, dy] of [[1, 0], [-1, 0], [0, 1], [0, -1]]) {
        const n = byPlace.get(`${cell.x + dx},${cell.y + dy}`);
        if (n && n.stack.length) score += top(n.stack) === top(group) ? 10 : -1;
      }
      if (!best || score > best.score) best = { slot, cell: [cell.x, cell.y], score };
    }
  });
  return best;
}

// Plays that move by touch.
export async function playMove(page, move, options = {}) {
  const from = await page.evaluate((s) => window.milliner.slotPoint(s), move.slot);
  const to = await page.evaluate((x, y) => window.milliner.cellPoint(x, y), move.cell[0], move.cell[1]);
  await touchDrag(page, from, to, options);
}
