// Runs before a program's main. The settings that a native run reads from
// its environment (MAGIRO_DISPLAY, MAGIRO_KEYS and the others) come from
// node's environment, or from what the page puts in Module.magiroSettings.
// The program's files: under node the current folder, as natively; in a
// page the folder of the web edition, kept in the browser (IndexedDB)
// across reloads, with the sample files that are missing put in at the
// start. The page reaches that folder through Module.magiroFiles.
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
  if (Module['magiroFiles']) magiroFolder(Module['magiroFiles']);
});

// A main that has waited (ASYNCIFY) returns long after the call that
// started it, and that return goes nowhere: it is made the program's exit,
// as a return from main is in C. A fault meanwhile (a trap) ends the run
// as an abort does.
Module['postRun'] = Module['postRun'] || [];
Module['postRun'].push(function () {
  if (!Asyncify.currData) return;
  Asyncify.whenDone().then(function (status) { Module['_exit'](status); }, function (fault) {
    if (!(fault instanceof ExitStatus)) abort(fault);
  });
});

// The page's folder. `files` comes from the page: {folder, samples (name to
// bytes as a string of code units 0..255), space (bytes the folder may
// hold), failed(why) for a save that the browser refused, changed() once
// the folder is read and after each save}; this adds to it list(),
// read(name), write(name, bytes) and saved() (a promise, once what the
// program wrote is kept).
function magiroFolder(files) {
  var folder = files.folder;
  FS.mkdir(folder);
  var mount = FS.mount(IDBFS, {}, folder).mount;
  var ENOSPC = typeof ERRNO_CODES === 'object' && ERRNO_CODES.ENOSPC ? ERRNO_CODES.ENOSPC : 51;

  function inFolder(node) { return node && node.mount === mount; }
  function path(name) { return folder + '/' + name; }
  function entries() {
    return FS.readdir(folder).filter(function (n) { return n !== '.' && n !== '..'; }).map(function (n) {
      var st = FS.stat(path(n));
      return { name: n, size: st.size, file: FS.isFile(st.mode) };
    });
  }
  function used() {
    return entries().reduce(function (sum, e) { return sum + e.size; }, 0);
  }

  // What the program changes is saved soon after, one save at a time; a
  // full storage is a failed write, as on a full disk: the folder holds at
  // most `space` bytes, and a write past them fails with ENOSPC.
  var saving = Promise.resolve(), pending = false;
  function changed() {
    if (pending) return;
    pending = true;
    setTimeout(save, 50);
  }
  function save() {
    saving = saving.then(function () {
      pending = false;
      return new Promise(function (resolve) {
        FS.syncfs(false, function (err) {
          if (err && files.failed) files.failed(err);
          if (files.changed) files.changed();
          resolve();
        });
      });
    });
    return saving;
  }
  function watch(name, test) {
    var original = FS[name];
    FS[name] = function () {
      var result = original.apply(FS, arguments);
      if (test(arguments)) changed();
      return result;
    };
  }
  var write = FS.write;
  FS.write = function (stream, buffer, offset, length, position) {
    if (inFolder(stream.node) && FS.isFile(stream.node.mode)) {
      var at = typeof position === 'number' ? position : stream.position;
      if (stream.flags & 1024) at = stream.node.usedBytes;  // O_APPEND
      var growth = at + length - stream.node.usedBytes;
      if (growth > 0 && used() + growth > files.space) throw new FS.ErrnoError(ENOSPC);
      changed();
    }
    return write.apply(FS, arguments);
  };
  function anyPath(args) { return String(args[0]).indexOf(folder) === 0 || String(args[0])[0] !== '/'; }
  watch('unlink', anyPath);
  watch('rename', anyPath);
  watch('rmdir', anyPath);
  watch('mkdir', anyPath);
  watch('truncate', anyPath);
  watch('ftruncate', function () { return true; });
  watch('open', function (args) { return typeof args[1] !== 'string' ? (args[1] & (64 | 512)) !== 0 : args[1] !== 'r'; });

  files.list = entries;
  files.read = function (name) { return FS.readFile(path(name)); };
  files.write = function (name, bytes) {
    var old = FS.analyzePath(path(name)).exists ? FS.stat(path(name)).size : 0;
    if (used() - old + bytes.length > files.space) throw new FS.ErrnoError(ENOSPC);
    FS.writeFile(path(name), bytes);
    return save();
  };
  files.saved = function () { return pending ? save() : saving; };

  addRunDependency('magiro-files');
  FS.syncfs(true, function (err) {
    if (err && files.failed) files.failed(err);
    Object.keys(files.samples || {}).forEach(function (name) {
      if (FS.analyzePath(path(name)).exists) return;
      var text = files.samples[name], bytes = new Uint8Array(text.length);
      for (var i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
      FS.writeFile(path(name), bytes);
    });
    FS.chdir(folder);
    if (files.changed) files.changed();
    removeRunDependency('magiro-files');
  });
}
