// Starts the game on the page: the font first (the game's letters are drawn with it at
// start-up), then glisse.js; and the service worker that keeps the game playable offline.
'use strict';

// The faces start loading at once, alongside the game's code.
var glisseFonts = Promise.all([
  new FontFace('Glisse Sans', 'url(fonts/DejaVuSans.woff2)', {weight: '400'}),
  new FontFace('Glisse Sans', 'url(fonts/DejaVuSans-Bold.woff2)', {weight: '700'}),
].map(function (face) {
  return face.load().then(function () {
    document.fonts.add(face);
  });
})).catch(function (error) {
  console.error('glisse: the font did not load', error);
});

var Module = {
  canvas: document.getElementById('canvas'),
  preRun: [function () {
    Module.addRunDependency('fonts');
    glisseFonts.then(function () {
      Module.removeRunDependency('fonts');
    });
  }, function () {
    // One tab at a time owns the save; a second one says so instead of overwriting it.
    // A page being reloaded or closed lets go of the lock a moment after the new one
    // starts, so a page waits a few seconds for it before taking the save as in use.
    if (!navigator.locks) return;
    Module.addRunDependency('save-lock');
    var decided = function (owner) {
      Module.glisseSaveOwner = owner;
      Module.removeRunDependency('save-lock');
    };
    var giveUp = new AbortController();
    var timer = setTimeout(function () {
      giveUp.abort();
    }, 3000);
    navigator.locks.request('glisse-save', {signal: giveUp.signal}, function () {
      clearTimeout(timer);
      decided(true);
      return new Promise(function () {});  // held for the page's life
    }).catch(function () {
      decided(false);
    });
  }],
  print: function (text) {
    console.log(text);
  },
  printErr: function (text) {
    console.warn(text);
  },
};

if ('serviceWorker' in navigator) {
  window.addEventListener('load', function () {
    navigator.serviceWorker.register('sw.js').catch(function (error) {
      console.warn('glisse: no offline play', error);
    });
  });
}
