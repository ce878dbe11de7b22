// The page's end of its worker (page_worker.js): it hands the canvas over once, starts
// runs, forwards input, does what a worker cannot (the cursor's look, the clipboard's
// writes) and keeps what the page shows or a test reads of the latest run.
'use strict';

class GlimraRuns {
  constructor(canvas) {
    this.canvas_ = canvas;
    this.worker_ = null;
    this.handedOver_ = false;
    this.run_ = null;
    this.files_ = new Map();
    this.nextFileId_ = 0;
  }

  // Starts a run of `args` with `options` ({webgl, configFiles, configInMemory}); resolves
  // with {code, errors} once it has ended. `page` is the run's state as the page sees it.
  start(args, options) {
    const worker = this.worker();
    const page = {frames: 0, firstFrameAt: null, frameCosts: [], syncing: 0, synced: 0,
                  clipboard: '', width: this.canvas_.width, height: this.canvas_.height};
    const errors = [];
    const run = {page: page, errors: errors, exitCode: null};
    run.input = GlimraPageInput.listen(this.canvas_, () => [page.width, page.height],
                                       (input) => {
      if (this.run_ === run) worker.postMessage({input: input});
    });
    this.run_ = run;
    const start = {arguments: args, webgl: options.webgl === true,
                   configFiles: options.configFiles, configInMemory: options.configInMemory};
    // An OffscreenCanvas goes over once; later runs draw on the one the worker keeps.
    if (!this.handedOver_) {
      start.canvas = this.canvas_.transferControlToOffscreen();
      this.handedOver_ = true;
      worker.postMessage({start: start}, [start.canvas]);
    } else {
      worker.postMessage({start: start});
    }
    return new Promise((resolve) => {
      run.resolve = resolve;
    });
  }

  // The latest run's state, as start() describes it.
  get page() {
    return this.run_ ? this.run_.page : null;
  }
  get exitCode() {
    return this.run_ ? this.run_.exitCode : null;
  }

  // A file of the latest run's file system as text (null: none), as the worker holds it.
  readFile(path) {
    const id = this.nextFileId_++;
    return new Promise((resolve) => {
      this.files_.set(id, resolve);
      this.worker().postMessage({readFile: path, id: id});
    });
  }

  worker() {
    if (!this.worker_) {
      this.worker_ = new Worker('page_worker.js');
      this.worker_.onmessage = (e) => this.receive(e.data);
      this.worker_.onerror = (e) => this.fail(e.message || 'the page\'s worker failed');
    }
    return this.worker_;
  }

  fail(text) {
    console.error(text);
    const run = this.run_;
    if (!run || run.exitCode !== null) return;
    run.errors.push(text);
    this.end(run, 1);
  }

  end(run, code) {
    run.input.stop();
    run.exitCode = code;
    run.resolve({code: code, errors: run.errors});
  }

  receive(message) {
    const run = this.run_;
    if (message.file) {
      const resolve = this.files_.get(message.file.id);
      this.files_.delete(message.file.id);
      if (resolve) resolve(message.file.text);
      return;
    }
    if (!run) return;
    const page = run.page;
    if (message.frame) {
      page.frameCosts.push(message.frame.cost);
      if (page.frameCosts.length > 1000) page.frameCosts.shift();
      // On the page's clock, which counts from the navigation's start.
      if (page.frames++ === 0) page.firstFrameAt = message.frame.at - performance.timeOrigin;
    } else if (message.size) {
      page.width = message.size[0];
      page.height = message.size[1];
    } else if (message.cursor !== undefined) {
      this.canvas_.style.cursor = message.cursor ? 'default' : 'none';
    } else if (message.clipboard !== undefined) {
      page.clipboard = message.clipboard;
      if (navigator.clipboard && navigator.clipboard.writeText)
        navigator.clipboard.writeText(message.clipboard).catch(() => {});
    } else if (message.sync) {
      page.syncing = message.sync.syncing;
      page.synced = message.sync.synced;
    } else if (message.print !== undefined) {
      console.log(message.print);
    } else if (message.printErr !== undefined) {
      run.errors.push(message.printErr);
      console.error(message.printErr);
    } else if (message.exit !== undefined && run.exitCode === null) {
      this.end(run, message.exit);
    }
  }
}
