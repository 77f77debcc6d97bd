'use strict';
// The page around the game: it draws the cells the game hands it (cells.js), forwards key
// events and the strip's buttons (key_strip.js), says what changed (narrator.js), keeps the
// save in the browser, and offers a game when none is running. The game, its key table and
// its code page are all in the C++ program (hooves.js and its wasm).
var hoovesPage = (function () {
  const byId = (id) => document.getElementById(id);
  const stage = byId('stage');
  const status = byId('status');
  const panel = byId('panel');
  const panelText = byId('panel-text');
  const standings = byId('standings');
  const newGame = byId('new-game');
  const continueGame = byId('continue-game');
  const previousGame = byId('previous-game');
  const cells = hoovesCells(byId('screen'));
  const narrator = hoovesNarrator(cells, byId('narration'));

  let playing = false;
  const strip = hoovesKeyStrip(byId('keys'), (key) => {
    if (playing) {
      forward(key, '', 0);
    } else if (key === 'Enter') {
      // Over the game's end or the offer of a saved game, Enter takes the first choice.
      [continueGame, newGame].find((button) => !button.hidden)?.click();
    }
  });

  function paint(words, cursor) {
    cells.paint(words, cursor);
    // The cursor is shown only while the game waits for a key.
    narrator.heard(cursor >= 0);
  }

  // The screen fills what the window leaves beside the status line and the key strip.
  function fit() {
    const strips = strip.keepHeight() + status.offsetHeight;
    const box = cells.fit(window.innerWidth, window.innerHeight - strips);
    stage.style.marginLeft = `${box.left}px`;
    stage.style.setProperty('--ph', `${2 * box.cell}px`);
    stage.style.width = `${box.width}px`;
    stage.style.height = `${box.height}px`;
  }
  window.addEventListener('resize', fit);
  fit();

  let audio = null;
  function beep() {
    try {
      audio = audio || new AudioContext();
      const tone = audio.createOscillator();
      tone.frequency.value = 800;
      tone.connect(audio.destination);
      tone.start();
      tone.stop(audio.currentTime + 0.1);
    } catch (e) {
      // A page that may not make sounds yet stays silent.
    }
  }

  let waiting = null;
  // A C string for the length of one call. (Not ccall: while the game waits, ccall would take
  // the call for part of the waiting game and hand back a promise.)
  function withString(text, use) {
    const size = Module.lengthBytesUTF8(text) + 1;
    const pointer = Module._malloc(size);
    try {
      Module.stringToUTF8(text, pointer, size);
      return use(pointer);
    } finally {
      Module._free(pointer);
    }
  }
  function forward(key, code, modifiers) {
    if (!playing) return false;
    const taken = withString(key, (k) => withString(code, (c) => Module._hooves_key(k, c, modifiers))) !== 0;
    if (taken && waiting) {
      const wake = waiting;
      waiting = null;
      wake();
    }
    return taken;
  }
  function nextKeyEvent() {
    return new Promise((resolve) => { waiting = resolve; });
  }
  function untilShown() {
    return new Promise((resolve) => {
      const check = () => {
        if (document.hidden) return;
        document.removeEventListener('visibilitychange', check);
        resolve();
      };
      document.addEventListener('visibilitychange', check);
      check();
    });
  }

  window.addEventListener('keydown', (event) => {
    if (event.isComposing) return;
    const modifiers = (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) |
        (event.metaKey ? 8 : 0);
    if (forward(event.key, event.code, modifiers)) event.preventDefault();
  });

  // The keys the game waits for, as the program numbers them: any, a yes or a no, scrolling.
  const keySets = ['any', 'yes_no', 'scrolling'];
  function offerKeys(request) {
    strip.offer(keySets[request] ?? 'any');
  }

  // ?seed=N plays the same game every time; otherwise the seed comes from the browser.
  function seed() {
    const asked = new URLSearchParams(window.location.search).get('seed');
    if (asked !== null && /^[0-9]{1,19}$/.test(asked)) {
      const n = BigInt.asUintN(64, BigInt(asked));
      return [Number(n >> 32n), Number(n & 0xffffffffn)];
    }
    return Array.from(crypto.getRandomValues(new Uint32Array(2)));
  }

  // The browser's storage for this page's address, where the game keeps its save. Only the
  // calls live here; when and what to keep is the game's own. A write answers 0 when kept,
  // 1 when the browser keeps nothing for the page, 2 when its storage is full.
  function local() {
    try {
      return window.localStorage;
    } catch (e) {
      return null;  // storage switched off
    }
  }
  const storage = {
    read(name) {
      try {
        return local()?.getItem(name) ?? null;
      } catch (e) {
        return null;
      }
    },
    write(name, text) {
      const kept = local();
      if (!kept) return 1;
      try {
        kept.setItem(name, text);
        return 0;
      } catch (e) {
        return e.name === 'QuotaExceededError' ? 2 : 1;
      }
    },
    remove(name) {
      try {
        local()?.removeItem(name);
      } catch (e) {
        // Nothing kept, nothing to remove.
      }
    },
  };
  const savedGame = () => storage.read('hooves-saved-game');
  const gameBefore = () => storage.read('hooves-saved-game.previous');

  let fault = '';
  function reportFault(what) { fault = what; }
  let table = '';
  function showStandings(text) { table = text; }

  // Over the screen: what happened, the standings when a game ended, and the games on offer.
  function offer(message, shownStandings) {
    panelText.textContent = message;
    standings.textContent = shownStandings;
    standings.hidden = shownStandings === '';
    continueGame.hidden = savedGame() === null;
    previousGame.hidden = gameBefore() === null;
    newGame.hidden = false;
    panel.hidden = false;
    strip.offer('over');
    narrator.say([message, shownStandings].filter((s) => s).join('\n'));
    (continueGame.hidden ? newGame : continueGame).focus();
  }

  // Which game hooves_play plays, as the program numbers them.
  const games = {new: 0, saved: 1, before: 2};
  function play(which) {
    status.textContent = '';
    panel.hidden = true;
    fault = '';
    table = '';
    playing = true;
    strip.offer('any');
    const [high, low] = seed();
    Module.ccall('hooves_play', 'number', ['number', 'number', 'number'], [high, low, which],
                 {async: true}).then((ended) => {
      playing = false;
      if (ended === 1) offer(`${fault.charAt(0).toUpperCase()}${fault.slice(1)}.`, '');
      else if (fault) offer(`The game stopped: ${fault}`, '');
      else offer('The game is over.', table);
    });
  }
  newGame.addEventListener('click', () => play(games.new));
  continueGame.addEventListener('click', () => play(games.saved));
  previousGame.addEventListener('click', () => play(games.before));

  // One game per save: the page holds the browser's lock for as long as it is open, so that a
  // second tab waits, and says so, instead of overwriting the first one's game.
  function start() {
    status.textContent = '';
    const begin = () => {
      if (savedGame() === null) play(games.new);
      else offer('A game is saved in this browser.', '');
      return new Promise(() => {});
    };
    if (!navigator.locks) {
      begin();
      return;
    }
    navigator.locks.request('hooves-saved-game', {ifAvailable: true}, (lock) => {
      if (lock) return begin();
      panelText.textContent = 'The game is open in another tab of this browser; it starts ' +
          'here when that tab is closed.';
      for (const hidden of [standings, continueGame, newGame, previousGame]) hidden.hidden = true;
      panel.hidden = false;
      navigator.locks.request('hooves-saved-game', begin);
      return null;
    });
  }

  return {paint, beep, nextKeyEvent, untilShown, offerKeys, reportFault, storage, showStandings,
          start};
})();

var Module = Module || {};
Module.onRuntimeInitialized = () => hoovesPage.start();
