// The page of the web edition. A scripted run, the same interface as the
// headless display: index.html?run=DEMOC+!+6+1&keys=<key script>[&clock=N]
// [&idle=N] runs the program with that key script and virtual time, and
// window.magiro tells when it has finished, its exit status and the last
// screen as the headless display writes it.
(function () {
  'use strict';
  var programs = ['DEMOC', 'DEMOCPP', 'PORTADA'];
  var magiro = { finished: false, status: null, errors: '' };
  var screen = [];
  magiro.screenText = function () { return screen.length ? screen.join('\n') + '\n' : ''; };
  window.magiro = magiro;

  function say(text) { document.getElementById('mensaje').textContent = text; }

  var params = new URLSearchParams(window.location.search);
  var run = params.get('run');
  if (!run) {
    say('index.html?run=DEMOC+!+3+1&keys=...');
    return;
  }
  var words = run.split(' ').filter(function (w) { return w.length > 0; });
  if (programs.indexOf(words[0]) < 0) {
    say('No hay ningún programa ' + words[0] + ': son ' + programs.join(', ') + '.');
    magiro.finished = true;
    return;
  }
  var settings = { MAGIRO_DISPLAY: 'headless', MAGIRO_KEYS: params.get('keys') || '' };
  if (params.has('clock')) settings.MAGIRO_CLOCK_START = params.get('clock');
  if (params.has('idle')) settings.MAGIRO_IDLE_LIMIT = params.get('idle');

  window.Module = {
    arguments: words.slice(1),
    magiroSettings: settings,
    print: function (line) { screen.push(line); },
    printErr: function (line) { magiro.errors += line + '\n'; },
    onExit: function (status) {
      magiro.status = status;
      magiro.finished = true;
      document.getElementById('pantalla').textContent = magiro.screenText();
      if (magiro.errors) say(magiro.errors);
    },
  };
  var script = document.createElement('script');
  script.src = words[0] + '.js';
  document.body.appendChild(script);
})();
