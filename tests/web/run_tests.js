// The page's tests in a real browser: Debian's chromium, headless, driven by puppeteer-core.
// GLIMRA_PAGE_DIR is the built page (scripts/web.sh build DIR), GLIMRA_NATIVE the native
// program whose pictures the page must draw exactly.
'use strict';
const assert = require('assert');
const {execFileSync, spawnSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const test = require('node:test');
const {serve, launch, openPage, readPng, differingPixels, canvasPixels} = require('./browser');

const root = path.resolve(__dirname, '../..');
const pageDir = path.resolve(process.env.GLIMRA_PAGE_DIR || path.join(root, 'build-web/page'));
const native = path.resolve(process.env.GLIMRA_NATIVE || path.join(root, 'build/glimra'));

let server;
test.before(async () => {
  server = await serve(pageDir);
});
test.after(async () => {
  await server.close();
});

function temporaryFolder() {
  return fs.mkdtempSync(path.join(os.tmpdir(), 'glimra-web-test-'));
}

// The native headless snapshot of a run, as RGBA.
function nativeSnapshot(at, extraArgs) {
  const work = temporaryFolder();
  try {
    // Setup closed by the run's end answers a code of its own; the picture is what counts.
    spawnSync(native, ['--display=headless', '--config-dir=' + path.join(work, 'config'),
                       '--record=' + path.join(work, 'shots'), '--at=' + at].concat(extraArgs));
    return readPng(fs.readFileSync(path.join(work, 'shots', at + '.png')));
  } finally {
    fs.rmSync(work, {recursive: true, force: true});
  }
}

async function waitForExit(page, timeout) {
  await page.waitForFunction(() => window.glimraRun && window.glimraRun.exitCode !== null,
                             {timeout: timeout || 30000});
  return page.evaluate(() => window.glimraRun.exitCode);
}

async function waitForFrames(page, count) {
  await page.waitForFunction((n) => window.glimraRun && window.glimraRun.page &&
                                        window.glimraRun.page.frames >= n, {timeout: 30000}, count);
}

test('the recording digests inside Chromium equal the native ones', () => {
  const script = path.join(root, 'scripts/recording_digests.sh');
  const expected = execFileSync(script, [native]).toString();
  const inChromium = execFileSync(script, [path.join(__dirname, 'glimra_in_chromium.js')],
                                  {env: Object.assign({}, process.env, {GLIMRA_PAGE_DIR: pageDir})}).toString();
  assert.ok(expected.split('\n').length > 40, 'the native runs printed their digests');
  assert.strictEqual(inChromium, expected);
});

// The page stops at T showing exactly the headless snapshot at T, at 1:1 from its top-left
// corner: on the canvas and in a screenshot of the page.
for (const c of [
  {colors: 256, at: 3000, cmd: '/s'},
  {colors: 256, at: 300, cmd: '/c'},  // setup's text and controls
  {colors: 16, at: 15000, cmd: '/s'},
  {colors: 65536, at: 40000, cmd: '/s'},
  {colors: 256, at: 3000, cmd: '/s', canvas: 'webgl'},  // on a WebGL 2 canvas
  {colors: 256, at: '3000,300', shows: 3000, cmd: '/s'},  // the times in any order: the last
]) {
  test('the canvas shows the native snapshot: ' + c.colors + ' colours, ' + c.cmd + ' at ' + c.at +
       (c.canvas ? ', ' + c.canvas : ''), async () => {
    const expected = nativeSnapshot(c.shows || c.at, ['--screen=640x480', '--colors=' + c.colors, c.cmd]);
    const browser = await launch(640, 480);
    const errors = [];
    try {
      const page = await openPage(browser, server.url + 'index.html?clock=virtual&screen=640x480&colors=' +
                                  c.colors + '&at=' + c.at + '&cmd=' + encodeURIComponent(c.cmd) +
                                  (c.canvas ? '&canvas=' + c.canvas : ''), errors);
      const code = await waitForExit(page);
      if (c.cmd === '/s') assert.strictEqual(code, 0);
      assert.strictEqual(differingPixels(await canvasPixels(page), expected), 0);
      const shot = readPng(await page.screenshot({type: 'png'}));
      assert.strictEqual(differingPixels(shot, expected), 0, 'the screenshot is the snapshot');
      assert.deepStrictEqual(errors, []);
    } finally {
      await browser.close();
    }
  });
}

// On the real clock the frames go through the backend's own passes: slots to RGBA for
// putImageData, or slots and palette to WebGL 2. Setup's picture stands still, so its
// frames equal the snapshot.
for (const canvas of ['2d', 'webgl']) {
  test('the real clock\'s frames of setup equal the native snapshot: ' + canvas, async () => {
    const expected = nativeSnapshot(300, ['--screen=640x480', '/c']);
    const browser = await launch(640, 480);
    const errors = [];
    try {
      const page = await openPage(browser, server.url + 'index.html?screen=640x480&cmd=/c&canvas=' +
                                  canvas, errors);
      await waitForFrames(page, 1);
      await page.waitForFunction((expected) => performance.now() > expected, {},
                                 (await page.evaluate(() => performance.now())) + 300);
      assert.strictEqual(differingPixels(await canvasPixels(page), expected), 0);
      assert.deepStrictEqual(errors, []);
    } finally {
      await browser.close();
    }
  });
}

test('a key ends the saver, the page offers to start it again, and a move of the mouse ends it', async () => {
  const browser = await launch(640, 480);
  const errors = [];
  try {
    const page = await openPage(browser, server.url + 'index.html', errors);
    await waitForFrames(page, 10);
    // The saver fills the window and animates its palette.
    const size = await page.evaluate(() => [document.getElementById('screen').width,
                                            document.getElementById('screen').height]);
    assert.deepStrictEqual(size, [640, 480]);
    assert.strictEqual(await page.evaluate(() => window.glimraRun.exitCode), null);
    await page.keyboard.press('KeyQ');
    assert.strictEqual(await waitForExit(page, 5000), 0);
    assert.ok(await page.$eval('#ended', (e) => e.classList.contains('shown')));
    await page.click('#again');
    await page.waitForFunction(() => window.glimraRun.exitCode === null &&
                                         window.glimraRun.page && window.glimraRun.page.frames > 2);
    await page.mouse.move(100, 100);
    await page.mouse.move(300, 300, {steps: 5});
    assert.strictEqual(await waitForExit(page, 5000), 0);
    assert.deepStrictEqual(errors, []);
  } finally {
    await browser.close();
  }
});

// The canvas starts at 640 x 480; the screen's own size, as the worker drew it, places the
// mouse. Setup's OK button stays at its place on a larger screen.
test('a click on a screen larger than the page\'s first canvas lands where it is', async () => {
  const browser = await launch(800, 600);
  const errors = [];
  try {
    const page = await openPage(browser, server.url + 'index.html?cmd=/c&screen=800x600', errors);
    await waitForFrames(page, 1);
    await page.mouse.click(442, 81);  // OK
    assert.strictEqual(await waitForExit(page, 5000), 1);  // IDOK
    assert.deepStrictEqual(errors, []);
  } finally {
    await browser.close();
  }
});

// A hidden page draws for no one: the page tells the program, which then wakes about once
// a second. A tab brought to the front hides the saver's.
test('a hidden page wakes about once a second and takes up its pace when shown again', async () => {
  const browser = await launch(640, 480);
  const errors = [];
  try {
    const page = await openPage(browser, server.url + 'index.html', errors);
    await waitForFrames(page, 10);
    const other = await browser.newPage();
    await other.bringToFront();
    await page.waitForFunction(() => document.visibilityState === 'hidden');
    // The wake under way when the page hid may still draw.
    await new Promise((resolve) => setTimeout(resolve, 1000));
    const hiddenAt = await page.evaluate(() => window.glimraRun.page.frames);
    await new Promise((resolve) => setTimeout(resolve, 3000));
    const hiddenFrames = await page.evaluate(() => window.glimraRun.page.frames) - hiddenAt;
    assert.ok(hiddenFrames <= 4, hiddenFrames + ' frames in 3 s while hidden');
    await page.bringToFront();
    await waitForFrames(page, hiddenAt + hiddenFrames + 10);
    assert.strictEqual(await page.evaluate(() => window.glimraRun.exitCode), null);
    assert.deepStrictEqual(errors, []);
  } finally {
    await browser.close();
  }
});

// The settings file as the page's config folder holds it.
async function keptSettings(page) {
  return (await page.evaluate(() => window.glimraRun.readFile('/config/control.ini'))) || '';
}

test('setup by mouse and keyboard saves a setting, a selection and a password that a reload keeps', async () => {
  const browser = await launch(640, 480);
  const errors = [];
  try {
    const url = server.url + 'index.html?cmd=/c&screen=640x480';
    let page = await openPage(browser, url, errors);
    await waitForFrames(page, 1);
    await page.mouse.click(348, 119);  // the Fade effect
    await page.mouse.click(180, 242);  // the selections' edit box
    await page.keyboard.type('Calm one');
    await page.mouse.click(126, 270);  // Save Selection
    // A password, by keyboard: Password Protected, Set Password, the new one twice.
    for (const key of ['KeyP', 'KeyS']) {
      await page.keyboard.down('Alt');
      await page.keyboard.press(key);
      await page.keyboard.up('Alt');
    }
    await page.keyboard.type('abc');
    await page.keyboard.press('Tab');
    await page.keyboard.type('abc');
    await page.keyboard.press('Enter');
    await page.mouse.click(442, 81);  // OK
    assert.strictEqual(await waitForExit(page, 5000), 1);  // IDOK
    await page.waitForFunction(() => window.glimraRun.page.syncing === 0 &&
                                         window.glimraRun.page.synced > 0);
    const saved = await keptSettings(page);
    assert.match(saved, /^Effect=1$/m);
    assert.match(saved, /Calm one/);
    assert.match(saved, /^PWProtected=1$/m);
    assert.match(saved, /^Password=.+$/m);

    await page.reload();
    await waitForFrames(page, 1);
    assert.strictEqual(await keptSettings(page), saved);
    assert.deepStrictEqual(errors, []);
  } finally {
    await browser.close();
  }
});

test('an edit box copies to the page\'s clipboard and pastes from it', async () => {
  const browser = await launch(640, 480);
  const errors = [];
  try {
    const page = await openPage(browser, server.url + 'index.html?cmd=/c&screen=640x480', errors);
    await waitForFrames(page, 1);
    await page.mouse.click(180, 242);  // the selections' edit box
    await page.keyboard.type('Copied');
    await page.keyboard.down('Shift');
    await page.keyboard.press('Home');
    await page.keyboard.up('Shift');
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyC');
    await page.keyboard.up('Control');
    await page.waitForFunction(() => window.glimraRun.page.clipboard === 'Copied', {timeout: 5000});
    await page.keyboard.press('End');
    // What another program put on the clipboard arrives with the paste event of Ctrl+V.
    await page.evaluate(() => navigator.clipboard.writeText(' and pasted'));
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyV');
    await page.keyboard.up('Control');
    await page.mouse.click(126, 270);  // Save Selection
    await page.mouse.click(442, 81);  // OK
    assert.strictEqual(await waitForExit(page, 5000), 1);
    assert.match(await keptSettings(page), /Copied and pasted/);
    assert.deepStrictEqual(errors, []);
  } finally {
    await browser.close();
  }
});

// A query the program cannot take says so on the page, in the program's own words.
for (const c of [
  {query: 'colors=7', says: /--colors/},
  {query: 'clock=virtual', says: /clock=virtual needs at=T/},
  {query: 'screen=0x10', says: /--screen/},
]) {
  test('a bad query gets a clear message: ' + c.query, async () => {
    const browser = await launch(640, 480);
    try {
      const page = await browser.newPage();
      await page.goto(server.url + 'index.html?' + c.query);
      await page.waitForFunction(() => document.getElementById('ended').classList.contains('shown'),
                                 {timeout: 10000});
      assert.match(await page.$eval('#message', (e) => e.textContent), c.says);
    } finally {
      await browser.close();
    }
  });
}
