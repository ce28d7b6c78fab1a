// The web display's side in the page (web.cpp calls it through page.cpp).
// The page that starts a program hands it, in Module.magiroScreen, the
// canvas to draw on, the element whose keyboard events are the program's,
// and what to do with the screens the run leaves:
//   {canvas, keys, resized(w, h), shown(), mark(n, text, png), ended(text, png, stats), bell()}
// (shown: the first frame is on the canvas; png: a function that gives the
// picture as a data: URL, made when first asked for).
// Without it (under node) there is no page, and the program's host uses the
// headless display.
Module.magiroDisplay = (function () {
  'use strict';
  var screen = Module.magiroScreen;
  if (!screen) return { present: function () { return false; } };

  var context = screen.canvas.getContext('2d');
  var queue = [];       // DOS key codes typed, -1 for Ctrl-C
  var wake = null;      // ends a wait when a key comes
  var toCp437 = null;   // code page 437 lookup, from the program's own table
  var listening = [];
  var stopped = false;  // the page has left this run: it never resumes
  var shown = false;    // a frame is on the canvas
  var never = new Promise(function () {});

  function lookup() {
    if (!toCp437) {
      // The table of codes 1 to 255 (code 0 would end the string).
      toCp437 = magiroKeymap.cp437Lookup('\0' + UTF8ToString(Module._magiro_web_cp437()));
    }
    return toCp437;
  }

  function typed(result) {
    if (result.interrupt) queue.push(-1);
    else queue.push.apply(queue, result.codes);
    if (wake) wake();
  }

  function listen(type, handler) {
    screen.keys.addEventListener(type, handler);
    listening.push([type, handler]);
  }

  // The program's keys: every key that gives a DOS code is the program's
  // (the browser does nothing with it: arrows do not scroll, F1 opens no
  // help, Backspace does not go back); the others stay the browser's.
  listen('keydown', function (e) {
    if (e.isComposing || e.keyCode === 229) return;  // an input method composes: see below
    if (!runtimeInitialized) return;  // the program has not started: the browser's
    var result = magiroKeymap.fromKeyDown(e.key, e.code, {
      shift: e.shiftKey, ctrl: e.ctrlKey, alt: e.altKey, meta: e.metaKey,
      altGraph: e.getModifierState && e.getModifierState('AltGraph'),
    }, lookup());
    if (!result) return;
    e.preventDefault();
    typed(result);
  });
  // Dead keys and input methods compose the character in the key element;
  // it arrives as the text of the composition, or of an input.
  listen('compositionend', function (e) {
    if (e.data && runtimeInitialized) typed({ codes: magiroKeymap.fromText(e.data, lookup()) });
    e.target.value = '';
  });
  listen('beforeinput', function (e) {
    if (e.inputType === 'insertText' && e.data && runtimeInitialized) {
      typed({ codes: magiroKeymap.fromText(e.data, lookup()) });
    }
    if (e.inputType !== 'insertCompositionText') e.preventDefault();
  });

  // A turn of the browser: a message to ourselves comes after the events
  // already waiting and the drawing, without the 4 ms a chain of zero
  // timeouts is held back by.
  var channel = new MessageChannel();
  var turned = null;
  channel.port1.onmessage = function () {
    var f = turned;
    turned = null;
    if (f && !stopped) f();
  };

  function picture(address, w, h) {
    return new ImageData(new Uint8ClampedArray(HEAPU8.buffer, address, w * h * 4).slice(), w, h);
  }

  function png(address, w, h) {
    return encode(picture(address, w, h));
  }

  function encode(image) {
    var c = document.createElement('canvas');
    c.width = image.width;
    c.height = image.height;
    c.getContext('2d').putImageData(image, 0, 0);
    return c.toDataURL('image/png');
  }

  // A picture kept for later, made a PNG only when it is asked for.
  function later(address, w, h) {
    var image = picture(address, w, h), url = null;
    return function () { return url || (url = encode(image)); };
  }

  function stats() {
    var p = Module._magiro_web_stats();
    return p ? { turns: HEAPF64[p >> 3], turnMs: HEAPF64[(p >> 3) + 1], longestMs: HEAPF64[(p >> 3) + 2],
                 late: HEAPF64[(p >> 3) + 3] } : null;
  }

  function detach() {
    listening.forEach(function (l) { screen.keys.removeEventListener(l[0], l[1]); });
    listening = [];
  }

  return {
    present: function () { return true; },
    show: function (address, w, h, y0, y1) {
      if (screen.canvas.width !== w || screen.canvas.height !== h) {
        screen.canvas.width = w;
        screen.canvas.height = h;
        if (screen.resized) screen.resized(w, h);
      }
      // Straight from the program's memory: putImageData copies it.
      var rows = new Uint8ClampedArray(HEAPU8.buffer, address + y0 * w * 4, (y1 - y0) * w * 4);
      context.putImageData(new ImageData(rows, w, y1 - y0), 0, y0);
      if (!shown && screen.shown) screen.shown();
      shown = true;
    },
    takeKeys: function (out, max) {
      var n = Math.min(max, queue.length);
      for (var i = 0; i < n; ++i) HEAP32[(out >> 2) + i] = queue[i];
      queue.splice(0, n);
      return n;
    },
    wait: function (ms) {
      if (stopped) return never;
      return new Promise(function (resolve) {
        var timer = null;
        function done() {
          wake = null;
          if (timer !== null) clearTimeout(timer);
          if (!stopped) resolve();
        }
        if (queue.length) return done();
        wake = done;
        if (ms >= 0) timer = setTimeout(done, ms);
      });
    },
    turn: function () {
      if (stopped) return never;
      return new Promise(function (resolve) {
        turned = resolve;
        channel.port2.postMessage(0);
      });
    },
    mark: function (n, text, address, w, h) { screen.mark(n, text, later(address, w, h)); },
    ended: function (text, address, w, h) {
      detach();
      screen.ended(text, later(address, w, h), stats());
    },
    bell: function () { if (screen.bell) screen.bell(); },
    // The page's requests while the program waits: null when it is in no
    // display call (or has not started, or has ended).
    text: function (kind) {
      var p = runtimeInitialized && !ABORT ? Module._magiro_web_text(kind) : 0;
      return p ? UTF8ToString(p) : null;
    },
    picture: function () {
      var p = runtimeInitialized && !ABORT ? Module._magiro_web_picture() : 0;
      return p ? png(HEAP32[(p >> 2) + 2], HEAP32[p >> 2], HEAP32[(p >> 2) + 1]) : null;
    },
    stats: stats,
    cp437: lookup,
    stop: function () {
      stopped = true;
      detach();
      if (wake) wake();
    },
  };
})();
