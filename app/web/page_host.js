// The page's side of the web backend (platform/display/web/page_bridge.cpp), run inside
// the loader: the input the page forwards, the waits, the canvas and the config folder kept
// in the browser's IndexedDB. It runs in the page's worker (page_worker.js) with the canvas
// the page handed over, or in the page itself for a headless run. The module object brings
// `canvas` (an element or an OffscreenCanvas), optionally `configFiles` (texts to write into
// the config folder before the run: a benchmark's settings) and `tellPage(message)`, which
// takes what only the page can do or wants to know: {cursor}, {clipboard}, {size},
// {frame: {cost, at}} (at on the wall clock, in milliseconds), {sync: {syncing, synced}}.
Module.glimraPage = (function () {
  const page = {queue: [], waker: null, clipboard: '', hidden: false, syncing: 0, synced: 0};
  // The longest a hidden page sleeps: no one sees what it draws. Browsers hold a hidden
  // page's own timers to about once a second; a worker's they need not.
  const HiddenWake = 1000;
  const configDir = '/config';

  function tell(message) {
    if (Module.tellPage) Module.tellPage(message);
  }
  // Input wakes the wait in a task of its own.
  function wake() {
    if (page.waker) setTimeout(page.waker, 0);
  }
  // Input as page_input.js sends it: records, what a paste carried (when one did), and
  // whether the page is hidden.
  page.input = function (input) {
    if (input.clipboard !== undefined && input.clipboard !== null) page.clipboard = input.clipboard;
    page.hidden = input.hidden === true;
    for (const record of input.records) page.queue.push(record);
    wake();
  };

  page.takeInput = function (at) {
    const next = page.queue.shift();
    if (!next) return 0;
    for (let i = 1; i < next.length; ++i) HEAP32[at + i - 1] = next[i];
    return next[0];
  };

  // A wait ends by a timer, not at an animation frame: the loop asks to wake once a
  // refresh, and most of those wakes draw nothing (at Speed 30 a palette step comes every
  // 71 ms). An animation frame asked for makes the browser run its frame work (style,
  // paint, commit) for the page whether anything changed or not; measured, that kept the
  // thread it ran on about a point busier. What the wake draws is put on the canvas at once,
  // and the browser shows it at its next frame.
  page.wait = function (milliseconds) {
    return new Promise((resolve) => {
      let timer = 0;
      const finish = () => {
        if (page.waker !== finish) return;
        page.waker = null;
        clearTimeout(timer);
        resolve();
      };
      page.waker = finish;
      if (page.queue.length > 0) timer = setTimeout(finish, 0);
      else if (milliseconds >= 0)
        timer = setTimeout(finish, page.hidden ? Math.max(milliseconds, HiddenWake) : milliseconds);
    });
  };

  // With ?canvas=webgl, WebGL 2 draws the slots through the palette: a palette step sends
  // 256 colours instead of converting every pixel. Measured (bench/web_page.sh) where
  // WebGL is drawn in software, it keeps the main thread busier than the conversion and
  // putImageData, so that is the default: the backend converts the slots itself.
  const Vertex = '#version 300 es\nin vec2 corner;\n' +
      'void main() { gl_Position = vec4(corner, 0.0, 1.0); }';
  // The canvas's rows go up; the screen's go down.
  const SlotsShader = '#version 300 es\nprecision highp float;\nprecision highp usampler2D;\n' +
      'uniform usampler2D slots;\nuniform sampler2D palette;\nout vec4 colour;\n' +
      'void main() {\n  ivec2 size = textureSize(slots, 0);\n' +
      '  ivec2 at = ivec2(int(gl_FragCoord.x), size.y - 1 - int(gl_FragCoord.y));\n' +
      '  colour = texelFetch(palette, ivec2(int(texelFetch(slots, at, 0).r), 0), 0);\n}';
  const RgbaShader = '#version 300 es\nprecision highp float;\nuniform sampler2D pixels;\n' +
      'out vec4 colour;\nvoid main() {\n  ivec2 size = textureSize(pixels, 0);\n' +
      '  colour = texelFetch(pixels, ivec2(int(gl_FragCoord.x), size.y - 1 - int(gl_FragCoord.y)), 0);\n}';

  function makeGl(canvas) {
    if (!Module.canvasWebgl || typeof WebGL2RenderingContext === 'undefined') return null;
    const gl = canvas.getContext('webgl2', {alpha: false, antialias: false, depth: false,
                                            stencil: false, preserveDrawingBuffer: true});
    if (!gl) return null;
    const program = (fragment) => {
      const p = gl.createProgram();
      const stages = [[gl.VERTEX_SHADER, Vertex], [gl.FRAGMENT_SHADER, fragment]];
      for (const stage of stages) {
        const shader = gl.createShader(stage[0]);
        gl.shaderSource(shader, stage[1]);
        gl.compileShader(shader);
        gl.attachShader(p, shader);
      }
      gl.bindAttribLocation(p, 0, 'corner');
      gl.linkProgram(p);
      return gl.getProgramParameter(p, gl.LINK_STATUS) ? p : null;
    };
    const slots = program(SlotsShader);
    const rgba = program(RgbaShader);
    if (!slots || !rgba) return null;
    gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
    gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1, -1, 3, -1, -1, 3]), gl.STATIC_DRAW);
    gl.enableVertexAttribArray(0);
    gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
    gl.pixelStorei(gl.UNPACK_ALIGNMENT, 1);
    const texture = () => {
      const t = gl.createTexture();
      gl.bindTexture(gl.TEXTURE_2D, t);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.NEAREST);
      return t;
    };
    const gpu = {gl: gl, slots: slots, rgba: rgba, slotTexture: null, paletteTexture: texture(),
                 rgbaTexture: null, size: ''};
    gl.bindTexture(gl.TEXTURE_2D, gpu.paletteTexture);
    gl.texStorage2D(gl.TEXTURE_2D, 1, gl.RGBA8, 256, 1);
    gl.useProgram(slots);
    gl.uniform1i(gl.getUniformLocation(slots, 'slots'), 0);
    gl.uniform1i(gl.getUniformLocation(slots, 'palette'), 1);
    gl.useProgram(rgba);
    gl.uniform1i(gl.getUniformLocation(rgba, 'pixels'), 0);
    gpu.texture = texture;
    return gpu;
  }

  function resize(width, height) {
    const canvas = Module.canvas;
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
      page.image = null;
      tell({size: [width, height]});
    }
  }

  function shown(startedAt) {
    const now = performance.now();
    tell({frame: {cost: now - startedAt, at: performance.timeOrigin + now}});
  }

  page.drawsSlots = function () {
    if (page.gpu === undefined) page.gpu = Module.canvas ? makeGl(Module.canvas) : null;
    return page.gpu !== null;
  };

  // A texture of the screen's size for `format`, made anew when the size changes.
  function screenTexture(gpu, name, format, width, height) {
    const gl = gpu.gl;
    const size = width + 'x' + height;
    if (!gpu[name] || gpu[name + 'Size'] !== size) {
      if (gpu[name]) gl.deleteTexture(gpu[name]);
      gpu[name] = gpu.texture();
      gl.texStorage2D(gl.TEXTURE_2D, 1, format, width, height);
      gpu[name + 'Size'] = size;
      return true;
    }
    gl.bindTexture(gl.TEXTURE_2D, gpu[name]);
    return false;
  }

  function upload(gpu, format, type, width, x, y, w, h, at) {
    if (w <= 0 || h <= 0) return;
    const gl = gpu.gl;
    gl.pixelStorei(gl.UNPACK_ROW_LENGTH, width);
    gl.texSubImage2D(gl.TEXTURE_2D, 0, x, y, w, h, format, type, HEAPU8, at);
  }

  function draw(gpu, program, width, height) {
    const gl = gpu.gl;
    gl.viewport(0, 0, width, height);
    gl.useProgram(program);
    gl.drawArrays(gl.TRIANGLES, 0, 3);
  }

  page.showSlots = function (slots, width, height, x, y, w, h, palette, startedAt) {
    const gpu = page.gpu;
    const gl = gpu.gl;
    resize(width, height);
    gl.activeTexture(gl.TEXTURE0);
    if (screenTexture(gpu, 'slotTexture', gl.R8UI, width, height)) {
      x = 0; y = 0; w = width; h = height;
    }
    upload(gpu, gl.RED_INTEGER, gl.UNSIGNED_BYTE, width, x, y, w, h, slots + y * width + x);
    gl.activeTexture(gl.TEXTURE1);
    gl.bindTexture(gl.TEXTURE_2D, gpu.paletteTexture);
    if (palette) {
      gl.pixelStorei(gl.UNPACK_ROW_LENGTH, 0);
      gl.texSubImage2D(gl.TEXTURE_2D, 0, 0, 0, 256, 1, gl.RGBA, gl.UNSIGNED_BYTE, HEAPU8, palette);
    }
    gl.activeTexture(gl.TEXTURE0);
    draw(gpu, gpu.slots, width, height);
    shown(startedAt);
  };

  page.show = function (rgba, width, height, x, y, w, h, startedAt) {
    const canvas = Module.canvas;
    if (!canvas) return;
    resize(width, height);
    if (page.drawsSlots()) {
      const gpu = page.gpu;
      const gl = gpu.gl;
      gl.activeTexture(gl.TEXTURE0);
      if (screenTexture(gpu, 'rgbaTexture', gl.RGBA8, width, height)) {
        x = 0; y = 0; w = width; h = height;
      }
      upload(gpu, gl.RGBA, gl.UNSIGNED_BYTE, width, x, y, w, h, rgba + (y * width + x) * 4);
      draw(gpu, gpu.rgba, width, height);
      shown(startedAt);
      return;
    }
    // The image reads the wasm memory in place; it is made anew when the memory grows.
    if (!page.image || page.imageBuffer !== HEAPU8.buffer || page.imageAt !== rgba) {
      page.context = canvas.getContext('2d', {alpha: false});
      page.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4),
                                 width, height);
      page.imageBuffer = HEAPU8.buffer;
      page.imageAt = rgba;
    }
    page.context.putImageData(page.image, 0, 0, x, y, w, h);
    shown(startedAt);
  };

  page.setCursorVisible = (visible) => tell({cursor: visible});
  page.clipboardText = () => page.clipboard;
  page.setClipboardText = function (text) {
    page.clipboard = text;
    tell({clipboard: text});
  };

  // The config folder: IndexedDB's copy is read in before the run starts, and written
  // back after every file the service replaces (it writes a file whole, then renames it).
  function tellSync() {
    tell({sync: {syncing: page.syncing, synced: page.synced}});
  }
  function syncOut() {
    page.syncing++;
    tellSync();
    FS.syncfs(false, (error) => {
      page.syncing--;
      if (error) console.error('glimra: the settings were not kept: ' + error);
      else page.synced++;
      tellSync();
    });
  }
  page.mountConfig = function () {
    FS.mkdir(configDir);
    ENV.GLIMRA_CONFIG_DIR = configDir;
    const files = Module.configFiles || {};
    const keep = typeof indexedDB !== 'undefined' && !Module.configInMemory;
    const writeFiles = () => {
      for (const name of Object.keys(files)) FS.writeFile(configDir + '/' + name, files[name]);
    };
    if (!keep) {
      writeFiles();
      return;
    }
    FS.mount(IDBFS, {}, configDir);
    addRunDependency('glimra-config');
    FS.syncfs(true, (error) => {
      if (error) console.error('glimra: the kept settings cannot be read: ' + error);
      writeFiles();
      removeRunDependency('glimra-config');
    });
    const rename = FS.rename;
    FS.rename = function (from, to) {
      const result = rename.apply(FS, arguments);
      if (String(to).startsWith(configDir + '/')) syncOut();
      return result;
    };
  };
  return page;
})();

Module.preRun = (Module.preRun || []).concat([() => Module.glimraPage.mountConfig()]);
