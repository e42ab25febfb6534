// Plays the browser build in headless Chromium with real touch events: menu, play, a pet and the washing
// tile, each screen checked by the harness's scene dump and by a screenshot against the desktop's; then
// the garden's rake sound, the switches across a reload, storage refused, audio held until the first
// touch, the tab hidden and shown, the window resized, the game's time on a 30 Hz display, the splash on a
// slow connection and files lost by the server.
// Usage: node play.mjs PAGE_DIR REFERENCE_DIR OUT_DIR   (the references come from the desktop build)
import fs from 'node:fs';
import path from 'node:path';
import {
  check, difference, dump, fail, findNode, launch, openPage, pageValue, pass, play, readFile, serve, stroke, tally, tap,
  topLayer, waitFor, waitForLayer,
} from './harness.mjs';

const [pageDir, referenceDir, outDir] = process.argv.slice(2);
// Mean difference per channel, out of 255, that a screen may have from the desktop's.
const tolerance = 12;
// The whole run ends in bounded time, whatever the browser does.
const watchdog = setTimeout(() => { console.log('FAIL the browser checks took longer than 8 minutes'); process.exit(1); }, 480000);

// One screenshot of the screen, compared with the desktop's in each region (page pixels; all of it when none).
async function checkScreen(page, name, type, settle, regions = [null]) {
  if (!(await waitForLayer(page, type))) return;
  await play(page, settle);
  const shot = path.join(outDir, `${name}.png`);
  await page.screenshot({ path: shot });
  fs.writeFileSync(path.join(outDir, `${name}.json`), await page.evaluate(() => window.pethouseDumpScene()));
  for (const region of regions) {
    const diff = await difference(page, shot, path.join(referenceDir, `${name}.png`), region);
    const where = region ? ` at ${region.x},${region.y} ${region.w}x${region.h}` : '';
    check(diff <= tolerance, `${name}${where}: ${type}, ${diff.toFixed(2)} from the desktop's`);
  }
}

// The menu's sound button (both switches at once) and the picture it shows.
const soundButton = [380, 80];
const soundPicture = async (page) => findNode(findNode((await dump(page)).scene, { tag: 1112 }), { type: 'Sprite', visible: true })?.picture;

// What the browser's storage holds of the settings file, read apart from the game.
const storedSettings = (page) => page.evaluate(() => new Promise((resolve) => {
  const request = indexedDB.open('/data');
  request.onerror = () => resolve(null);
  request.onsuccess = () => {
    const db = request.result;
    if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); resolve(null); return; }
    const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get('/data/settings.txt');
    get.onsuccess = () => { db.close(); resolve(get.result ? new TextDecoder().decode(get.result.contents) : null); };
    get.onerror = () => { db.close(); resolve(null); };
  };
}));

// The game's own time and frame count.
const clock = async (page) => { const { time, frame } = await dump(page); return { time, frame }; };

// Each game frame's time on the page's main thread, and the time between frames, over `count` frames.
const frameCosts = (page, count) => page.evaluate((count) => new Promise((resolve) => {
  const costs = [], times = [], original = window.requestAnimationFrame;
  window.requestAnimationFrame = (callback) => original((time) => {
    const start = performance.now();
    callback(time);
    costs.push(performance.now() - start);
    times.push(time);
    if (costs.length === count) {
      window.requestAnimationFrame = original;
      resolve({ costs, spans: times.slice(1).map((t, i) => t - times[i]) });
    }
  });
}), count);

// The value below which the share of the values lies.
const quantile = (values, share) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(values.length * share))].toFixed(2);

async function playThrough(browser, server) {
  const opened = Date.now();
  const page = await openPage(browser, server);
  if (!(await waitForLayer(page, 'MainMenu'))) return page;
  console.log(`first menu frame: ${Date.now() - opened} ms after opening the page`);
  await followsRealTime(page, 'the browser\'s own refresh', 60);
  await checkScreen(page, 'menu', 'MainMenu', 1);
  await tap(page, 512, 384);
  await checkScreen(page, 'pets', 'ChooseRole', 1.5);
  await tap(page, 396, 363);
  await checkScreen(page, 'house', 'HouseLayer', 1.5);
  await tap(page, 510, 502);
  // The clothes lie where chance puts them: the room above the floor and the baskets are compared.
  await checkScreen(page, 'wash', 'WashClothes', 5.5, [{ x: 0, y: 0, w: 1024, h: 320 }, { x: 570, y: 320, w: 390, h: 390 }]);
  const { costs, spans } = await frameCosts(page, 240);
  console.log(`washing frame cost on the page's thread: median ${quantile(costs, 0.5)} ms, 95th percentile ` +
    `${quantile(costs, 0.95)} ms, slowest ${quantile(costs, 1)} ms; frames ${quantile(spans, 0.5)} ms apart (median), ` +
    `${quantile(spans, 1)} ms at most`);
  // The browser's back button is the game's back key: the washing scene asks whether to start over.
  await page.goBack();
  (await waitFor(page, 'the browser\'s back asks whether to start over',
    async () => JSON.stringify((await dump(page)).scene).includes('"type":"MyDialog"'), 5)) &&
    pass('the browser\'s back asks whether to start over');
  // A reload in the middle of a scene starts the game again at the menu.
  await page.reload();
  (await waitForLayer(page, 'MainMenu')) && pass('a reload starts again at the menu');
  return page;
}

// Over a few seconds of real time, the game's time moves on alike and the page shows at most `hertz`
// frames a second.
async function followsRealTime(page, display, hertz) {
  const startTime = Date.now(), start = await clock(page);
  await page.waitForTimeout(3000);
  const end = await clock(page), seconds = (Date.now() - startTime) / 1000;
  const rate = (end.time - start.time) / seconds, shown = (end.frame - start.frame) / seconds;
  check(rate > 0.9 && rate < 1.1 && shown < hertz * 1.1, `${display}: the game's time follows real time`,
    `${rate.toFixed(2)} s a second, ${shown.toFixed(1)} frames a second`);
  console.log(`${display}: ${rate.toFixed(3)} s of the game's time and ${shown.toFixed(1)} frames a second`);
}

// A display that refreshes 30 times a second: the page's animation callbacks at its refreshes.
async function thirtyHertz(browser, server) {
  const page = await openPage(browser, server, {
    beforeArgument: 1000 / 30,
    before: (period) => {
      // Each refresh calls back once, though a timer may fire a little early.
      let refresh = 0;
      window.requestAnimationFrame = (callback) => {
        refresh = Math.max(refresh + 1, Math.ceil(performance.now() / period));
        return setTimeout(() => callback(refresh * period), refresh * period - performance.now());
      };
      window.cancelAnimationFrame = (id) => clearTimeout(id);
    },
  });
  if (await waitForLayer(page, 'MainMenu')) await followsRealTime(page, 'a 30 Hz display', 30);
  await page.context().close();
}

// On a slow connection the splash shows before the assets it does not need have all arrived, and hands
// over to the menu once they are in.
async function slowConnection(browser, server) {
  const megabits = 20, opened = Date.now();
  const page = await openPage(browser, server, { network: { latency: 40, downloadThroughput: megabits * 1e6 / 8 } });
  let first = null;
  await waitFor(page, `the first frame on a ${megabits} Mbit/s connection`, async () => {
    const shown = await pageValue(page, 'window.Module?.calledRun ? [JSON.parse(pethouseDumpScene()).frame, !!Module.assetsArrived] : null');
    if (shown && shown[0] > 0) first = { ms: Date.now() - opened, arrived: shown[1] };
    return first !== null;
  }, 60);
  if (first && (await waitForLayer(page, 'MainMenu', 60))) {
    const menu = Date.now() - opened;
    check(!first.arrived, 'a slow connection shows the splash before all the assets are in');
    console.log(`on a ${megabits} Mbit/s connection: first frame ${first.ms} ms, menu ${menu} ms after opening the page`);
  }
  await page.context().close();
}

// The tab hidden and shown again, as the browser tells the page: the game's time stands, and runs again
// once shown.
async function hideAndShow(page) {
  const setHidden = (hidden) => page.evaluate((hidden) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  await page.waitForTimeout(200);
  const hidden = await clock(page);
  await page.waitForTimeout(500);
  const stillHidden = await clock(page);
  check(stillHidden.time === hidden.time, 'the hidden tab pauses the game', `time ${hidden.time} -> ${stillHidden.time}`);
  await setHidden(false);
  await page.waitForTimeout(500);
  const shown = await clock(page);
  check(shown.time > stillHidden.time, 'the tab shown again resumes the game', `time ${stillHidden.time} -> ${shown.time}`);
}

// The window made wider: the game keeps its shape between black bars, and a touch lands where it is drawn.
async function resize(page) {
  await page.setViewportSize({ width: 1280, height: 720 });
  await page.waitForTimeout(500);
  const shot = path.join(outDir, 'menu-wide.png');
  await page.screenshot({ path: shot });
  const box = await page.evaluate(() => { const r = document.getElementById('canvas').getBoundingClientRect(); return [r.x, r.y, r.width, r.height]; });
  check(box.every((value, i) => Math.abs(value - [160, 0, 960, 720][i]) < 1), 'the wider window letterboxes the game', `canvas at ${box}`);
  const drawn = await page.evaluate(() => [canvas.width, canvas.height]);
  check(drawn[0] === 960 && drawn[1] === 720, 'the game draws at the size it is shown', `${drawn}`);
  const bars = await difference(page, shot, null, { x: 0, y: 0, w: 160, h: 720 });
  check(bars < 1, 'the bars beside the game are black', `${bars.toFixed(2)} from black`);
  // The play button, scaled by 720 / 768 into the box.
  await page.touchscreen.tap(160 + 512 * 0.9375, 720 - 384 * 0.9375);
  (await waitForLayer(page, 'ChooseRole', 5)) && pass('a touch in the letterboxed game reaches its play button');
}

async function settingsSurviveReload(browser, server) {
  const page = await openPage(browser, server);
  if (!(await waitForLayer(page, 'MainMenu'))) return;
  await play(page, 1);
  const before = await soundPicture(page);
  await tap(page, ...soundButton);
  await waitFor(page, 'the switches off reach the browser\'s storage', async () => /isSoundOpen=false/.test(await storedSettings(page) || ''), 5);
  const switched = await soundPicture(page);
  await page.reload();
  if (!(await waitForLayer(page, 'MainMenu'))) return;
  const after = await soundPicture(page);
  check(before !== switched && after === switched, 'the switches survive a reload', `${before}, tapped ${switched}, reloaded ${after}`);
  check(/isMusicOpen=false/.test(await readFile(page, '/data/settings.txt') || ''), 'the reloaded game reads its settings file');
  await page.context().close();
}

async function storageRefused(browser, server) {
  const page = await openPage(browser, server, {
    before: () => { IDBFactory.prototype.open = () => { throw new DOMException('storage refused', 'SecurityError'); }; },
  });
  if (!(await waitForLayer(page, 'MainMenu'))) return;
  await play(page, 1);
  const before = await soundPicture(page);
  await tap(page, ...soundButton);
  await waitFor(page, 'the sound button turns', async () => (await soundPicture(page)) !== before, 5);
  const after = await soundPicture(page);
  check(/defaults hold/.test(page.logs.join('\n')) && /_on/.test(before) && after !== before &&
    !page.logs.some((line) => /page error/.test(line)), 'storage refused: the defaults, the switch works for the page',
    `${before} -> ${after}; ${page.logs.filter((line) => /pethouse|error/.test(line)).join(' | ')}`);
  await page.context().close();
}

// Without the test's autoplay permission: the audio waits for the first touch, as browsers require.
async function audioAtFirstTouch(server) {
  const browser = await launch(false);
  const page = await openPage(browser, server);
  if (await waitForLayer(page, 'MainMenu')) {
    const state = () => pageValue(page, "Module.SDL2?.audioContext?.state ?? 'no audio'");
    const before = await state();
    await tap(page, 900, 400);
    await waitFor(page, 'the audio runs after the first touch', async () => (await state()) === 'running', 5);
    check(before === 'suspended' && (await state()) === 'running', 'the audio starts at the first touch', `${before} -> ${await state()}`);
  }
  await browser.close();
}

// The garden's rake, whose sound is AAC, decoded by the browser as the page loads.
async function rakeSound(browser, server) {
  const page = await openPage(browser, server, { query: '?sound-log=/tmp/sounds.txt' });
  if (!(await waitForLayer(page, 'MainMenu'))) return;
  const header = await page.evaluate(() => String.fromCharCode(...FS.readFile('/assets/sound/rake.m4a').slice(0, 4)));
  check(header === 'RIFF', 'the AAC sound is decoded by the browser into WAV', header);
  await play(page, 1);
  await tap(page, 512, 384);
  await waitForLayer(page, 'ChooseRole');
  await play(page, 1.5);
  await tap(page, 396, 363);
  await waitForLayer(page, 'HouseLayer');
  await play(page, 1.5);
  await tap(page, 313, 502);
  if (!(await waitForLayer(page, 'PlantingLayer'))) return;
  // The rake waits in the middle after its hint; four rows over each bed's mud.
  await play(page, 7);
  const rows = [];
  for (const [left, right] of [[88, 388], [400, 700], [712, 1012]]) {
    for (const y of [235, 265, 295, 325]) rows.push([left, y], [right, y]);
  }
  await stroke(page, [[512, 384], ...rows]);
  await waitFor(page, 'the rake sound plays', async () => / play sound\/rake\.m4a [1-9]/.test(await readFile(page, '/tmp/sounds.txt') || ''), 5) &&
    pass('the rake sound plays in the browser');
  check(!page.logs.some((line) => /cannot decode/.test(line)), 'no sound fails to decode',
    page.logs.filter((line) => /cannot decode/.test(line)).join(' | '));
  await page.context().close();
}

// The server lost a data file (the splash's or the rest's) or the rest's loader: the page says so. A
// picture missing from the data: the game logs it and goes on.
async function missingFiles(browser, pageServer) {
  for (const file of ['index.data', 'assets.data', 'assets.js']) {
    const broken = await serve(pageDir, file);
    const page = await openPage(browser, broken);
    await waitFor(page, `the page tells ${file} is missing`, () => page.evaluate(() => /could not load/.test(document.body.innerText)), 10) &&
      pass(`${file} missing: "${await page.evaluate(() => document.body.innerText.trim())}"`);
    await page.context().close();
    broken.close();
  }

  const lost = '/assets/ui/home_logo_1.png';
  const withoutPicture = await openPage(browser, pageServer, {
    beforeArgument: lost,
    before: (lost) => document.addEventListener('pethouse-assets-arrived', () => FS.unlink(lost)),
  });
  if (await waitForLayer(withoutPicture, 'MainMenu')) {
    await play(withoutPicture, 1);
    await tap(withoutPicture, 512, 384);
    (await waitForLayer(withoutPicture, 'ChooseRole', 10)) &&
      check(withoutPicture.logs.some((line) => line.includes('home_logo_1.png')), 'a picture missing: logged, and the game goes on');
  }
  await withoutPicture.context().close();
}

fs.mkdirSync(outDir, { recursive: true });
const server = await serve(pageDir);
const browser = await launch();
const page = await playThrough(browser, server);
await hideAndShow(page);
await resize(page);
await page.context().close();
await thirtyHertz(browser, server);
await slowConnection(browser, server);
await settingsSurviveReload(browser, server);
await storageRefused(browser, server);
await rakeSound(browser, server);
await missingFiles(browser, server);
await browser.close();
await audioAtFirstTouch(server);
server.close();
clearTimeout(watchdog);
const { passes, failures } = tally();
console.log(`web: ${passes} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);
