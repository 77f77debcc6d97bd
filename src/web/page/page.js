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
  const refusals = byId('refusals');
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
  // 1 when the browser keeps nothing for the page, 2 when its storage is full, 3 when another
  // tab has taken the game over (see storedLock); usable answers 0 or 1 alike.
  function local() {
    try {
      return window.localStorage;
    } catch (e) {
      return null;  // storage switched off
    }
  }
  // What keeps this tab from changing the save, as a write answers it: nothing (0) under the
  // browser's own lock.
  let guard = () => 0;
  const storage = {
    usable() {
      try {
        local().getItem('hooves-saved-game');
        return 0;
      } catch (e) {
        return 1;
      }
    },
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
      const refused = guard();
      if (refused !== 0) return refused;
      try {
        kept.setItem(name, text);
        return 0;
      } catch (e) {
        return e.name === 'QuotaExceededError' ? 2 : 1;
      }
    },
    remove(name) {
      if (guard() !== 0) return;
      try {
        local()?.removeItem(name);
      } catch (e) {
        // Nothing kept, nothing to remove.
      }
    },
  };

  // What the program says of the save (1) or of the game before (2): null when there is none,
  // '' when it would be picked up, else why not.
  function refusal(which) {
    const said = Module._hooves_save_refusal(which);
    if (said === 0) return null;
    try {
      return Module.UTF8ToString(said);
    } finally {
      Module._free(said);
    }
  }

  let fault = '';
  function reportFault(what) { fault = what; }
  let table = '';
  function showStandings(text) { table = text; }

  // Over the screen: what happened, the standings when a game ended, and the games on offer. A
  // save that would be refused is not offered, and the panel says why.
  function offer(message, shownStandings) {
    const saved = refusal(games.saved);
    const before = refusal(games.before);
    const refused = [];
    if (saved) {
      refused.push(`The saved game cannot be continued: ${saved}. A new game sets it aside ` +
                   'when it first saves.');
    }
    if (before) refused.push(`The game before cannot be continued: ${before}.`);
    panelText.textContent = message;
    refusals.textContent = refused.join(' ');
    refusals.hidden = refused.length === 0;
    standings.textContent = shownStandings;
    standings.hidden = shownStandings === '';
    continueGame.hidden = saved !== '';
    previousGame.hidden = before !== '';
    newGame.hidden = false;
    panel.hidden = false;
    strip.offer('over');
    narrator.say([message, ...refused, shownStandings].filter((s) => s).join('\n'));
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

  // A lock of the page's own in storage, for a browser without Web Locks (a page served over
  // plain http from a network address): the holder's name with the time it last said it was
  // there, which it renews every few seconds and whenever a waiting tab asks over a
  // BroadcastChannel. A claim holds once it is still there after a rival's claim had time to
  // arrive; a tab lets go when its page goes, and one that vanished unseen stops answering and
  // its time lapses. Every change to the save first checks that this tab still holds the lock,
  // so a tab that lost it (frozen while hidden, say) never overwrites the game that the tab
  // which took over plays: it says so and plays on unsaved.
  function storedLock(kept, lost) {
    const item = 'hooves-saved-game.lock';
    const me = Array.from(crypto.getRandomValues(new Uint32Array(2)), (n) => n.toString(36)).join('-');
    const beat = 2000;
    // A hidden tab's timers may run only once a minute, so only a time this old is surely gone.
    const lapse = 150000;
    const settle = 500;
    const answerWithin = 1000;
    const channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(item) : null;
    const heard = new Set();
    const wait = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
    let holding = false;
    let renewing = 0;

    function holder() {
      try {
        const held = JSON.parse(kept.getItem(item));
        return typeof held?.tab === 'string' && typeof held.at === 'number' ? held : null;
      } catch (e) {
        return null;
      }
    }
    const mine = () => holder()?.tab === me;
    // False when storage has no room even for the lock.
    function stamp() {
      try {
        kept.setItem(item, JSON.stringify({tab: me, at: Date.now()}));
        return true;
      } catch (e) {
        return false;
      }
    }
    let full = false;

    if (channel) {
      channel.onmessage = ({data}) => {
        if (data?.ask && holding && mine()) {
          channel.postMessage({here: me});
          stamp();
        }
        if (typeof data?.here === 'string') heard.add(data.here);
      };
    }

    // True when the tab named in the lock is gone: its time long lapsed, or, where tabs can ask,
    // silent when asked and not renewed since.
    async function gone(held) {
      if (!held || held.tab === me) return true;
      const age = Date.now() - held.at;
      if (age >= lapse) return true;
      if (!channel || age < 3 * beat) return false;
      heard.delete(held.tab);
      channel.postMessage({ask: true});
      await wait(answerWithin);
      const now = holder();
      return !heard.has(held.tab) && now?.tab === held.tab && now.at === held.at;
    }

    // True once this tab holds the lock; a storage too full to hold it is told as full, and then
    // the tab plays without changing the save.
    async function claim() {
      if (!(await gone(holder()))) return false;
      full = !stamp();
      if (full) return true;
      await wait(settle);
      return mine();
    }

    // True while this tab holds the lock; the first time it finds the lock taken, it says so.
    function keeps() {
      if (holding && !mine()) {
        letGo();
        lost();
      }
      return holding;
    }
    function renew() {
      if (keeps()) stamp();
    }
    function hold() {
      if (full) return;
      holding = true;
      renewing = setInterval(renew, beat);
    }
    function letGo() {
      holding = false;
      clearInterval(renewing);
    }

    // A page put away for later lets go, and takes the lock again if it is free when it is shown;
    // one that goes while it claims the lock lets go of its claim.
    let putAway = false;
    window.addEventListener('pagehide', () => {
      if (!mine()) return;
      putAway = holding;
      letGo();
      kept.removeItem(item);
    });
    window.addEventListener('pageshow', (event) => {
      if (!event.persisted || !putAway) return;
      putAway = false;
      claim().then((taken) => (taken ? hold() : lost()));
    });

    // Resolves once this tab holds the lock; `waiting` is called once if it must wait.
    async function acquire(waiting) {
      let told = false;
      while (!(await claim())) {
        if (!told) waiting();
        told = true;
        await new Promise((resolve) => {
          const freed = (event) => {
            if (event.key === item || event.key === null) done();
          };
          const timer = setTimeout(() => done(), beat);
          function done() {
            clearTimeout(timer);
            window.removeEventListener('storage', freed);
            resolve();
          }
          window.addEventListener('storage', freed);
        });
      }
      hold();
    }

    // What a write of the save answers instead of writing: 0 when it may write.
    const guards = () => (full ? 2 : keeps() ? 0 : 3);
    return {acquire, guards};
  }

  // One game per save: the tab that plays holds the save's lock for as long as it is open, so
  // that a second tab waits, and says so, instead of overwriting the first one's game. A page
  // whose browser keeps nothing for it has no save to guard, and plays unsaved.
  function start() {
    status.textContent = '';
    const begin = () => {
      // A save the game would refuse is offered with why not, never silently replaced.
      if (refusal(games.saved) === null) play(games.new);
      else offer('A game is saved in this browser.', '');
      return new Promise(() => {});
    };
    const waitHere = () => {
      panelText.textContent = 'The game is open in another tab of this browser; it starts ' +
          'here when that tab is closed.';
      for (const hidden of [refusals, standings, continueGame, newGame, previousGame]) {
        hidden.hidden = true;
      }
      panel.hidden = false;
    };
    const ownLock = () => {
      const lock = storedLock(local(), () => {
        status.textContent = 'The game is open in another tab now; this tab\'s game is not ' +
            'being saved.';
      });
      guard = lock.guards;
      lock.acquire(waitHere).then(begin);
    };
    if (storage.usable() !== 0) {
      begin();
    } else if (!navigator.locks) {
      ownLock();
    } else {
      navigator.locks.request('hooves-saved-game', {ifAvailable: true}, (lock) => {
        if (lock) return begin();
        waitHere();
        navigator.locks.request('hooves-saved-game', begin).catch(ownLock);
        return null;
      }).catch(ownLock);
    }
  }

  return {paint, beep, nextKeyEvent, untilShown, offerKeys, reportFault, storage, showStandings,
          start};
})();

var Module = Module || {};
Module.onRuntimeInitialized = () => hoovesPage.start();
