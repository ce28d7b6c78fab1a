// Runs a program of the web edition under node, with the arguments given:
//   node --no-experimental-fetch node_run.js build-web/site/DEMOC.js ! 6 1
// (the site's programs are module factories, for the page's runs).
'use strict';
const path = require('path');
const factory = require(path.resolve(process.argv[2]));
factory({ arguments: process.argv.slice(3) });
