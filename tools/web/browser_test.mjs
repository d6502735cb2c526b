// Plays the web build in Debian's headless Chromium with a phone's touch
// screen, in portrait and in landscape: the daily gift claimed by a tap, a
// round started by taps, steered by a drag on the stick and attacked by taps
// until the result screen, the coins kept across a reload; then two autoplay
// runs of one seed, whose report lines must match. Screenshots go to
// <site>/screenshots/.
//   node tools/web/browser_test.mjs build/web
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

const site = path.resolve(process.argv[2] || 'build/web');
const shots = path.join(site, 'screenshots');
fs.mkdirSync(shots, { recursive: true });

// Where the controls are, as fractions of the page, in each shape.
const shapes = [
  { name: 'portrait', width: 390, height: 844, claim: [0.497, 0.648], start: [0.5, 0.45],
    stick: [0.264, 0.897], attack: [0.765, 0.905] },
  { name: 'landscape', width: 844, height: 390, claim: [0.499, 0.818], start: [0.5, 0.45],
    stick: [0.128, 0.764], attack: [0.892, 0.797] },
];

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
const server = http.createServer((request, response) => {
  const name = new URL(request.url, 'http://page').pathname.slice(1) || 'index.html';
  fs.readFile(path.join(site, path.basename(name)), (error, body) => {
    response.writeHead(error ? 404 : 200, {
      'Content-Type': types[path.extname(name)] || 'application/octet-stream' });
    response.end(error ? '' : body);
  });
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const origin = `http://127.0.0.1:${server.address().port}`;
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium',
  args: ['--no-sandbox', '--use-gl=swiftshader', '--enable-unsafe-swiftshader'] });

let passed = 0;
let failed = 0;
function check(ok, what) {
  if (ok) passed++; else failed++;
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
}

// A page whose console lines are kept, with a wait for a line.
async function open(shape, query) {
  const context = await browser.newContext({ viewport: { width: shape.width, height: shape.height },
    hasTouch: true, isMobile: true, deviceScaleFactor: 1 });
  const page = await context.newPage();
  const lines = [];
  const errors = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => errors.push(e.message));
  const started = Date.now();
  await page.goto(origin + '/' + query);
  return { context, page, lines, errors, started };
}

async function waitForLine(run, pattern, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const found = run.lines.find((l) => pattern.test(l));
    if (found) return found;
    if (run.errors.length || Date.now() > end) return null;
    await run.page.waitForTimeout(100);
  }
}

const at = (shape, [x, y]) => [Math.round(x * shape.width), Math.round(y * shape.height)];
async function tap(run, shape, where) {
  const [x, y] = at(shape, where);
  await run.page.touchscreen.tap(x, y);
}

// A finger put down on the stick, dragged, held and lifted.
async function drag(run, shape, from, dx, dy, steps) {
  const cdp = await run.context.newCDPSession(run.page);
  const [x, y] = at(shape, from);
  const touch = (type, px, py) => cdp.send('Input.dispatchTouchEvent',
    { type, touchPoints: type === 'touchEnd' ? [] : [{ x: px, y: py, id: 1 }] });
  await touch('touchStart', x, y);
  for (let i = 1; i <= steps; i++) {
    await touch('touchMove', x + (dx * i) / steps, y + (dy * i) / steps);
    await run.page.waitForTimeout(50);
  }
  await touch('touchEnd', 0, 0);
}

// The profile's coins, read from the copy of the settings file in IndexedDB.
async function keptCoins(page) {
  const bytes = await page.evaluate(() => new Promise((resolve) => {
    const request = indexedDB.open('/profile');
    request.onsuccess = () => {
      const get = request.result.transaction('FILE_DATA').objectStore('FILE_DATA')
        .get('/profile/settings.db');
      get.onsuccess = () => resolve(get.result ? Array.from(get.result.contents) : null);
      get.onerror = () => resolve(null);
    };
    request.onerror = () => resolve(null);
  }));
  if (!bytes) return null;
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'ringblade-')), 'settings.db');
  fs.writeFileSync(file, Buffer.from(bytes));
  const text = execFileSync('python3', ['-c',
    'import sqlite3,sys,json;r=sqlite3.connect(sys.argv[1]).execute(' +
    '"select value from settings where key=\'GameFile\'").fetchone();' +
    'print(json.loads(r[0])["Money"] if r else "")', file]).toString().trim();
  return text === '' ? null : Number(text);
}

async function playAsAPlayer(shape) {
  const run = await open(shape, '?report=json');
  const first = await waitForLine(run, /^ringblade: window open/, 30);
  check(first !== null, `${shape.name}: the page draws its first frame`);
  if (!first) return;
  console.log(`${shape.name}: first frame ${Date.now() - run.started} ms after loading began`);
  await run.page.waitForTimeout(1500);
  await run.page.screenshot({ path: path.join(shots, `${shape.name}-menu.png`) });
  await tap(run, shape, shape.claim);
  await run.page.waitForTimeout(1500);
  const claimed = await keptCoins(run.page);
  check(claimed !== null && claimed > 0, `${shape.name}: the daily gift's coins are kept (${claimed})`);
  await run.page.screenshot({ path: path.join(shots, `${shape.name}-claimed.png`) });
  await tap(run, shape, shape.start);
  await run.page.waitForTimeout(2500);
  await drag(run, shape, shape.stick, 30, -25, 10);
  await tap(run, shape, shape.attack);
  await run.page.screenshot({ path: path.join(shots, `${shape.name}-round.png`) });
  // The round is over once its settlement has saved the coins it gave.
  const end = Date.now() + 240 * 1000;
  let settled = claimed;
  while (settled === claimed && Date.now() < end && !run.errors.length) {
    await drag(run, shape, shape.stick, -25, 30, 10);
    await tap(run, shape, shape.attack);
    await run.page.waitForTimeout(1000);
    settled = await keptCoins(run.page);
  }
  check(settled > claimed, `${shape.name}: the round reaches its result and pays (${settled})`);
  await run.page.waitForTimeout(2000);
  await run.page.screenshot({ path: path.join(shots, `${shape.name}-result.png`) });
  const before = await keptCoins(run.page);
  run.lines.length = 0;
  await run.page.reload();
  await waitForLine(run, /^ringblade: window open/, 30);
  await run.page.waitForTimeout(1500);
  const after = await keptCoins(run.page);
  check(before !== null && before === after && before >= claimed,
        `${shape.name}: the coins are kept across a reload (${before} then ${after})`);
  check(run.errors.length === 0, `${shape.name}: no page errors ${run.errors.join('; ')}`);
  await run.context.close();
}

// Report lines of one autoplayed run, up to its summary.
async function autoplayReport(query) {
  const run = await open(shapes[1], query);
  const summary = await waitForLine(run, /^\{"summary":/, 240);
  const report = run.lines.filter((l) => l.startsWith('{'));
  await run.context.close();
  return summary ? report : null;
}

try {
  for (const shape of shapes) await playAsAPlayer(shape);
  const query = '?autoplay&rounds=1&seed=1&report=json';
  const first = await autoplayReport(query);
  const second = await autoplayReport(query);
  check(first !== null && first.length >= 2, `autoplay finishes its round (${first && first.length} lines)`);
  check(first !== null && JSON.stringify(first) === JSON.stringify(second),
        'two autoplay runs of one seed report the same lines');
} finally {
  await browser.close();
  server.close();
}
console.log(`browser: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
