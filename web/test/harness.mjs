// What the browser checks share: the page's own web server, headless Chromium, the scene dump, touches
// and the tally of checks.
import { chromium } from 'playwright-core';
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';

export const width = 1024, height = 768;
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
const chromiumFlags = ['--headless=new', '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];

let failures = 0, passes = 0;
export const fail = (message) => { failures++; console.log(`FAIL ${message}`); };
export const pass = (message) => { passes++; console.log(`ok ${message}`); };
export const check = (ok, message, detail = '') => (ok ? pass(message) : fail(`${message}${detail ? `: ${detail}` : ''}`));
export const tally = () => ({ passes, failures });

// Serves the page's folder on 127.0.0.1; `missing` names a file that answers 404, as a server that lost it.
export function serve(pageDir, missing = null) {
  const server = http.createServer((request, response) => {
    const name = path.basename(new URL(request.url, 'http://x').pathname) || 'index.html';
    const file = path.join(pageDir, name);
    if (name === missing || !fs.existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(name)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// Chromium as the tests run it; `autoplay` lets audio start before any touch.
export function launch(autoplay = true) {
  return chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: autoplay ? [...chromiumFlags, '--autoplay-policy=no-user-gesture-required'] : chromiumFlags,
    timeout: 60000,
  });
}

// A page of its own context (its own storage), its console kept in page.logs; `before` runs in the page
// before any of its scripts, given `beforeArgument`; `network` throttles its connection (DevTools' terms).
export async function openPage(browser, server, { query = '', before = null, beforeArgument, context = {}, network = null } = {}) {
  const browserContext = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: 1, hasTouch: true, ...context });
  const page = await browserContext.newPage();
  if (network) {
    page.devtools = await browserContext.newCDPSession(page);
    await page.devtools.send('Network.emulateNetworkConditions', { offline: false, latency: 0, uploadThroughput: -1, ...network });
  }
  page.setDefaultTimeout(30000);
  page.logs = [];
  page.on('console', (message) => page.logs.push(message.text()));
  page.on('pageerror', (error) => page.logs.push(`page error: ${error.message}`));
  if (before) await page.addInitScript(before, beforeArgument);
  await page.goto(`http://127.0.0.1:${server.address().port}/index.html${query}`);
  return page;
}

// A value the page computes, asked through DevTools without the user gesture that page.evaluate lends the
// page (which would let its audio start untouched).
export async function pageValue(page, expression) {
  page.devtools ??= await page.context().newCDPSession(page);
  const { result, exceptionDetails } = await page.devtools.send('Runtime.evaluate', { expression, returnByValue: true });
  if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
  return result.value;
}

// The running scene as the harness dumps it, or null before the game runs.
export async function dump(page) {
  const text = await pageValue(page, 'window.Module && Module.calledRun && Module._pethouse_dump_scene ? pethouseDumpScene() : null');
  return text && JSON.parse(text);
}

export async function topLayer(page) {
  const scene = (await dump(page))?.scene;
  return scene && scene.children.length ? scene.children[scene.children.length - 1].type : null;
}

// Polls the page until `test` holds, for at most `seconds`; false, and the page's log printed, if it never does.
export async function waitFor(page, what, test, seconds = 30) {
  const start = Date.now();
  while (Date.now() - start < seconds * 1000) {
    if (await test()) return true;
    await page.waitForTimeout(50);
  }
  fail(`${what} within ${seconds} s; the page's log:\n  ${page.logs.slice(-40).join('\n  ')}`);
  return false;
}

// Lets the game's own clock run on by `seconds`, however slowly the machine draws its frames.
export async function play(page, seconds) {
  const start = (await dump(page)).time;
  return waitFor(page, `${seconds} s of the game's time pass`, async () => (await dump(page)).time >= start + seconds,
    seconds * 4 + 10);
}

export const waitForLayer = (page, type, seconds = 30) =>
  waitFor(page, `${type} shows`, async () => (await topLayer(page)) === type, seconds);

// The first node of the scene whose fields all match.
export function findNode(node, fields) {
  if (!node) return null;
  if (Object.entries(fields).every(([key, value]) => node[key] === value)) return node;
  for (const child of node.children || []) {
    const found = findNode(child, fields);
    if (found) return found;
  }
  return null;
}

// Scene points of the 1024 x 768 screen (origin bottom-left) to page pixels.
const pagePoint = ([x, y]) => ({ x, y: height - y });
export const tap = (page, x, y) => page.touchscreen.tap(x, height - y);

// One finger put down, moved through the points a frame apart, and lifted, as real touch events.
export async function stroke(page, points) {
  const cdp = await page.context().newCDPSession(page);
  const touch = (type, point) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: point ? [pagePoint(point)] : [] });
  await touch('touchStart', points[0]);
  for (const point of points.slice(1)) {
    await page.waitForTimeout(20);
    await touch('touchMove', point);
  }
  await touch('touchEnd', null);
  await cdp.detach();
}

// The file of the page's virtual file system as text, or null when it is not there.
export const readFile = (page, name) =>
  page.evaluate((name) => { try { return FS.readFile(name, { encoding: 'utf8' }); } catch (error) { return null; } }, name);

// Mean absolute difference per channel between two PNGs (or one and black, when b is null), decoded by the
// browser itself; only the region (page pixels) counts, when given.
export async function difference(page, a, b, region) {
  const urls = [a, b ?? a].map((file) => 'data:image/png;base64,' + fs.readFileSync(file).toString('base64'));
  return page.evaluate(async ([urls, region, black]) => {
    const images = await Promise.all(urls.map(async (url) => {
      const image = new Image();
      image.src = url;
      await image.decode();
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      return context.getImageData(0, 0, image.width, image.height);
    }));
    if (black) images[1].data.fill(0);
    if (images[0].width !== images[1].width || images[0].height !== images[1].height) return 255;
    const { width } = images[0];
    const { x, y, w, h } = region || { x: 0, y: 0, w: width, h: images[0].height };
    let sum = 0, count = 0;
    for (let row = y; row < y + h; row++) {
      for (let column = x; column < x + w; column++) {
        const i = (row * width + column) * 4;
        for (let c = 0; c < 3; c++) sum += Math.abs(images[0].data[i + c] - images[1].data[i + c]);
        count += 3;
      }
    }
    return sum / count;
  }, [urls, region, b === null]);
}
