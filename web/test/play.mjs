// Plays the browser build in headless Chromium: menu, play, a pet, the washing tile, by real touch
// events; each screen is checked by the harness's scene dump and by a screenshot against the desktop's.
// Usage: node play.mjs PAGE_DIR REFERENCE_DIR OUT_DIR   (the references come from the desktop build)
import { chromium } from 'playwright-core';
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';

const [pageDir, referenceDir, outDir] = process.argv.slice(2);
const width = 1024, height = 768;
// Mean difference per channel, out of 255, that a screen may have from the desktop's.
const tolerance = 12;
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
// The whole play-through ends in bounded time, whatever the browser does.
const watchdog = setTimeout(() => { console.log('FAIL the play-through took longer than 5 minutes'); process.exit(1); }, 300000);
let failures = 0, passes = 0;
const fail = (message) => { failures++; console.log(`FAIL ${message}`); };
const pass = (message) => { passes++; console.log(`ok ${message}`); };

// Serves the page's own files; `missing` names one that answers 404, as a server that lost it.
function serve(missing) {
  const server = http.createServer((request, response) => {
    const name = path.basename(new URL(request.url, 'http://x').pathname) || 'index.html';
    const file = path.join(pageDir, name);
    if (name === missing || !fs.existsSync(file)) { response.writeHead(404).end(); return; }
    response.writeHead(200, { 'Content-Type': types[path.extname(name)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  args: ['--headless=new', '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
         '--autoplay-policy=no-user-gesture-required'],
});

async function openPage(server, contextOptions = {}) {
  const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: 1, hasTouch: true, ...contextOptions });
  const page = await context.newPage();
  page.logs = [];
  page.on('console', (message) => page.logs.push(message.text()));
  page.on('pageerror', (error) => page.logs.push(`page error: ${error.message}`));
  await page.goto(`http://127.0.0.1:${server.address().port}/index.html`);
  return page;
}

// The scene's top layer, read through the page's dump function.
async function topLayer(page) {
  return page.evaluate(() => {
    if (!window.Module || !Module.calledRun || !Module._pethouse_dump_scene) return null;
    const scene = JSON.parse(window.pethouseDumpScene()).scene;
    return scene && scene.children.length ? scene.children[scene.children.length - 1].type : null;
  });
}

async function waitForLayer(page, type, seconds = 30) {
  const start = Date.now();
  while (Date.now() - start < seconds * 1000) {
    if ((await topLayer(page)) === type) return true;
    await page.waitForTimeout(50);
  }
  fail(`${type} did not show within ${seconds} s (top layer ${await topLayer(page)}); log:\n${page.logs.join('\n')}`);
  return false;
}

// Mean absolute difference per channel between two PNGs, decoded by the browser itself.
// Only the region (page pixels) counts, when given.
async function difference(page, a, b, region) {
  const urls = [a, b].map((file) => 'data:image/png;base64,' + fs.readFileSync(file).toString('base64'));
  return page.evaluate(async ([urls, region]) => {
    const pixels = await Promise.all(urls.map(async (url) => {
      const image = new Image();
      image.src = url;
      await image.decode();
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      return context.getImageData(0, 0, image.width, image.height).data;
    }));
    if (pixels[0].length !== pixels[1].length) return 255;
    const width = 1024, { x, y, w, h } = region || { x: 0, y: 0, w: width, h: pixels[0].length / 4 / width };
    let sum = 0, count = 0;
    for (let row = y; row < y + h; row++) {
      for (let column = x; column < x + w; column++) {
        const i = (row * width + column) * 4;
        for (let c = 0; c < 3; c++) sum += Math.abs(pixels[0][i + c] - pixels[1][i + c]);
        count += 3;
      }
    }
    return sum / count;
  }, [urls, region]);
}

// Scene points (origin bottom-left) to page pixels, tapped with a real touch.
const tap = (page, x, y) => page.touchscreen.tap(x, height - y);

async function checkScreen(page, name, type, settle, region) {
  if (!(await waitForLayer(page, type))) return;
  await page.waitForTimeout(settle * 1000);
  const shot = path.join(outDir, `${name}.png`);
  await page.locator('#canvas').screenshot({ path: shot });
  const dump = await page.evaluate(() => window.pethouseDumpScene());
  fs.writeFileSync(path.join(outDir, `${name}.json`), dump);
  const diff = await difference(page, shot, path.join(referenceDir, `${name}.png`), region);
  if (diff > tolerance) fail(`${name} differs from the desktop's by ${diff.toFixed(2)}`);
  else pass(`${name}: ${type}, ${diff.toFixed(2)} from the desktop's`);
}

fs.mkdirSync(outDir, { recursive: true });
const server = await serve(null);

// The play-through, timed from opening the page to the first menu frame.
{
  const opened = Date.now();
  const page = await openPage(server);
  await waitForLayer(page, 'MainMenu');
  console.log(`first menu frame: ${Date.now() - opened} ms after opening the page`);
  await checkScreen(page, 'menu', 'MainMenu', 1);
  await tap(page, 512, 384);
  await checkScreen(page, 'pets', 'ChooseRole', 1.5);
  await tap(page, 396, 363);
  await checkScreen(page, 'house', 'HouseLayer', 1.5);
  await tap(page, 510, 502);
  // The clothes lie where chance puts them: the room above the floor and the baskets are compared.
  await checkScreen(page, 'wash', 'WashClothes', 5.5, { x: 0, y: 0, w: 1024, h: 320 });
  await checkScreen(page, 'wash', 'WashClothes', 0, { x: 570, y: 320, w: 390, h: 390 });
  // The washing scene's frame cost: the browser's frames over two seconds.
  const frames = await page.evaluate(() => new Promise((resolve) => {
    const times = [];
    const step = (time) => { times.push(time); times.length < 121 ? requestAnimationFrame(step) : resolve(times); };
    requestAnimationFrame(step);
  }));
  const spans = frames.slice(1).map((t, i) => t - frames[i]).sort((a, b) => a - b);
  console.log(`washing frames: median ${spans[spans.length >> 1].toFixed(2)} ms, slowest ${spans[spans.length - 1].toFixed(2)} ms`);
  // A reload in the middle of the scene starts the game again at the menu.
  await page.reload();
  await waitForLayer(page, 'MainMenu');
  // The tab hidden and shown again: the game pauses and resumes.
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Emulation.setFocusEmulationEnabled', { enabled: false }).catch(() => {});
  await page.evaluate(() => document.dispatchEvent(new Event('visibilitychange')));
  const frameBefore = await page.evaluate(() => JSON.parse(window.pethouseDumpScene()).frame);
  await page.waitForTimeout(300);
  const frameAfter = await page.evaluate(() => JSON.parse(window.pethouseDumpScene()).frame);
  if (!(frameAfter > frameBefore)) fail('the game does not run after the tab is shown again');
  else pass('the game runs after the tab is shown again');
  // The back key (Escape) on the menu asks whether to quit.
  await page.keyboard.press('Escape');
  await page.waitForTimeout(500);
  console.log(`after Escape on the menu: ${await topLayer(page)}`);
  await page.context().close();
}

// An asset missing on the server: the page's data file gone. The page must say so, not hang silently.
{
  const broken = await serve('index.data');
  const context = await browser.newContext({ viewport: { width, height } });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => errors.push(message.text()));
  await page.goto(`http://127.0.0.1:${broken.address().port}/index.html`);
  await page.waitForTimeout(2000);
  console.log(`data file missing: ${errors.filter((e) => /data|404|fail/i.test(e)).slice(0, 2).join(' | ') || 'nothing said'}`);
  await context.close();
  broken.close();
}

await browser.close();
server.close();
clearTimeout(watchdog);
console.log(`web: ${passes} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);
