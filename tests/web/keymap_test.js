// The page's keys to DOS key codes (platform/display/web/keymap.js), a
// table of cases as the window's keymap test has them:
//   node tests/web/keymap_test.js
'use strict';
const assert = require('assert');
const path = require('path');
const keymap = require(path.join(__dirname, '../../platform/display/web/keymap.js'));

// A part of code page 437: ASCII, and the letters the course's texts use.
const cp437 = (ch) => {
  const upper = { 'ñ': 0xA4, 'Ñ': 0xA5, 'á': 0xA0, 'é': 0x82, '¿': 0xA8, '¡': 0xAD, 'ü': 0x81 };
  const c = ch.codePointAt(0);
  return c < 0x80 && c !== 0x7F ? c : (upper[ch] || -1);
};
const ext = (scan) => 0x100 | scan;
const none = {};
const shift = { shift: true }, ctrl = { ctrl: true }, alt = { alt: true };

// key, code, modifiers, what it gives: codes, 'interrupt', or null (the browser's)
const cases = [
  ['a', 'KeyA', none, [97]],
  ['A', 'KeyA', shift, [65]],
  ['7', 'Digit7', none, [55]],
  [' ', 'Space', none, [32]],
  ['ñ', 'Semicolon', none, [0xA4]],
  ['á', 'KeyA', none, [0xA0]],        // composed by a dead key
  ['¿', 'Equal', shift, [0xA8]],
  ['€', 'KeyE', { altGraph: true }, []],  // code page 437 lacks it: dropped
  ['@', 'Digit2', { altGraph: true, ctrl: true, alt: true }, [64]],  // AltGr as Ctrl+Alt
  ['Enter', 'Enter', none, [13]],
  ['Enter', 'NumpadEnter', ctrl, [10]],
  ['Escape', 'Escape', none, [27]],
  ['Backspace', 'Backspace', none, [8]],
  ['Backspace', 'Backspace', ctrl, [127]],
  ['Tab', 'Tab', none, [9]],
  ['Tab', 'Tab', shift, [ext(15)]],
  ['ArrowUp', 'ArrowUp', none, [ext(72)]],
  ['ArrowDown', 'Numpad2', none, [ext(80)]],  // the keypad without NumLock
  ['ArrowLeft', 'ArrowLeft', none, [ext(75)]],
  ['ArrowRight', 'ArrowRight', ctrl, [ext(116)]],
  ['Home', 'Home', none, [ext(71)]],
  ['End', 'End', ctrl, [ext(117)]],
  ['PageUp', 'PageUp', none, [ext(73)]],
  ['PageDown', 'PageDown', ctrl, [ext(118)]],
  ['Insert', 'Insert', none, [ext(82)]],
  ['Delete', 'Delete', none, [ext(83)]],
  ['F1', 'F1', none, [ext(59)]],
  ['F10', 'F10', none, [ext(68)]],
  ['F1', 'F1', shift, [ext(84)]],
  ['F2', 'F2', ctrl, [ext(95)]],
  ['F3', 'F3', alt, [ext(106)]],
  ['F11', 'F11', none, null],       // the browser's fullscreen
  ['F12', 'F12', none, null],       // its tools
  ['z', 'KeyZ', ctrl, [26]],        // end of file at line input
  ['a', 'KeyA', ctrl, [1]],
  ['c', 'KeyC', ctrl, 'interrupt'],
  ['Cancel', 'Pause', ctrl, 'interrupt'],
  ['[', 'BracketLeft', ctrl, [27]],
  ['x', 'KeyX', alt, [ext(45)]],
  ['ж', 'KeyX', alt, [ext(45)]],    // Alt and a letter of another layout: its place
  ['+', 'Equal', ctrl, null],       // the browser's zoom
  ['r', 'KeyR', { meta: true }, null],
  ['Dead', 'BracketLeft', none, null],  // the composition brings the letter
  ['Shift', 'ShiftLeft', shift, null],
  ['Process', 'KeyA', none, null],
];

let failures = 0;
for (const [key, code, mods, want] of cases) {
  const got = keymap.fromKeyDown(key, code, Object.assign({ shift: false, ctrl: false, alt: false }, mods), cp437);
  const as = got === null ? null : got.interrupt ? 'interrupt' : got.codes;
  try {
    assert.deepStrictEqual(as, want);
  } catch (e) {
    failures++;
    console.log(`${key} ${code} ${JSON.stringify(mods)}: ${JSON.stringify(as)}, not ${JSON.stringify(want)}`);
  }
}
// Typed text (a composition, an input method): code page 437, control
// characters and what the code page lacks dropped.
assert.deepStrictEqual(keymap.fromText('año\n€¡', cp437), [97, 0xA4, 111, 0xAD]);
// The lookup made from the program's table: code 0 is no character.
const lookup = keymap.cp437Lookup('\0\u263A' + 'x'.repeat(254));
assert.strictEqual(lookup('\u263A'), 1);
assert.strictEqual(lookup('\0'), -1);
if (failures) process.exit(1);
console.log(`${cases.length} keys mapped as the window maps them`);
