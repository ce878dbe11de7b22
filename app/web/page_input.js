// Input on the page, made into the records the web backend reads (page_bridge.h's
// PageInput: kind, then keyCode, codePoint, x, y, button, delta, modifiers) and handed to
// `send({records, clipboard, hidden})` with what a paste carried and whether the page is
// hidden. The program runs in a worker, which sees no DOM.
'use strict';

const GlimraPageInput = (function () {
  const Kind = {KeyDown: 1, KeyUp: 2, MouseMove: 3, ButtonDown: 4, ButtonUp: 5, Wheel: 6,
                Blur: 7, Focus: 8};

  function modifiersOf(e) {
    return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0);
  }
  // The character a key types: `key` when it is one character, as a code point.
  function codePointOf(e) {
    const chars = Array.from(e.key || '');
    return chars.length === 1 ? chars[0].codePointAt(0) : 0;
  }
  // Keys the browser keeps: copy, cut and paste (their events carry the clipboard), and
  // reload, full screen and the developer tools.
  function browserKeeps(e) {
    if ((e.ctrlKey || e.metaKey) && ['c', 'x', 'v', 'C', 'X', 'V'].includes(e.key)) return true;
    return e.key === 'F5' || e.key === 'F11' || e.key === 'F12';
  }

  // Listens on the page until stop(). `screenSize()` answers the screen's [width, height]:
  // the canvas may be drawn at another size than the screen's.
  function listen(canvas, screenSize, send) {
    const listeners = [];
    let pending = [];
    let clipboard;
    let flushing = false;

    // Input goes over in a task of its own, after the browser's default action, so that
    // a paste event has set the clipboard before Ctrl+V is handled.
    function flush() {
      flushing = false;
      const records = pending;
      pending = [];
      send({records: records, clipboard: clipboard, hidden: document.hidden});
      clipboard = undefined;
    }
    function schedule() {
      if (!flushing) setTimeout(flush, 0);
      flushing = true;
    }
    function push(kind, fields) {
      pending.push([kind].concat(fields));
      schedule();
    }
    function on(target, type, handler, options) {
      target.addEventListener(type, handler, options);
      listeners.push([target, type, handler, options]);
    }
    function canvasPoint(e) {
      const box = canvas.getBoundingClientRect();
      const size = screenSize();
      const x = Math.floor((e.clientX - box.left) * size[0] / (box.width || 1));
      const y = Math.floor((e.clientY - box.top) * size[1] / (box.height || 1));
      return [x, y];
    }

    on(window, 'keydown', (e) => {
      if (!browserKeeps(e)) e.preventDefault();
      push(Kind.KeyDown, [e.keyCode, codePointOf(e), 0, 0, 0, 0, modifiersOf(e)]);
    });
    on(window, 'keyup', (e) => {
      if (!browserKeeps(e)) e.preventDefault();
      push(Kind.KeyUp, [e.keyCode, 0, 0, 0, 0, 0, modifiersOf(e)]);
    });
    // A move that went nowhere is the browser's own (after a layout, or the first event
    // of a pointer resting over the page): taken as a move, it would end the saver. A
    // press sends its own place first, so clicks land where they are.
    on(window, 'mousemove', (e) => {
      if (e.movementX === 0 && e.movementY === 0) return;
      push(Kind.MouseMove, [0, 0].concat(canvasPoint(e), [0, 0, 0]));
    });
    on(canvas, 'mousedown', (e) => {
      e.preventDefault();
      push(Kind.MouseMove, [0, 0].concat(canvasPoint(e), [0, 0, 0]));
      push(Kind.ButtonDown, [0, 0, 0, 0, e.button, 0, 0]);
    });
    on(window, 'mouseup', (e) => push(Kind.ButtonUp, [0, 0, 0, 0, e.button, 0, 0]));
    on(canvas, 'contextmenu', (e) => e.preventDefault());
    on(canvas, 'wheel', (e) => {
      e.preventDefault();
      const perNotch = e.deltaMode === 1 ? 3 : e.deltaMode === 2 ? 1 : 100;
      push(Kind.Wheel, [0, 0, 0, 0, 0, Math.round(-e.deltaY / perNotch * 120), 0]);
    }, {passive: false});
    on(window, 'blur', () => push(Kind.Blur, [0, 0, 0, 0, 0, 0, 0]));
    on(window, 'focus', () => push(Kind.Focus, [0, 0, 0, 0, 0, 0, 0]));
    on(document, 'visibilitychange', schedule);
    on(document, 'paste', (e) => {
      if (e.clipboardData) clipboard = e.clipboardData.getData('text/plain');
      schedule();
    });

    schedule();  // whether the page starts hidden
    return {
      stop: () => {
        for (const entry of listeners) entry[0].removeEventListener(entry[1], entry[2], entry[3]);
        listeners.length = 0;
      },
    };
  }

  return {listen: listen};
})();
