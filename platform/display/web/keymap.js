// Keys of the page to the DOS key codes that programs read, as the window
// gives them (docs/window.md). Characters come from the browser's own
// keyboard layout and its dead keys (the `key` of the event, or the text of
// a composition); only keys that type no character are mapped by name here.
// A pure function, kept apart from the events so that it can be tested
// alone (tests/web/keymap_test.js, under node).
var magiroKeymap = (function () {
  'use strict';

  // Scan codes of the extended keys, and of the same keys with Ctrl.
  var extended = {
    ArrowUp: [72, 141], ArrowDown: [80, 145], ArrowLeft: [75, 115], ArrowRight: [77, 116],
    Home: [71, 119], End: [79, 117], PageUp: [73, 132], PageDown: [81, 118],
    Insert: [82, 146], Delete: [83, 147],
  };
  // Alt with a letter gives 0 and the letter's scan code on the PC keyboard.
  var altLetterScan = [30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                       49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44];

  function ext(scan) { return 0x100 | scan; }

  // The letter a key stands for, 0..25, from its character or, when the
  // modifiers change that (Alt on some layouts), its place on the keyboard.
  function letterOf(key, code) {
    if (/^[a-zA-Z]$/.test(key)) return key.toLowerCase().charCodeAt(0) - 97;
    var m = /^Key([A-Z])$/.exec(code || '');
    return m ? m[1].charCodeAt(0) - 65 : -1;
  }

  // What a keydown gives: {codes: [...]} to type (possibly none, for a
  // character code page 437 lacks), {interrupt: true} for Ctrl-C, or null for
  // a key that is not the program's (the browser keeps it).
  // mods: {shift, ctrl, alt, altGraph, meta}; toCp437(ch) is the code page
  // 437 code of a character, or -1.
  function fromKeyDown(key, code, mods, toCp437) {
    if (mods.meta) return null;  // the desktop's and the browser's own
    var ctrl = mods.ctrl && !mods.altGraph;
    var alt = mods.alt && !mods.altGraph;
    if (/^F([1-9]|10)$/.test(key)) {
      var n = Number(key.slice(1)) - 1;
      return { codes: [ext((alt ? 104 : ctrl ? 94 : mods.shift ? 84 : 59) + n)] };
    }
    if (extended[key]) return { codes: [ext(extended[key][ctrl ? 1 : 0])] };
    switch (key) {
      case 'Enter': return alt ? null : { codes: [ctrl ? 10 : 13] };
      case 'Escape': return { codes: [27] };
      case 'Backspace': return { codes: [ctrl ? 127 : 8] };
      case 'Tab': return alt || ctrl ? null : { codes: [mods.shift ? ext(15) : 9] };
      case 'Cancel': return ctrl ? { interrupt: true } : null;  // Ctrl+Pause
    }
    if (ctrl && !alt) {
      var letter = letterOf(key, code);
      if (letter === 2) return { interrupt: true };
      if (letter >= 0) return { codes: [letter + 1] };  // Ctrl-A is 1 ... Ctrl-Z is 26
      if (key === '[') return { codes: [27] };
      if (key === '\\') return { codes: [28] };
      if (key === ']') return { codes: [29] };
      return null;
    }
    if (alt && !ctrl) {
      var l = letterOf(key, code);
      return l >= 0 ? { codes: [ext(altLetterScan[l])] } : null;
    }
    if (ctrl || alt) return null;
    // One character (a code point, maybe two UTF-16 units): what it types.
    if (Array.from(key).length === 1) return { codes: fromText(key, toCp437) };
    return null;  // Dead, Process, Shift and the other keys that type nothing
  }

  // The codes of typed text (a composition, an input method's commit):
  // characters the code page lacks and control characters are dropped.
  function fromText(text, toCp437) {
    var codes = [];
    Array.from(text).forEach(function (ch) {
      var cp = ch.codePointAt(0);
      if (cp < 0x20 || cp === 0x7F) return;
      var c = toCp437(ch);
      if (c > 0) codes.push(c);
    });
    return codes;
  }

  // The code page's characters (256, code 0 as itself) to the lookup.
  function cp437Lookup(table) {
    var map = new Map();
    Array.from(table).forEach(function (ch, i) { if (i > 0 && !map.has(ch)) map.set(ch, i); });
    return function (ch) { return map.has(ch) ? map.get(ch) : -1; };
  }

  return { fromKeyDown: fromKeyDown, fromText: fromText, cp437Lookup: cp437Lookup };
})();
if (typeof module === 'object' && module.exports && typeof Module === 'undefined') module.exports = magiroKeymap;
