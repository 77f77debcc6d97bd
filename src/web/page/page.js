'use strict';
// The page only draws the cells the game hands it and forwards key events to it; the game,
// its key table and its code page are all in the C++ program (hooves.js and its wasm).
var hoovesPage = (function () {
  const columns = 40;
  const rows = 16;
  const screen = document.getElementById('screen');
  const status = document.getElementById('status');
  const newGame = document.getElementById('new-game');
  const continueGame = document.getElementById('continue-game');
  const choices = document.getElementById('choices');
  const strip = document.getElementById('keys');
  const cells = [];
  for (let row = 0; row < rows; ++row) {
    const line = document.createElement('div');
    for (let column = 0; column < columns; ++column) {
      const cell = document.createElement('span');
      cell.textContent = ' ';
      cell.className = 'f7 b0';
      line.appendChild(cell);
      cells.push(cell);
    }
    screen.appendChild(line);
  }

  // Box-drawing lines are drawn edge to edge in the cell's colour, two bits an arm (up, down,
  // left, right: none, single, double), so that they join whatever the font.
  const lineStyles = new Map();
  function lineStyle(arms) {
    let style = lineStyles.get(arms);
    if (style) return style;
    const images = [];
    const sizes = [];
    const positions = [];
    const sides = [['up', '0'], ['down', '100%'], ['left', '0'], ['right', '100%']];
    sides.forEach(([side, edge], k) => {
      const weight = (arms >> (2 * k)) & 3;
      if (weight === 0) return;
      const vertical = side === 'up' || side === 'down';
      const reach = weight === 1 ? 'calc(50% + var(--t) / 2)' : 'calc(50% + var(--g) + var(--t) / 2)';
      const across = weight === 1 ? ['50%'] : ['calc(50% - var(--g))', 'calc(50% + var(--g))'];
      for (const offset of across) {
        images.push('linear-gradient(currentColor, currentColor)');
        sizes.push(vertical ? `var(--t) ${reach}` : `${reach} var(--t)`);
        positions.push(vertical ? `${offset} ${edge}` : `${edge} ${offset}`);
      }
    });
    style = {image: images.join(','), size: sizes.join(','), position: positions.join(',')};
    lineStyles.set(arms, style);
    return style;
  }

  let cursorCell = null;
  function paint(words, cursor) {
    for (let i = 0; i < words.length; i += 2) {
      const a = words[i];
      const cell = cells[a & 1023];
      const attribute = (a >> 10) & 255;
      const arms = (a >> 18) & 255;
      cell.textContent = String.fromCodePoint(words[i + 1]);
      cell.className = `f${attribute & 15} b${(attribute >> 4) & 7}` + (attribute & 128 ? ' k' : '') +
          (arms ? ' line' : '');
      const style = arms ? lineStyle(arms) : {image: '', size: '', position: ''};
      cell.style.backgroundImage = style.image;
      cell.style.backgroundSize = style.size;
      cell.style.backgroundPosition = style.position;
    }
    if (cursorCell) cursorCell.classList.remove('cursor');
    cursorCell = cursor >= 0 ? cells[cursor] : null;
    if (cursorCell) cursorCell.classList.add('cursor');
  }

  // The screen keeps its shape (cells twice as tall as wide) and fills what the window leaves
  // beside the key strip and the status line.
  function fit() {
    const spare = strip.offsetHeight + status.offsetHeight + choices.offsetHeight + 8;
    const width = Math.floor(Math.min(window.innerWidth / columns,
                                      (window.innerHeight - spare) / (2 * rows)));
    const cell = Math.max(width, 2);
    screen.style.setProperty('--cw', `${cell}px`);
    screen.style.setProperty('--ch', `${2 * cell}px`);
    // Whole pixels, so that a line has the same width all along.
    screen.style.setProperty('--t', `${Math.max(1, Math.round(cell / 8))}px`);
    screen.style.setProperty('--g', `${Math.max(2, Math.round(cell / 5))}px`);
  }
  window.addEventListener('resize', fit);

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

  let playing = false;
  let waiting = null;
  // A C string for the length of one call. (Not ccall: while the game waits, ccall would take
  // the call for part of the waiting game and hand back a promise.)
  function withString(text, use) {
    const size = lengthBytesUTF8(text) + 1;
    const pointer = Module._malloc(size);
    try {
      stringToUTF8(text, pointer, size);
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
  strip.addEventListener('mousedown', (event) => event.preventDefault());
  strip.addEventListener('click', (event) => {
    const button = event.target.closest('button');
    if (button) forward(button.dataset.key, '', 0);
  });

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

  let fault = '';
  function reportFault(what) { fault = what; }

  function offer(message) {
    status.textContent = message;
    continueGame.hidden = savedGame() === null;
    newGame.hidden = false;
    fit();
    (continueGame.hidden ? newGame : continueGame).focus();
  }

  function play(continued) {
    status.textContent = '';
    newGame.hidden = continueGame.hidden = true;
    fault = '';
    playing = true;
    fit();
    const [high, low] = seed();
    Module.ccall('hooves_play', 'number', ['number', 'number', 'number'],
                 [high, low, continued ? 1 : 0], {async: true}).then((ended) => {
      playing = false;
      if (ended === 1) offer(`${fault.charAt(0).toUpperCase()}${fault.slice(1)}.`);
      else offer(fault ? `The game stopped: ${fault}` : 'The game is over.');
    });
  }
  newGame.addEventListener('click', () => play(false));
  continueGame.addEventListener('click', () => play(true));

  // One game per save: the page holds the browser's lock for as long as it is open, so that a
  // second tab waits, and says so, instead of overwriting the first one's game.
  function start() {
    const begin = () => {
      if (savedGame() === null) play(false);
      else offer('A game is saved in this browser.');
      return new Promise(() => {});
    };
    if (!navigator.locks) {
      begin();
      return;
    }
    navigator.locks.request('hooves-saved-game', {ifAvailable: true}, (lock) => {
      if (lock) return begin();
      status.textContent = 'The game is open in another tab of this browser; it starts here ' +
          'when that tab is closed.';
      fit();
      navigator.locks.request('hooves-saved-game', begin);
      return null;
    });
  }

  return {paint, beep, nextKeyEvent, untilShown, reportFault, storage, start};
})();

var Module = Module || {};
Module.onRuntimeInitialized = () => hoovesPage.start();
