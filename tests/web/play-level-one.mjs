// Plays level 1 of the web build in headless Chromium in a phone's view, as a player would:
// touches on the start button, the tutorial's pages, a beam dragged between the two build
// points and Go; then reads the verdict, reloads and finds the level counter advanced (the
// store kept in IndexedDB), and checks a screenshot for the scene's colours.
//   node play-level-one.mjs URL OUT_FOLDER
// Prints the figures (first frame, frames per second) and exits 1 on the first failure.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const [url, outFolder] = process.argv.slice(2);
if (!url || !outFolder) {
  console.error('usage: node play-level-one.mjs URL OUT_FOLDER');
  process.exit(2);
}
fs.mkdirSync(outFolder, { recursive: true });
const chromium = process.env.SPANFALL_CHROMIUM || 'chromium';
const executablePath = chromium.includes('/') ? chromium :
  process.env.PATH.split(':').map(d => path.join(d, chromium)).find(p => fs.existsSync(p));
if (!executablePath) {
  console.error(`browser test: no ${chromium} on PATH (set SPANFALL_CHROMIUM)`);
  process.exit(1);
}

class Failure extends Error {}
function fail(message) {
  throw new Failure(message);
}
const sleep = ms => new Promise(r => setTimeout(r, ms));

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'spanfall-chromium-'));
const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
  '--disable-quic', '--autoplay-policy=no-user-gesture-required'];
// Chromium refuses to start as root without it; a user's run keeps the sandbox.
if (process.getuid?.() === 0)
  args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath, headless: true, userDataDir: profile, args });
const timer = setTimeout(() => {
  console.error('browser test: took longer than 900 s');
  browser.close().finally(() => process.exit(1));
}, 900000);
const log = fs.createWriteStream(path.join(outFolder, 'console.log'));
let problems = [];
let waiters = [];

try {
  const page = await browser.newPage();
  await page.emulate({
    viewport: { width: 393, height: 851, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
    userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel) AppleWebKit/537.36 (KHTML, like Gecko) Mobile Safari/537.36',
  });
  let lastState = null;
  page.on('console', message => {
    const text = message.text();
    log.write(`[${message.type()}] ${text}\n`);
    if (text.startsWith('spanfall-state '))
      lastState = JSON.parse(text.slice('spanfall-state '.length));
    if (/^\[error\]|stopped|could not load/.test(text) || message.type() === 'error' && !/favicon/.test(text))
      problems.push(text);
    waiters = waiters.filter(w => !(w.pattern.test(text) && (w.resolve(text), true)));
  });
  page.on('pageerror', error => problems.push('page error: ' + error.message));
  const waitFor = (pattern, ms) => new Promise((resolve, reject) => {
    waiters.push({ pattern, resolve });
    setTimeout(() => reject(new Error(`no console line ${pattern} within ${ms / 1000} s`)), ms);
  });

  async function report(buttons = []) {
    lastState = null;
    await page.evaluate(names => Module.ccall('spanfall_report', null, ['string'], [names]), buttons.join(','));
    if (!lastState)
      fail('the game gave no state');
    return lastState;
  }
  // From the game's pixels (bottom left) to the page's (top left).
  async function toPage(state, at) {
    const box = await page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height };
    });
    const screen = state.probe.screen;
    return { x: box.left + at.x * box.width / screen.width, y: box.top + (screen.height - at.y) * box.height / screen.height };
  }
  async function tapButton(name) {
    const state = await report([name]);
    const button = state.probe.buttons[name];
    if (!button || !button.interactable)
      fail(`no button ${name} to press (status ${state.status}, screens ${JSON.stringify(state.screens)})`);
    const at = await toPage(state, button);
    await page.touchscreen.tap(at.x, at.y);
    await sleep(700);
  }
  async function untilStatus(wanted, seconds) {
    for (let t = 0; t < seconds * 4; ++t) {
      const state = await report();
      if (wanted.includes(state.status))
        return state;
      await sleep(250);
    }
    fail(`the status did not become ${wanted.join(' or ')} within ${seconds} s`);
  }
  async function load() {
    const firstFrame = waitFor(/^spanfall: first frame/, 120000);
    await page.goto(url, { waitUntil: 'load' });
    const line = await firstFrame;
    await waitFor(/publisher kit: ready/, 30000);
    return Number(/(\d+) ms/.exec(line)[1]);
  }

  const t0 = Date.now();
  const firstFrameMs = await load();
  console.log(`browser test: first frame after ${((Date.now() - t0) / 1000).toFixed(0)} s`);
  const menu = await report();
  if (menu.levelNumber !== 1)
    fail(`a fresh browser starts at level ${menu.levelNumber}, not 1`);

  // Frames per second on the menu: the game's frame count over a few seconds of wall time.
  const before = await report(), started = Date.now();
  await sleep(3000);
  const after = await report();
  const fps = (after.frames - before.frames) / ((Date.now() - started) / 1000);
  console.log(`browser test: ${fps.toFixed(1)} frames/s on the menu`);

  await tapButton('startGameBtn');
  for (let p = 0; p < 3; ++p)
    await tapButton(`tutorialPage${p}NextBtn`);
  const playing = await untilStatus(['PLAYING'], 60);
  if (playing.probe.points.length !== 2)
    fail(`level 1 shows ${playing.probe.points.length} build points, not 2`);
  const from = await toPage(playing, playing.probe.points[0]);
  const to = await toPage(playing, playing.probe.points[1]);
  await page.touchscreen.touchStart(from.x, from.y);
  for (let i = 1; i <= 20; ++i) {
    await page.touchscreen.touchMove(from.x + (to.x - from.x) * i / 20, from.y + (to.y - from.y) * i / 20);
    await sleep(30);
  }
  await page.touchscreen.touchEnd();
  await sleep(800);
  const drawn = await report();
  if (!drawn.beams || drawn.beams.length !== 1)
    fail(`the drag laid ${drawn.beams ? drawn.beams.length : 0} beams, not 1`);
  // The scene with the beam laid, before the complete panel covers it.
  await page.screenshot({ path: path.join(outFolder, 'level-one.png') });
  await tapButton('playBtn');
  // Software rendering on a busy machine can run the game well below real time.
  const verdict = await untilStatus(['COMPLETE', 'GAMEOVER'], 180);
  if (verdict.status !== 'COMPLETE')
    fail(`level 1 was lost (${verdict.status})`);
  console.log(`browser test: level 1 ${verdict.status} after ${((Date.now() - t0) / 1000).toFixed(0)} s`);
  await page.screenshot({ path: path.join(outFolder, 'level-one-complete.png') });
  // On from the complete panel (its "no thanks" comes after a moment): the next level.
  for (let t = 0; t < 480; ++t) {
    const state = await report(['noTnxBtn']);
    if (state.probe.buttons.noTnxBtn && state.probe.buttons.noTnxBtn.interactable)
      break;
    await sleep(250);
  }
  await tapButton('noTnxBtn');
  const next = await report();
  if (next.levelNumber !== 2)
    fail(`the level after the win is ${next.levelNumber}, not 2`);

  // The scene's colours: sky, water and grass, each over a good part of the picture.
  const shot = fs.readFileSync(path.join(outFolder, 'level-one.png')).toString('base64');
  const colours = await page.evaluate(async data => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const c = document.createElement('canvas');
    c.width = image.width;
    c.height = image.height;
    const g = c.getContext('2d');
    g.drawImage(image, 0, 0);
    const px = g.getImageData(0, 0, c.width, c.height).data;
    const count = { sky: 0, water: 0, grass: 0 };
    for (let i = 0; i < px.length; i += 4 * 7) {
      const [r, gr, b] = [px[i], px[i + 1], px[i + 2]];
      if (b > 200 && gr > 160 && r > 100 && r < 190) count.sky++;
      else if (b > 120 && b > r + 60 && b > gr + 20) count.water++;
      else if (gr > 90 && gr > r + 30 && gr > b + 30) count.grass++;
    }
    const total = px.length / (4 * 7);
    return { sky: count.sky / total, water: count.water / total, grass: count.grass / total };
  }, shot);
  for (const [name, share] of Object.entries(colours))
    if (share < 0.03)
      fail(`the screenshot has too little ${name} (${(share * 100).toFixed(1)} %)`);

  // A new page load on the same browser profile: the store came back from IndexedDB.
  await sleep(1000);
  await load();
  const reloaded = await report();
  if (reloaded.levelNumber !== 2)
    fail(`after the win and a reload the level counter shows ${reloaded.levelNumber}, not 2`);
  if (problems.length)
    fail('the page reported problems:\n  ' + problems.join('\n  '));

  console.log(`browser test: level 1 won by touch, level ${reloaded.levelNumber} after the reload; ` +
    `first frame ${firstFrameMs} ms, ${fps.toFixed(1)} frames/s on the menu (software WebGL); ` +
    `sky ${(colours.sky * 100).toFixed(0)} %, water ${(colours.water * 100).toFixed(0)} %, ` +
    `grass ${(colours.grass * 100).toFixed(0)} % of the screenshot`);
  fs.writeFileSync(path.join(outFolder, 'figures.json'), JSON.stringify({ firstFrameMs, fps, colours }, null, 2));
} catch (error) {
  console.error('browser test: ' + (error instanceof Failure ? error.message : error.stack));
  process.exitCode = 1;
} finally {
  clearTimeout(timer);
  await browser.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
