// What the page's tests and benchmark share: the page's folder served on 127.0.0.1,
// Debian's chromium driven by puppeteer-core (no browser of its own), and PNG files
// read into RGBA pixels.
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');

const Types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png',
};

// Serves `dir` on a free port of 127.0.0.1; resolves with {url, close}.
function serve(dir) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(dir, name === '/' ? 'index.html' : name);
    if (!file.startsWith(dir) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, {'Content-Type': Types[path.extname(file)] || 'application/octet-stream',
                             'Cache-Control': 'no-store'});
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({
    url: 'http://127.0.0.1:' + server.address().port + '/',
    close: () => new Promise((done) => server.close(done)),
  })));
}

const Chromium = process.env.GLIMRA_CHROMIUM || '/usr/bin/chromium';

// A browser with a profile of its own, so that IndexedDB starts empty.
async function launch(width, height) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'glimra-chromium-'));
  const args = ['--window-size=' + width + ',' + height, '--hide-scrollbars',
                '--force-device-scale-factor=1'];
  // GLIMRA_CHROMIUM_GPU=1: Chromium's own choice of drawing (software WebGL where there is
  // no GPU) instead of none.
  if (process.env.GLIMRA_CHROMIUM_GPU !== '1') args.push('--disable-gpu');
  // Chromium's sandbox refuses root, and the user namespaces it needs are often shut in CI
  // containers.
  if ((process.getuid && process.getuid() === 0) || process.env.CI === 'true') args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: Chromium, headless: true, userDataDir: profile, args: args,
    defaultViewport: {width: width, height: height},
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, {recursive: true, force: true});
  };
  return browser;
}

// A page whose errors fail the test that made it.
async function openPage(browser, url, errors) {
  const page = await browser.newPage();
  page.on('pageerror', (error) => errors.push(String(error)));
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  await page.goto(url);
  return page;
}

function paeth(a, b, c) {
  const p = a + b - c;
  const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// An 8-bit, non-interlaced PNG (grey, RGB, palette or RGBA, as libpng and chromium write
// them) as {width, height, rgba}.
function readPng(bytes) {
  if (bytes.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG');
  let at = 8, width = 0, height = 0, type = 0, palette = null;
  const data = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at);
    const kind = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (kind === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      type = body[9];
      if (body[8] !== 8 || body[12] !== 0) throw new Error('only 8-bit non-interlaced PNGs');
    } else if (kind === 'PLTE') {
      palette = body;
    } else if (kind === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const channels = {0: 1, 2: 3, 3: 1, 6: 4}[type];
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? rows[y * stride + x - channels] : 0;
      const b = y > 0 ? rows[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? rows[(y - 1) * stride + x - channels] : 0;
      const predictor = [0, a, b, (a + b) >> 1, paeth(a, b, c)][filter];
      rows[y * stride + x] = (line[x] + predictor) & 0xff;
    }
  }
  const rgba = Buffer.alloc(width * height * 4);
  for (let i = 0; i < width * height; ++i) {
    let r, g, b, alpha = 255;
    if (type === 3) {
      const slot = rows[i];
      r = palette[slot * 3]; g = palette[slot * 3 + 1]; b = palette[slot * 3 + 2];
    } else if (type === 0) {
      r = g = b = rows[i];
    } else {
      r = rows[i * channels]; g = rows[i * channels + 1]; b = rows[i * channels + 2];
      if (channels === 4) alpha = rows[i * channels + 3];
    }
    rgba[i * 4] = r; rgba[i * 4 + 1] = g; rgba[i * 4 + 2] = b; rgba[i * 4 + 3] = alpha;
  }
  return {width: width, height: height, rgba: rgba};
}

// How many pixels of two pictures of the same size differ.
function differingPixels(a, b) {
  if (a.width !== b.width || a.height !== b.height)
    throw new Error('sizes differ: ' + a.width + 'x' + a.height + ' and ' + b.width + 'x' + b.height);
  let count = 0;
  for (let i = 0; i < a.width * a.height; ++i) {
    const o = i * 4;
    if (a.rgba[o] !== b.rgba[o] || a.rgba[o + 1] !== b.rgba[o + 1] || a.rgba[o + 2] !== b.rgba[o + 2])
      ++count;
  }
  return count;
}

// The canvas's pixels, read in the page.
async function canvasPixels(page) {
  const picture = await page.evaluate(() => {
    // Read through a 2D canvas of its own: the screen's canvas may be a WebGL one.
    const canvas = document.getElementById('screen');
    const copy = document.createElement('canvas');
    copy.width = canvas.width;
    copy.height = canvas.height;
    const context = copy.getContext('2d');
    context.drawImage(canvas, 0, 0);
    const pixels = context.getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < pixels.length; i += 0x8000)
      text += String.fromCharCode.apply(null, pixels.subarray(i, i + 0x8000));
    return {width: canvas.width, height: canvas.height, rgba: btoa(text)};
  });
  return {width: picture.width, height: picture.height, rgba: Buffer.from(picture.rgba, 'base64')};
}

module.exports = {serve, launch, openPage, readPng, differingPixels, canvasPixels};
