// The page's figures at 1920x1080 in Chromium: the size of what it loads, the time from
// navigation to the first frame, a frame's cost (the palette pass and putImageData) and
// the main thread's busy share while the saver runs at Speed 30, with the worker's that
// runs the program beside it. bench/web_page.sh runs it.
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const {serve, launch} = require('./browser');

const pageDir = path.resolve(process.env.GLIMRA_PAGE_DIR || 'build-web/page');
const Width = 1920, Height = 1080;
const Runs = 5;
const BusySeconds = 10;
const TraceSeconds = 5;
// The busy share moves with what else the machine runs: the default canvas is measured
// fifteen times, each on a fresh page.
const BusyRuns = {'2d': 15, 'webgl': 1};

function megabytes(bytes) {
  return bytes < 1e5 ? (bytes / 1e3).toFixed(1) + ' kB' : (bytes / 1e6).toFixed(2) + ' MB';
}

function median(values) {
  const sorted = values.slice().sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function sizes() {
  for (const name of ['glimra.wasm', 'glimra.data', 'glimra.js', 'index.html', 'page_input.js',
                      'page_runs.js', 'page_worker.js']) {
    const bytes = fs.readFileSync(path.join(pageDir, name));
    const gzipped = zlib.gzipSync(bytes, {level: 9}).length;
    console.log(name.padEnd(14) + ' ' + megabytes(bytes.length).padStart(9) + ', gzipped ' +
                megabytes(gzipped).padStart(9) +
                (name === 'glimra.wasm' ? '   (goal: at most 2.50 MB, 1.00 MB gzipped)' : ''));
  }
}

// A page of the saver at Speed 30 (the setting's default, written so that a kept setting
// does not change it).
async function openSaver(browser, url, canvas) {
  const page = await browser.newPage();
  await page.goto(url + 'index.html?noauto&canvas=' + canvas);
  await page.evaluate(() => {
    window.glimraPageApi.start({}, {configFiles: {'control.ini': '[Screen Saver.Glimra]\nSpeed=30\n'},
                                    configInMemory: true});
  });
  return page;
}

async function firstFrame(browser, url) {
  const times = [];
  for (let run = 0; run < Runs; ++run) {
    const page = await browser.newPage();
    await page.goto(url + 'index.html?screen=' + Width + 'x' + Height);
    await page.waitForFunction(() => window.glimraRun && window.glimraRun.page &&
                                         window.glimraRun.page.firstFrameAt !== null);
    // performance.now() counts from the navigation's start.
    times.push(await page.evaluate(() => window.glimraRun.page.firstFrameAt));
    await page.close();
  }
  console.log('navigation to first frame: median ' + median(times).toFixed(0) + ' ms of ' + Runs +
              ' (' + times.map((t) => t.toFixed(0)).join(', ') + ')   (goal: at most 150 ms)');
}

// One page's busy share over BusySeconds, with its frames a second and frame costs.
async function busyShare(browser, url, canvas) {
  const page = await openSaver(browser, url, canvas);
  await page.waitForFunction(() => window.glimraRun.page && window.glimraRun.page.frames > 30,
                             {timeout: 60000});
  const before = await page.metrics();
  const framesBefore = await page.evaluate(() => window.glimraRun.page.frames);
  await new Promise((resolve) => setTimeout(resolve, BusySeconds * 1000));
  const after = await page.metrics();
  const stats = await page.evaluate(() => ({
    frames: window.glimraRun.page.frames, costs: window.glimraRun.page.frameCosts.slice(-300),
    ended: window.glimraRun.exitCode,
  }));
  if (stats.ended !== null) throw new Error('the saver ended during the measurement');
  await page.close();
  const seconds = after.Timestamp - before.Timestamp;
  return {busy: (after.TaskDuration - before.TaskDuration) / seconds, seconds: seconds,
          framesPerSecond: (stats.frames - framesBefore) / seconds, costs: stats.costs};
}

// The busy share of each of the page's threads over a few seconds, from a trace: the
// time in the top-level tasks of the worker that runs the program, and of the page's
// main thread as a check on its metrics.
async function threadShares(browser, url, canvas) {
  const page = await openSaver(browser, url, canvas);
  await page.waitForFunction(() => window.glimraRun.page && window.glimraRun.page.frames > 30,
                             {timeout: 60000});
  await page.tracing.start({categories: ['toplevel']});
  await new Promise((resolve) => setTimeout(resolve, TraceSeconds * 1000));
  const events = JSON.parse(await page.tracing.stop()).traceEvents;
  await page.close();
  const names = new Map();
  for (const e of events)
    if (e.ph === 'M' && e.name === 'thread_name') names.set(e.pid + '/' + e.tid, e.args.name);
  const busy = new Map();
  let first = Infinity, last = -Infinity;
  for (const e of events) {
    if (e.ph !== 'X' || e.dur === undefined) continue;
    first = Math.min(first, e.ts);
    last = Math.max(last, e.ts + e.dur);
    if (e.name !== 'ThreadControllerImpl::RunTask') continue;
    const name = names.get(e.pid + '/' + e.tid);
    busy.set(name, (busy.get(name) || 0) + e.dur);
  }
  const share = (name) => (100 * (busy.get(name) || 0) / (last - first)).toFixed(1) + '%';
  return 'worker ' + share('DedicatedWorker thread') + ', main thread ' + share('CrRendererMain');
}

async function running(browser, url, canvas) {
  console.log('canvas: ' + canvas);
  const runs = [];
  for (let run = 0; run < BusyRuns[canvas]; ++run) runs.push(await busyShare(browser, url, canvas));
  const costs = [].concat(...runs.map((r) => r.costs));
  console.log('  a frame (' + (canvas === 'webgl' ? 'slots and palette to WebGL' : 'palette pass + putImageData') + '): median ' + median(costs).toFixed(2) +
              ' ms of ' + costs.length + '   (goal: at most 1.5 ms)');
  const shares = runs.map((r) => 100 * r.busy).sort((a, b) => a - b);
  const spread = runs.length > 1 ? ' (min ' + shares[0].toFixed(1) + ', max ' +
      shares[shares.length - 1].toFixed(1) + ' of ' + runs.length + ' runs)' : '';
  console.log('  main thread busy at Speed 30: ' + (runs.length > 1 ? 'median ' : '') +
              median(shares).toFixed(1) + '%' + spread + ' over ' + runs[0].seconds.toFixed(1) +
              ' s each, ' + median(runs.map((r) => r.framesPerSecond)).toFixed(1) +
              ' frames a second   (goal: at most 3%)');
  console.log('  traced over ' + TraceSeconds + ' s: ' + await threadShares(browser, url, canvas));
}

async function main() {
  console.log('page: ' + pageDir + ', at ' + Width + 'x' + Height);
  sizes();
  const server = await serve(pageDir);
  const browser = await launch(Width, Height);
  try {
    await firstFrame(browser, server.url);
    await running(browser, server.url, '2d');
    await running(browser, server.url, 'webgl');
  } finally {
    await browser.close();
    await server.close();
  }
}

main().catch((error) => {
  console.error(String(error && error.stack || error));
  process.exit(1);
});
