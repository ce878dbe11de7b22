// The page's worker: the program runs here, a fresh instance each run, on the canvas the
// page handed over with its first run, so that the page's own thread only forwards input
// and keeps the page. page_runs.js is its other end; the messages:
//   in:  {start: {arguments, canvas (the first run only), webgl, configFiles, configInMemory}}
//        {input: {records, clipboard, hidden}}, {readFile: path, id}
//   out: {print}, {printErr}, {exit: code}, {file: {id, text}}, and page_host.js's tellPage
//        messages as they are.
'use strict';
importScripts('glimra.js');

let canvas = null;
let run = null;  // the module object of the latest run

// The run's end unwinds the program by an exception of the loader's own; it is no fault.
function isExit(reason) {
  return reason && reason.name === 'ExitStatus';
}
self.addEventListener('unhandledrejection', (e) => {
  if (isExit(e.reason)) e.preventDefault();
});
self.addEventListener('error', (e) => {
  if (isExit(e.error)) e.preventDefault();
});

// The end is told once the canvas's last frame has gone to the page (a worker's canvas
// sends its frames at the worker's animation frames), so that a page that reads its canvas
// at the end sees the last picture. A hidden page has no animation frames: a timer tells
// it then.
function tellEnd(code) {
  let told = false;
  const tell = () => {
    if (!told) postMessage({exit: code});
    told = true;
  };
  requestAnimationFrame(() => setTimeout(tell, 0));
  setTimeout(tell, 1000);
}

function start(options) {
  if (options.canvas) canvas = options.canvas;
  const config = {
    canvas: canvas,
    canvasWebgl: options.webgl === true,
    arguments: options.arguments,
    configFiles: options.configFiles,
    configInMemory: options.configInMemory === true,
    print: (text) => postMessage({print: text}),
    printErr: (text) => postMessage({printErr: text}),
    onExit: tellEnd,
    tellPage: (message) => postMessage(message),
  };
  run = config;
  createGlimra(config);
}

// A file of the latest run's file system as text; null when it has none.
function readFile(path) {
  try {
    return run ? run.FS.readFile(path, {encoding: 'utf8'}) : null;
  } catch (e) {
    return null;
  }
}

self.onmessage = (e) => {
  const message = e.data;
  if (message.start) {
    start(message.start);
  } else if (message.input) {
    if (run) run.glimraPage.input(message.input);
  } else if (message.readFile !== undefined) {
    postMessage({file: {id: message.id, text: readFile(message.readFile)}});
  }
};
