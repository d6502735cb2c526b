// Runs before the game starts: the query string becomes the runner's flags
// (?autoplay&rounds=2&seed=7 is --autoplay --rounds 2 --seed 7) and the
// profile folder is read back from the browser's IndexedDB.
(function () {
  var flags = ['--data-dir', '/profile'];
  new URLSearchParams(location.search).forEach(function (value, name) {
    if (name === 'data-dir') return;  // the profile lives where it is kept
    flags.push('--' + name);
    if (value !== '') flags.push(value);
  });
  Module['arguments'] = flags;

  Module['preRun'] = [].concat(Module['preRun'] || [], function () {
    FS.mkdir('/profile');
    FS.mount(IDBFS, {}, '/profile');
    addRunDependency('profile');
    FS.syncfs(true, function (error) {
      if (error) console.error('ringblade: the kept profile cannot be read: ' + error);
      removeRunDependency('profile');
    });
  });

  // One copy at a time; a write during a copy asks for one more after it.
  var copying = false;
  var again = false;
  Module['ringbladeKeepProfile'] = function () {
    if (copying) {
      again = true;
      return;
    }
    copying = true;
    FS.syncfs(false, function (error) {
      copying = false;
      if (error) console.error('ringblade: the profile cannot be kept: ' + error);
      if (again) {
        again = false;
        Module['ringbladeKeepProfile']();
      }
    });
  };
})();
