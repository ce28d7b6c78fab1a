// The page of the web edition (docs/web.md): the catalogue of the programs
// and one program running on the page's own display.
//
//   index.html                  the title screen, then the catalogue
//   index.html#DEMOC/6/1        a program: DEMOC ! 6 1 (#DEMOCPP/8/4, #PORTADA)
//   index.html?run=DEMOC+!+6+1  a command line; with &keys=<key script> a
//                               scripted run, as the headless display's
//                               (&clock=, &idle=, &space=)
//
// window.magiro tells how the run goes: finished, status, screenText(),
// screenPNG(), marks (one {text, png} for each {dump} or {shot}); and for
// the figures (bench/web): firstFrameMs and endedAt (performance.now() of
// the first frame and of the program's end), stats (its turns).
(function () {
  'use strict';
  var programs = ['DEMOC', 'DEMOCPP', 'PORTADA'];
  var folder = '/magiro';
  var uploadLimit = 8 << 20;   // bytes of one uploaded file
  var folderSpace = 32 << 20;  // bytes the folder holds in all

  var $ = function (id) { return document.getElementById(id); };
  var canvas = $('pantalla'), keyboard = $('teclado');
  var titles = fetch('titulos.json').then(function (r) { return r.json(); }).catch(function () { return null; });
  var factories = {};  // program name to a promise of its module factory
  var compiled = {};   // program name to a promise of its compiled WebAssembly
  var current = null;  // the run on show
  var toCp437 = null;  // code page 437 lookup, once a program has given it
  var saved = Promise.resolve();  // the files of the last run, kept

  // The state of the run on show, for tests and for anyone who asks.
  var magiro = window.magiro = { finished: false, status: null, errors: '', marks: [], stats: null };
  magiro.screenText = function () { return current ? current.text(0) : ''; };
  magiro.screenPNG = function () { return current ? current.picture() : null; };
  magiro.copyText = function () { return current ? current.text(1) : ''; };

  function say(text) { $('mensaje').textContent = text; }
  function notice(text) { $('aviso').textContent = text; }

  // An ended program's exit by exit() from inside a resumed wait reaches
  // the browser as a rejected promise: it is no fault.
  window.addEventListener('unhandledrejection', function (e) {
    if (e.reason && e.reason.name === 'ExitStatus') e.preventDefault();
  });

  // ------------------------------------------------------------ loading

  function factory(name) {
    if (!factories[name]) {
      factories[name] = new Promise(function (resolve, reject) {
        var script = document.createElement('script');
        script.src = name + '.js';
        script.onload = function () { resolve(window['magiro_' + name]); };
        script.onerror = function () { reject(new Error('no se puede cargar ' + name + '.js')); };
        document.head.appendChild(script);
      });
      compiled[name] = WebAssembly.compileStreaming ?
        WebAssembly.compileStreaming(fetch(name + '.wasm')) :
        fetch(name + '.wasm').then(function (r) { return r.arrayBuffer(); }).then(WebAssembly.compile);
    }
    return Promise.all([factories[name], compiled[name]]);
  }

  // ------------------------------------------------------------ a run

  // Runs `words` (the program's name and its arguments). options: keys (a
  // key script: a scripted run), clock, idle, space; ended(status), for
  // what follows the run.
  function start(words, options) {
    stop();
    magiro.finished = false;
    magiro.status = null;
    magiro.errors = '';
    magiro.marks = [];
    magiro.stats = null;
    magiro.firstFrameMs = null;
    magiro.endedAt = null;
    say('');
    notice('');
    $('otra').hidden = true;
    var name = words[0];
    if (programs.indexOf(name) < 0) {
      say('No hay ningún programa ' + name + ': son ' + programs.join(', ') + '.');
      magiro.finished = true;
      return;
    }
    var run = { module: null, over: false, finalText: '', finalCopy: '', finalPicture: null };
    run.text = function (kind) {
      if (run.over) return kind === 0 ? run.finalText : run.finalCopy;
      var d = run.module && run.module.magiroDisplay;
      var t = d && d.text ? d.text(kind) : null;
      return t === null ? '' : t;
    };
    run.picture = function () {
      if (run.over) return run.finalPicture ? run.finalPicture() : null;
      var d = run.module && run.module.magiroDisplay;
      return d && d.picture ? d.picture() : null;
    };
    current = run;

    var settings = {};
    if (options.keys !== undefined) {
      settings.MAGIRO_DISPLAY = 'headless';
      settings.MAGIRO_KEYS = options.keys;
    }
    if (options.clock !== undefined) settings.MAGIRO_CLOCK_START = options.clock;
    if (options.idle !== undefined) settings.MAGIRO_IDLE_LIMIT = options.idle;

    // The run is over once what it wrote is kept too: a reload then finds it.
    function finish(status) {
      if (run.over || current !== run) return;
      run.over = true;
      magiro.endedAt = performance.now();
      var files = run.module && run.module.magiroFiles;
      saved = files && files.saved ? files.saved() : Promise.resolve();
      saved.then(function () {
        if (current !== run) return;
        magiro.status = status;
        magiro.finished = true;
        listFiles();
        if (magiro.errors) say(magiro.errors);
        if (options.ended) options.ended(status);
      });
    }

    var config = {
      arguments: words.slice(1),
      magiroSettings: settings,
      magiroScreen: {
        canvas: canvas,
        keys: keyboard,
        resized: fit,
        shown: function () { if (current === run) magiro.firstFrameMs = performance.now(); },
        mark: function (n, text, png) {
          if (current !== run) return;
          var mark = { text: text };
          Object.defineProperty(mark, 'png', { get: png, enumerable: true });
          magiro.marks.push(mark);
        },
        ended: function (text, png, stats) {
          if (current !== run) return;
          run.finalText = text;
          run.finalPicture = png;
          run.finalCopy = run.module ? run.module.magiroDisplay.text(1) || '' : '';
          magiro.stats = stats;
        },
        bell: function () {
          $('marco').classList.add('destello');
          setTimeout(function () { $('marco').classList.remove('destello'); }, 80);
        },
      },
      magiroFiles: {
        folder: folder,
        samples: window.magiroEjemplos || {},
        space: options.space !== undefined ? Number(options.space) : folderSpace,
        failed: function (err) { notice('Los ficheros no se han podido guardar en el navegador (' + err + ').'); },
        changed: function () { if (current === run) listFiles(); },
      },
      print: function (line) { magiro.errors += line + '\n'; },
      printErr: function (line) { magiro.errors += line + '\n'; },
      onRuntimeInitialized: function () {
        if (!toCp437 && this.magiroDisplay.cp437) toCp437 = this.magiroDisplay.cp437();
      },
      onExit: finish,
      onAbort: function (what) {
        if (current !== run) return;
        magiro.errors += 'El programa ha fallado: ' + what + '\n';
        if (run.module && run.module.magiroDisplay.stop) run.module.magiroDisplay.stop();
        finish(null);
      },
    };
    keyboard.value = '';
    keyboard.focus();
    // The files of the run before are kept first: this one reads them.
    Promise.all([factory(name), saved]).then(function (got) {
      if (current !== run) return;
      var wasm = got[0][1];
      config.instantiateWasm = function (imports, done) {
        WebAssembly.instantiate(wasm, imports).then(function (instance) { done(instance, wasm); });
        return {};
      };
      run.module = config;  // the factory fills this object in as the module
      return got[0][0](config);
    }).catch(function (err) {
      say(String(err && err.message || err));
      magiro.finished = true;
    });
  }

  // Leaves the run on show: a program still running is stopped where it
  // waits (it never resumes), what it wrote is kept.
  function stop() {
    var run = current;
    current = null;
    if (!run || run.over || !run.module) return;
    run.over = true;
    if (run.module.magiroDisplay && run.module.magiroDisplay.stop) run.module.magiroDisplay.stop();
    if (run.module.magiroFiles && run.module.magiroFiles.saved) saved = run.module.magiroFiles.saved();
  }

  // ------------------------------------------------------------ the screen

  // The picture enlarged by the largest whole number that fits the page.
  function fit() {
    var w = canvas.width, h = canvas.height;
    var full = document.fullscreenElement === $('marco');
    var roomW = full ? window.innerWidth : $('marco').clientWidth;
    var roomH = full ? window.innerHeight : window.innerHeight - $('cabecera').offsetHeight - 80;
    var zoom = Math.max(1, Math.floor(Math.min(roomW / w, roomH / h)));
    canvas.style.width = w * zoom + 'px';
    canvas.style.height = h * zoom + 'px';
  }
  window.addEventListener('resize', fit);
  document.addEventListener('fullscreenchange', function () { fit(); keyboard.focus(); });
  $('marco').addEventListener('click', function () { keyboard.focus(); });

  $('completa').addEventListener('click', function () {
    if (document.fullscreenElement) document.exitFullscreen();
    else $('marco').requestFullscreen();
    keyboard.focus();
  });

  function stamp() {
    var d = new Date(), two = function (n) { return (n < 10 ? '0' : '') + n; };
    return d.getFullYear() + two(d.getMonth() + 1) + two(d.getDate()) + '-' + two(d.getHours()) +
           two(d.getMinutes()) + two(d.getSeconds());
  }

  function download(name, href) {
    var a = document.createElement('a');
    a.href = href;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
  }

  // As the window's F12: the screen at its own resolution.
  $('captura').addEventListener('click', function () {
    var png = magiro.screenPNG();
    if (png) download((current && current.name || 'MAGIRO') + '-' + stamp() + '.png', png);
    keyboard.focus();
  });

  // As the window's copy: the 80x25 text without trailing blanks.
  $('copiar').addEventListener('click', function () {
    var text = magiro.copyText();
    if (navigator.clipboard) navigator.clipboard.writeText(text).catch(function () {});
    keyboard.focus();
  });

  // ------------------------------------------------------------ files

  function files() { return current && current.module && current.module.magiroFiles; }

  // The folder's files, each a link that downloads it; rebuilt only when
  // what it lists changes.
  var listed = '';
  function listFiles() {
    var f = files(), list = $('lista');
    var entries = f && f.list ? f.list().filter(function (e) { return e.file; })
      .sort(function (a, b) { return a.name < b.name ? -1 : 1; }) : [];
    var now = JSON.stringify(entries);
    if (now === listed) return;
    listed = now;
    list.textContent = '';
    entries.forEach(function (e) {
      var li = document.createElement('li'), a = document.createElement('a');
      a.textContent = e.name;
      a.href = '#';
      a.title = 'Descargar ' + e.name;
      a.addEventListener('click', function (ev) {
        ev.preventDefault();
        var now = files();
        if (!now) return;
        var url = URL.createObjectURL(new Blob([now.read(e.name)]));
        download(e.name, url);
        setTimeout(function () { URL.revokeObjectURL(url); }, 10000);
      });
      li.appendChild(a);
      li.appendChild(document.createTextNode(' (' + e.size + ' bytes)'));
      list.appendChild(li);
    });
  }
  $('ficheros').addEventListener('toggle', listFiles);

  // A name the programs can hold: one name (no folder), each character in
  // code page 437 and none a control character.
  function nameProblem(name) {
    if (!name || name === '.' || name === '..' || name.indexOf('/') >= 0) return 'no es un nombre de fichero';
    if (!toCp437) return null;
    var bad = Array.from(name).filter(function (ch) { var c = toCp437(ch); return c < 0x20 || c === 0x7F; });
    return bad.length ? 'los programas no pueden escribir ' + bad.join('') + ' (no está en la página de códigos 437)'
      : null;
  }

  $('subir').addEventListener('click', function () { $('elegir').click(); });
  $('elegir').addEventListener('change', function () {
    var file = this.files[0], f = files();
    this.value = '';
    if (!file || !f || !f.write) return;
    var problem = nameProblem(file.name);
    if (problem) return notice('No se sube "' + file.name + '": ' + problem + '.');
    if (file.size > uploadLimit) return notice('No se sube "' + file.name + '": tiene más de 8 MB.');
    if (f.list().some(function (e) { return e.name === file.name; }) &&
        !window.confirm('Ya hay un fichero "' + file.name + '". ¿Reemplazarlo?')) return;
    file.arrayBuffer().then(function (data) {
      try {
        f.write(file.name, new Uint8Array(data));
        notice('Subido "' + file.name + '".');
      } catch (err) {
        notice('No se sube "' + file.name + '": la carpeta no tiene sitio (32 MB en todo).');
      }
      listFiles();
      keyboard.focus();
    });
  });

  // ------------------------------------------------------------ the catalogue

  function showProgram(heading) {
    $('catalogo').hidden = true;
    $('programa').hidden = false;
    $('titulo').textContent = heading;
    fit();
  }

  function showCatalogue() {
    stop();
    $('programa').hidden = true;
    $('catalogo').hidden = false;
    $('titulo').textContent = 'Programas de ejemplo de C y C++';
    titles.then(function (table) {
      var c = $('catalogo');
      if (c.childNodes.length || !table) return;
      var p = document.createElement('p');
      var portada = document.createElement('a');
      portada.href = '#PORTADA';
      portada.textContent = 'La portada del curso';
      p.appendChild(portada);
      c.appendChild(p);
      table.cursos.forEach(function (curso) {
        var h2 = document.createElement('h2');
        h2.textContent = 'Lecciones de ' + curso.lenguaje;
        c.appendChild(h2);
        curso.lecciones.forEach(function (leccion) {
          var h3 = document.createElement('h3');
          h3.textContent = 'Lección ' + leccion.numero + ': ' + leccion.tema;
          c.appendChild(h3);
          var ol = document.createElement('ol');
          leccion.titulos.forEach(function (titulo, i) {
            var li = document.createElement('li'), a = document.createElement('a');
            a.href = '#' + curso.programa + '/' + leccion.numero + '/' + (i + 1);
            a.textContent = titulo;
            li.appendChild(a);
            ol.appendChild(li);
          });
          c.appendChild(ol);
        });
      });
    });
  }

  // The heading of a program: its command line and its title in the table.
  function heading(words) {
    var text = words.join(' ');
    return titles.then(function (table) {
      var curso = table && table.cursos.filter(function (c) { return c.programa === words[0]; })[0];
      var leccion = curso && curso.lecciones.filter(function (l) { return String(l.numero) === words[2]; })[0];
      var titulo = leccion && leccion.titulos[Number(words[3]) - 1];
      if (words[0] === 'PORTADA') titulo = 'Portada del curso';
      return titulo ? text + ': ' + titulo : text;
    });
  }

  // A program run for a student: when it ends the page says so and offers
  // to run it again.
  function runForStudent(words, options) {
    showProgram(words.join(' '));
    heading(words).then(function (h) { if (!$('programa').hidden) $('titulo').textContent = h; });
    options.ended = function (status) {
      notice(status === null ? 'El programa ha fallado.' : 'El programa ha terminado (estado ' + status + ').');
      $('otra').hidden = false;
      $('otra').onclick = function () { runForStudent(words, options); };
    };
    start(words, options);
    if (current) current.name = words[0];
  }

  function route() {
    var params = new URLSearchParams(window.location.search);
    if (params.has('run')) {
      var words = params.get('run').split(' ').filter(function (w) { return w.length > 0; });
      var options = {};
      ['keys', 'clock', 'idle', 'space'].forEach(function (k) { if (params.has(k)) options[k] = params.get(k); });
      return runForStudent(words, options);
    }
    var hash = decodeURIComponent(window.location.hash.slice(1));
    if (!hash) return showCatalogue();
    var parts = hash.split('/');
    runForStudent([parts[0], '!'].concat(parts.slice(1)), {});
  }

  window.addEventListener('hashchange', route);
  // Leaving the page: what the program has written is handed to the store.
  window.addEventListener('pagehide', function () {
    var f = files();
    if (f && f.saved) f.saved();
  });
  // The course starts with its title screen; the catalogue follows once a
  // key has ended it.
  if (!window.location.search && !window.location.hash) {
    showProgram('MAGIRO DE C/C++');
    start(['PORTADA', '!'], { ended: function () { if (!window.location.hash) showCatalogue(); } });
    if (current) current.name = 'PORTADA';
  } else {
    route();
  }
})();
