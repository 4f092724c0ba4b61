// The browser store's entries, mirrored in IndexedDB with strict durability.
//
// localStorage keeps a write in memory and writes it to disk when the browser gets round to it: a
// browser killed seconds after a win comes back without it. IndexedDB with durability "strict"
// reports a transaction complete only once it is on disk. Every write of the store (its
// "ringpour:" entries and its journal) goes to localStorage as before, which the game reads
// synchronously, and to IndexedDB, in order; both carry a generation that counts the writes
// ("ringpour-generation"). Before the game starts, a page whose IndexedDB holds a later generation
// than its localStorage (the browser lost localStorage's last writes) takes IndexedDB's entries
// into localStorage; one whose IndexedDB lags (its last transactions never finished, or it was
// made after the entries were) gives IndexedDB the whole of localStorage. Today's keys stay as
// they are. Where IndexedDB is missing or refused (a sandboxed frame) the store works as before.
(function () {
  var DB = 'ringpour';
  var STORE = 'entries';
  var GENERATION = 'ringpour-generation';
  var opened = null;

  function ours(key) { return key.indexOf('ringpour:') === 0 || key === 'ringpour-journal'; }
  function generationOf(text) {
    var n = parseInt(text, 10);
    return isFinite(n) ? n : 0;
  }
  function database() {
    if (!opened) {
      opened = new Promise(function (resolve, reject) {
        var request = indexedDB.open(DB, 1);
        request.onupgradeneeded = function () { request.result.createObjectStore(STORE); };
        request.onsuccess = function () { resolve(request.result); };
        request.onerror = function () { reject(request.error); };
      });
    }
    return opened;
  }
  function write(changes) {
    return database().then(function (db) {
      return new Promise(function (resolve, reject) {
        var transaction = db.transaction(STORE, 'readwrite', { durability: 'strict' });
        var entries = transaction.objectStore(STORE);
        changes(entries);
        transaction.oncomplete = function () { resolve(); };
        transaction.onerror = transaction.onabort = function () { reject(transaction.error); };
      });
    });
  }
  function readAll() {
    return database().then(function (db) {
      return new Promise(function (resolve) {
        var found = {};
        var cursor = db.transaction(STORE, 'readonly').objectStore(STORE).openCursor();
        cursor.onsuccess = function () {
          var at = cursor.result;
          if (!at) return resolve(found);
          found[at.key] = at.value;
          at.continue();
        };
        cursor.onerror = function () { resolve({}); };
      });
    });
  }
  function localEntries() {
    var found = {};
    for (var i = 0; i < localStorage.length; ++i) {
      var key = localStorage.key(i);
      if (key !== null && (ours(key) || key === GENERATION)) found[key] = localStorage.getItem(key);
    }
    return found;
  }
  function reconcile() {
    return readAll().then(function (kept) {
      var durable = generationOf(kept[GENERATION]);
      var local = generationOf(localStorage.getItem(GENERATION));
      if (durable > local) {
        Object.keys(localEntries()).forEach(function (key) { localStorage.removeItem(key); });
        Object.keys(kept).forEach(function (key) { localStorage.setItem(key, kept[key]); });
        return;
      }
      if (durable === local && Object.keys(kept).length > 0) return;
      var whole = localEntries();
      whole[GENERATION] = String(local);
      return write(function (entries) {
        entries.clear();
        Object.keys(whole).forEach(function (key) { entries.put(whole[key], key); });
      });
    });
  }

  // The writes the game made in the running task, in their order, and the generation after them.
  // They go to IndexedDB in one transaction once the task's own code is done (a transaction
  // commits only after its task ends anyway): a commit of the store writes its journal and entries
  // a dozen times within one task, and one transaction each cost the start over a millisecond.
  var pending = [];
  var pendingGeneration = null;
  function flush() {
    if (pending.length === 0) return;  // already sent by ringpourDurableSettled
    var changes = pending;
    var generation = pendingGeneration;
    pending = [];
    pendingGeneration = null;
    write(function (entries) {
      changes.forEach(function (change) {
        if (change.value === null) entries.delete(change.key);
        else entries.put(change.value, change.key);
      });
      entries.put(generation, GENERATION);
    }).catch(function () {});
  }

  // Called by the store's storage after each localStorage write (null: the entry was removed).
  Module['ringpourDurableWrite'] = function (key, value) {
    if (!Module['ringpourDurable']) return;
    var generation = String(generationOf(localStorage.getItem(GENERATION)) + 1);
    localStorage.setItem(GENERATION, generation);
    if (pending.length === 0) queueMicrotask(flush);
    pending.push({ key: key, value: value });
    pendingGeneration = generation;
  };
  // The last write's transaction, for tests: resolves once everything written so far is on disk.
  Module['ringpourDurableSettled'] = function () {
    if (pending.length > 0) flush();
    return write(function () {}).then(function () { return true; }, function () { return false; });
  };

  // The page reconciles the two as soon as this script runs, while the game's script and wasm are
  // still loading; the game's runtime waits for it before main.
  var settled = false;
  var usable = false;
  var whenSettled = null;
  function settle(ok) {
    settled = true;
    usable = ok;
    if (whenSettled) whenSettled();
  }
  var available = false;
  try {
    available = typeof indexedDB !== 'undefined' && typeof localStorage !== 'undefined';
  } catch (e) {
    available = false;  // storage switched off: reading localStorage throws
  }
  if (available) {
    try {
      reconcile().then(function () { settle(true); }, function () { settle(false); });
    } catch (e) {
      settle(false);
    }
  }

  Module['preRun'] = [].concat(Module['preRun'] || [], [function () {
    if (!available) return;
    if (settled) {
      Module['ringpourDurable'] = usable;
      return;
    }
    addRunDependency('ringpour-durable-storage');
    whenSettled = function () {
      Module['ringpourDurable'] = usable;
      removeRunDependency('ringpour-durable-storage');
    };
  }]);
})();
