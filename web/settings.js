// Runs before a program's main: the settings that a native run reads from
// its environment (MAGIRO_DISPLAY, MAGIRO_KEYS and the others) come from
// node's environment, or from what the page puts in Module.magiroSettings.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var from = Module['magiroSettings'];
  if (!from && typeof process === 'object' && process.env) from = process.env;
  if (!from) return;
  // Under node the program's files are the current folder's, as natively.
  if (!Module['magiroSettings'] && typeof NODEFS === 'object') {
    FS.mkdir('/cwd');
    FS.mount(NODEFS, { root: process.cwd() }, '/cwd');
    FS.chdir('/cwd');
  }
  for (var name in from) {
    if (name.indexOf('MAGIRO_') === 0 || name === 'TZ') ENV[name] = from[name];
  }
});
