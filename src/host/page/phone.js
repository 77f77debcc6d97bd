'use strict';
// The phone at the table: a seat's own controls. It sends moves and shows what the table tells
// it; nothing of the game runs here, and every word it shows is its own.
(function () {
  const $ = (id) => document.getElementById(id);
  const tokenKey = 'hooves-seat-token';
  const nameKey = 'hooves-name';
  const kindWords = {w: 'Win', p: 'Place', s: 'Show', q: 'Quinella'};
  const refusalWords = {
    held: 'you hold that bet already',
    no_such_entry: 'there is no such horse or pair',
    bad_unit: 'that is not a betting unit',
    not_now: 'bets are not taken just now',
    not_your_seat: 'that is another seat',
    wait_keyboard_turn: 'your turn is open at the host\u2019s keyboard',
    race_running: 'the race has started: bets are closed',
    too_fast: 'too many taps at once: wait a moment',
    seat_freed: 'the host has freed your seat: give your name to sit again',
    wrong_code: 'that is not the table\u2019s code',
    too_many_tries: 'too many wrong codes: wait a minute and try again',
    codes_paused: 'the table takes no typed codes for a while: scan its QR code',
    table_full: 'every seat is taken',
    table_locked: 'the table takes no new players now',
    name_taken: 'another player has that name',
    seat_held: 'your seat is still open on another phone or tab',
    no_such_token: 'your seat is no longer held: give your name to sit again',
    name_empty: 'give a name to sit down',
    name_unreadable: 'that name cannot be read',
  };
  // A refusal in the phone's words; the name's refusals say what fits.
  function refusalText(m) {
    if (m.code === 'name_too_long') return `a name has at most ${m.most} letters`;
    if (m.code === 'name_character') return `the screen cannot show \u201c${m.character}\u201d`;
    return refusalWords[m.code] || 'the table said no';
  }
  const trendWords = {up: 'rising', down: 'falling', none: ''};
  const trendGlyphs = {up: '\u2191', down: '\u2193', none: ''};
  let socket = null;
  let seat = 0;
  let table = null;
  let nextId = 1;
  const asked = new Map();
  let lastPhase = '';
  let wakeLock = null;
  let closedForGood = false;
  // A reloaded page may come back before the table has seen its old connection go: the seat's
  // token is tried a few times before the phone asks for a name again.
  let rejoinTries = 0;
  const mostRejoinTries = 8;

  const money = (n) => `$${n}`;
  const tell = (words) => {
    $('news').textContent = words;
  };
  function betWords(kind, entry) {
    if (kind === 'q') return `Quinella ${Math.floor(entry / 10)} and ${entry % 10}`;
    const horse = table && table.field.find((h) => h.post === entry);
    return `${kindWords[kind]} #${entry}${horse ? ` ${horse.name}` : ''}`;
  }
  function send(message) {
    if (socket && socket.readyState === WebSocket.OPEN) socket.send(JSON.stringify(message));
  }
  function move(message, words, done = 'placed') {
    const id = nextId++;
    asked.set(id, {words, done});
    send({...message, id, seat});
  }

  function button(text, label, act) {
    const b = document.createElement('button');
    b.type = 'button';
    b.textContent = text;
    if (label) b.setAttribute('aria-label', label);
    b.addEventListener('click', act);
    return b;
  }
  function betButton(kind, entry, odds, unit) {
    const words = betWords(kind, entry);
    return button(`${odds}:1`, `${words}, ${money(unit)}`,
                  () => move(kind === 'q' ? {type: 'bet', kind, pair: entry}
                                          : {type: 'bet', kind, post: entry}, words));
  }

  function showUnits(you, units) {
    const box = $('units');
    box.querySelectorAll('label').forEach((l) => l.remove());
    for (const unit of units) {
      const label = document.createElement('label');
      const input = document.createElement('input');
      input.type = 'radio';
      input.name = 'unit';
      input.value = unit;
      input.checked = unit === you.unit;
      input.addEventListener('change', () => move({type: 'unit', unit}, `Betting Unit ${money(unit)}`, 'set'));
      label.append(input, money(unit));
      box.append(label);
    }
  }
  function showField(you) {
    const body = $('field').querySelector('tbody');
    body.replaceChildren();
    for (const h of table.field) {
      const row = document.createElement('tr');
      const name = document.createElement('th');
      name.scope = 'row';
      name.textContent = `#${h.post} ${h.name} `;
      if (h.trend !== 'none') {
        const trend = document.createElement('span');
        trend.className = 'trend';
        trend.textContent = trendGlyphs[h.trend];
        trend.setAttribute('aria-hidden', 'true');
        const said = document.createElement('span');
        said.className = 'said';
        said.textContent = trendWords[h.trend];
        name.append(trend, said);
      }
      row.append(name);
      for (const [kind, odds] of [['w', h.win], ['p', h.place], ['s', h.show]]) {
        const cell = document.createElement('td');
        cell.append(betButton(kind, h.post, odds, you.unit));
        row.append(cell);
      }
      body.append(row);
    }
    const pairs = $('pairs');
    pairs.replaceChildren();
    for (const p of table.pairs) {
      const b = betButton('q', p.pair, p.odds, you.unit);
      b.textContent = `${Math.floor(p.pair / 10)}\u2013${p.pair % 10}  ${p.odds}:1`;
      pairs.append(b);
    }
  }
  function showBets(you) {
    const list = $('bets');
    list.replaceChildren();
    for (const b of you.bets) {
      const item = document.createElement('li');
      item.textContent = `${betWords(b.kind, b.entry)}, ${money(b.stake)}`;
      list.append(item);
    }
    if (you.bets.length === 0) {
      const none = document.createElement('li');
      none.className = 'none';
      none.textContent = 'None yet';
      list.append(none);
    }
  }
  function resultWords(r) {
    return r.paid > 0 ? `${betWords(r.kind, r.entry)}, ${money(r.stake)}: paid ${money(r.paid)}`
                      : `${betWords(r.kind, r.entry)}, ${money(r.stake)}: lost`;
  }
  function showResults(you) {
    $('results').hidden = you.results.length === 0 || table.phase === 'race';
    const list = $('result-list');
    list.replaceChildren();
    for (const r of you.results) {
      const item = document.createElement('li');
      item.className = r.paid > 0 ? 'won' : 'lost';
      item.textContent = resultWords(r);
      list.append(item);
    }
    const standings = $('standings');
    standings.replaceChildren();
    const seated = table.seats.filter((s) => s.taken).sort((a, b) => b.balance - a.balance);
    for (const s of seated) {
      const item = document.createElement('li');
      item.textContent = `${s.name} ${money(s.balance)}`;
      standings.append(item);
    }
  }
  function waitingWords() {
    if (table.phase === 'race') return 'The horses are running.';
    if (table.countdown > 0) return `Everyone is Ready: the race starts in ${secondsLeft()}.`;
    if (table.phase === 'turn') {
      const who = table.seats[table.player - 1];
      if (table.player === seat) return 'Your turn is open at the host\u2019s keyboard: wait for it.';
      return `${who ? who.name : 'A player'} is betting at the host\u2019s keyboard.`;
    }
    const away = table.seats.filter((s) => s.taken && !s.here && s.seat !== seat).map((s) => s.name);
    const others = table.seats.filter((s) => s.seat !== seat);
    const unready = others.filter((s) => s.taken && s.here && !s.ready).map((s) => s.name);
    const mine = table.seats[seat - 1];
    const parts = [];
    if (mine && !mine.ready) parts.push('Tap Ready when your bets are in.');
    if (unready.length) parts.push(`Waiting for ${unready.join(', ')} to be Ready.`);
    if (away.length) parts.push(`Away: ${away.join(', ')}.`);
    return parts.join(' ');
  }
  // The countdown is told once in milliseconds; the page counts the seconds itself.
  let countdownEnds = 0;
  let countdownTick = 0;
  function secondsLeft() {
    const left = Math.max(1, Math.ceil((countdownEnds - Date.now()) / 1000));
    return left === 1 ? '1 second' : `${left} seconds`;
  }
  function followCountdown() {
    clearInterval(countdownTick);
    countdownEnds = 0;
    if (!(table.countdown > 0)) return;
    countdownEnds = Date.now() + table.countdown;
    tell(`Everyone is Ready: the race starts in ${secondsLeft()}.`);
    countdownTick = setInterval(() => {
      if (Date.now() >= countdownEnds) clearInterval(countdownTick);
      else $('waiting').textContent = waitingWords();
    }, 250);
  }

  async function keepAwake(wanted) {
    if (!('wakeLock' in navigator) || !window.isSecureContext) return;
    try {
      if (wanted && !wakeLock) {
        wakeLock = await navigator.wakeLock.request('screen');
        wakeLock.addEventListener('release', () => { wakeLock = null; });
      } else if (!wanted && wakeLock) {
        await wakeLock.release();
      }
    } catch (e) {
      wakeLock = null;
    }
  }

  function render() {
    const you = table.you;
    if (!you) return;
    $('you-name').textContent = you.name;
    $('balance').textContent = money(you.balance);
    $('unit-shown').textContent = `Betting Unit ${money(you.unit)}`;
    $('waiting').textContent = waitingWords();
    const betting = table.phase === 'betting' || (table.phase === 'turn' && table.player !== seat);
    $('betting').hidden = !betting;
    $('running').hidden = table.phase !== 'race';
    $('go-on').hidden = !table.continue;
    const mine = table.seats[seat - 1];
    const ready = Boolean(mine && mine.ready);
    $('ready').setAttribute('aria-pressed', String(ready));
    $('leave').disabled = !betting;
    if (betting) {
      showUnits(you, table.units);
      showField(you);
    }
    showBets(you);
    showResults(you);
    if (table.phase !== lastPhase) {
      if (table.phase === 'race') tell('The race has started.');
      else if (lastPhase === 'race' && you.results.length) {
        tell(`${you.results.map(resultWords).join('. ')}. Balance ${money(you.balance)}.`);
      }
      lastPhase = table.phase;
    }
    keepAwake(betting);
  }

  function seated(m) {
    seat = m.seat;
    rejoinTries = 0;
    localStorage.setItem(tokenKey, m.token);
    $('join').hidden = true;
    $('seated').hidden = false;
    $('message').textContent = '';
  }
  function answered(m) {
    const {words, done} = asked.get(m.id) || {words: 'That', done: 'done'};
    asked.delete(m.id);
    if (m.ok) tell(`${words}: ${done}.`);
    else tell(`${words}: not ${done}, ${refusalText(m)}.`);
    if (!m.ok) $('message').textContent = `${words}: ${refusalText(m)}.`;
    else $('message').textContent = '';
  }
  function refused(m, first) {
    // A seat freed by the host, or a token no seat has, is gone for this phone for good.
    if (m.code === 'seat_freed' || m.code === 'no_such_token') {
      localStorage.removeItem(tokenKey);
      $('message').textContent = refusalText(m);
    } else if (m.code === 'too_fast') {
      tell(refusalText(m));
      $('message').textContent = refusalText(m);
    } else if (!first) {
      // The seat's old connection may not have gone yet: the token is tried again.
      ++rejoinTries;
    } else {
      $('message').textContent = refusalText(m);
    }
  }
  function showForm() {
    $('join').hidden = false;
    $('seated').hidden = true;
    const code = tableCode();
    $('code-line').hidden = Boolean(code);
    $('code-input').required = !code;
    $('name-input').value = localStorage.getItem(nameKey) || '';
  }
  function tableCode() {
    const code = location.hash.slice(1).toUpperCase();
    // The four letters, or with the QR code's secret after them.
    return /^[A-Z]{4}(-[0-9A-F]{32})?$/.test(code) ? code : '';
  }
  function closedWords() {
    if (!table) return 'The table has closed.';
    const seatedOnes = table.seats.filter((s) => s.taken).sort((a, b) => b.balance - a.balance);
    return `The table has closed. Standings: ${seatedOnes.map((s) => `${s.name} ${money(s.balance)}`).join(', ')}.`;
  }

  function connect(first) {
    socket = new WebSocket(`ws://${location.host}/socket`);
    socket.addEventListener('open', () => {
      const token = localStorage.getItem(tokenKey);
      send(first || {type: 'rejoin', token});
    });
    socket.addEventListener('message', (event) => {
      if (typeof event.data !== 'string') return;
      const m = JSON.parse(event.data);
      if (m.type === 'seated') seated(m);
      else if (m.type === 'table') {
        const wasCounting = table && table.countdown > 0;
        table = m;
        if ((m.countdown > 0) !== wasCounting) followCountdown();
        render();
      } else if (m.type === 'answer') answered(m);
      else if (m.type === 'refused') refused(m, first);
    });
    socket.addEventListener('close', (event) => {
      socket = null;
      const wasSeated = seat !== 0;
      seat = 0;
      keepAwake(false);
      if (event.code === 1001 && wasSeated) {
        closedForGood = true;
        $('seated').hidden = true;
        $('message').textContent = closedWords();
        tell(closedWords());
        return;
      }
      if (localStorage.getItem(tokenKey) && !closedForGood) {
        if (rejoinTries < mostRejoinTries) {
          setTimeout(() => connect(null), wasSeated ? 1000 : 250);
          return;
        }
        localStorage.removeItem(tokenKey);
      }
      rejoinTries = 0;
      showForm();
    });
  }

  $('join').addEventListener('submit', (event) => {
    event.preventDefault();
    const name = $('name-input').value.trim();
    localStorage.setItem(nameKey, name);
    const code = tableCode() || $('code-input').value.trim().toUpperCase();
    localStorage.removeItem(tokenKey);
    connect({type: 'join', code, name});
  });
  $('continue').addEventListener('click', () => send({type: 'continue'}));
  $('ready').addEventListener('click', () => {
    const pressed = $('ready').getAttribute('aria-pressed') === 'true';
    send({type: 'ready', ready: !pressed});
  });
  $('leave').addEventListener('click', () => {
    $('leave-question').textContent =
        `Leave the track with ${table && table.you ? money(table.you.balance) : 'your balance'}?`;
    $('leave-ask').hidden = false;
    $('leave-no').focus();
  });
  $('leave-no').addEventListener('click', () => { $('leave-ask').hidden = true; });
  $('leave-yes').addEventListener('click', () => {
    $('leave-ask').hidden = true;
    move({type: 'leave'}, 'Leave Track', 'done');
  });
  $('give-up').addEventListener('click', () => {
    $('give-up-ask').hidden = false;
    $('give-up-no').focus();
  });
  $('give-up-no').addEventListener('click', () => { $('give-up-ask').hidden = true; });
  $('give-up-yes').addEventListener('click', () => {
    $('give-up-ask').hidden = true;
    localStorage.removeItem(tokenKey);
    send({type: 'give_up'});
  });
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'visible' && table) render();
  });

  if (localStorage.getItem(tokenKey)) connect(null);
  else showForm();
})();
