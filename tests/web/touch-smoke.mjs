// The web build in a phone-sized browser with a touch screen: one finger holds "right", another taps
// "jump", and the player must have moved; a value stored by the game must still be there after a reload.
//
//   node tests/web/touch-smoke.mjs BUILD_WEB_FOLDER [SCREENSHOT.png]
import { chromium } from 'playwright-core';
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';

const folder = path.resolve(process.argv[2] || 'build-web');
const screenshot = process.argv[3];
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream' };

function fail(message) {
  console.error('touch-smoke: FAIL ' + message);
  process.exitCode = 1;
  throw new Error(message);
}

const server = http.createServer((req, res) => {
  const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
  const file = path.join(folder, name);
  if (!file.startsWith(folder + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    res.writeHead(404);
    res.end();
    return;
  }
  res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
  fs.createReadStream(file).pipe(res);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const origin = `http://127.0.0.1:${server.address().port}`;

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  args: ['--no-sandbox'],
});
const width = 844, height = 390;  // a phone held sideways, in CSS pixels
const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: 2, hasTouch: true,
  isMobile: true });
const page = await context.newPage();
const problems = [];
page.on('pageerror', (e) => problems.push(String(e)));
page.on('response', (r) => { if (r.status() >= 400) problems.push(r.status() + ' ' + r.url()); });
page.on('console', (m) => {
  if (process.env.SKIPJACK_WEB_DEBUG) console.log('console: ' + m.text());
  if (m.type() === 'error' && !m.text().startsWith('Failed to load resource')) problems.push(m.text());
});

async function open(url) {
  await page.goto(url);
  await page.waitForFunction(() => document.body.dataset.firstFrameMs !== undefined, null, { timeout: 120000 });
  return Number(await page.evaluate(() => document.body.dataset.firstFrameMs));
}
const call = (name, returns, types, args) =>
  page.evaluate(([n, r, t, a]) => Module.ccall(n, r, t, a), [name, returns, types, args]);
const playerX = () => call('skipjack_tagged_x', 'number', ['string'], ['Player']);

try {
  const firstFrame = await open(`${origin}/index.html?scene=World%201-1&verbose`);
  console.log(`touch-smoke: first frame after ${firstFrame} ms`);
  const cdp = await context.newCDPSession(page);
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent',
    { type, touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: p.id })) });
  // The level waits on its start screen for a first touch (as long as a finger's, not one event long).
  await page.waitForTimeout(1500);
  await touch('touchStart', [{ x: width / 2, y: height / 2, id: 0 }]);
  await page.waitForTimeout(120);
  await touch('touchEnd', []);
  await page.waitForTimeout(1500);
  const before = await playerX();
  if (!Number.isFinite(before)) fail('no object tagged Player in World 1-1');

  // The interface scales with the screen's height (1280×720 reference); the buttons' centres from their
  // anchors: Right at (344, 124) from the bottom left, Jump at (102, 102) from the bottom right.
  const scale = height / 720;
  const right = { x: 344 * scale, y: height - 124 * scale, id: 0 };
  const jump = { x: width - 102 * scale, y: height - 102 * scale, id: 1 };
  await touch('touchStart', [right]);
  await page.waitForTimeout(400);
  await touch('touchStart', [right, jump]);
  await page.waitForTimeout(150);
  await touch('touchEnd', [right]);  // the jump finger lifts; "right" stays held
  await page.waitForTimeout(800);
  if (screenshot) await page.screenshot({ path: screenshot });
  await touch('touchEnd', []);
  const after = await playerX();
  console.log(`touch-smoke: player x ${before.toFixed(2)} -> ${after.toFixed(2)}`);
  if (!(after > before + 1)) fail(`the player did not move right (x ${before} -> ${after})`);

  // A stored value goes through the game's settings and the browser's storage, and comes back on reload.
  const token = 1000 + Math.floor(Math.random() * 100000);
  await call('skipjack_store_int', null, ['string', 'number'], ['WebSmokeToken', token]);
  await page.waitForTimeout(1000);  // committed at the frame's end, then written to IndexedDB
  await page.reload();
  await page.waitForFunction(() => document.body.dataset.firstFrameMs !== undefined, null, { timeout: 120000 });
  const stored = await call('skipjack_stored_int', 'number', ['string', 'number'], ['WebSmokeToken', -1]);
  if (stored !== token) fail(`the stored value did not survive the reload (${stored}, wanted ${token})`);
  console.log('touch-smoke: a stored value survived the reload');
  if (problems.length) fail('page errors: ' + problems.join(' | '));
  console.log('touch-smoke: ok');
} catch (e) {
  if (!process.exitCode) { console.error('touch-smoke: FAIL ' + e.message); process.exitCode = 1; }
} finally {
  await browser.close();
  server.close();
}
