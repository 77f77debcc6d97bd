'use strict';
// The shared screen: the game's screen as changed cells over the socket, drawn by the browser
// page's painter as tall as the display, with the way in and who is seated beside it.
(function () {
  const $ = (id) => document.getElementById(id);
  const painter = hoovesCells($('screen'));
  const fit = () => painter.fit(window.innerWidth - $('side').offsetWidth - 24, window.innerHeight - 8);
  window.addEventListener('resize', fit);
  let last = null;

  // The table's refusals of a shared screen, in the screen's own words.
  const refusalWords = {
    wrong_code: 'That is not the table\u2019s code.',
    too_many_tries: 'Too many wrong codes: wait a minute and try again.',
    codes_paused: 'The table takes no typed codes for a while: open the address its QR code gives.',
    screens_full: 'The table has as many screens as it takes.',
  };
  let countdownEnds = 0;
  let countdownTick = 0;
  function phaseWords(m) {
    const who = m.seats[m.player - 1];
    if (countdownEnds) {
      return `The race starts in ${Math.max(1, Math.ceil((countdownEnds - Date.now()) / 1000))}`;
    }
    switch (m.phase) {
      case 'betting': return 'Bets are open';
      case 'turn': return `${who ? who.name : 'A player'} is betting at the keyboard`;
      case 'race': return 'The horses are running';
      default: return '';
    }
  }
  function seatLine(s) {
    const item = document.createElement('li');
    const state = s.here ? (s.ready ? 'Ready' : 'here') : 'away';
    const bets = s.bets === 1 ? '1 bet' : `${s.bets} bets`;
    item.textContent = `${s.name}: ${state}, ${bets}`;
    item.className = s.here ? (s.ready ? 'ready' : '') : 'away';
    return item;
  }
  function followCountdown(m) {
    clearInterval(countdownTick);
    countdownEnds = m.countdown > 0 ? Date.now() + m.countdown : 0;
    if (!countdownEnds) return;
    countdownTick = setInterval(() => {
      if (Date.now() >= countdownEnds) {
        clearInterval(countdownTick);
        countdownEnds = 0;
      }
      $('turn').textContent = phaseWords(last);
    }, 250);
  }
  function show(m) {
    if ((m.countdown > 0) !== Boolean(countdownEnds)) followCountdown(m);
    last = m;
    $('watch').hidden = true;
    $('message').textContent = '';
    $('turn').textContent =
        [phaseWords(m), m.continue ? 'Continue on a phone' : ''].filter(Boolean).join(': ');
    $('code').textContent = m.code;
    $('join-line').hidden = m.locked;
    $('locked').hidden = !m.locked;
    $('address').textContent = `http://${location.host}/#${m.code}`;
    $('seats').replaceChildren(...m.seats.filter((s) => s.taken).map(seatLine));
    fit();
  }
  function watch(code) {
    const socket = new WebSocket(`ws://${location.host}/socket`);
    socket.binaryType = 'arraybuffer';
    socket.addEventListener('open', () => socket.send(JSON.stringify({type: 'watch', code})));
    socket.addEventListener('message', (event) => {
      if (typeof event.data !== 'string') {
        const words = new Uint32Array(event.data);
        painter.paint(words.subarray(1), words[0] | 0);
        return;
      }
      const m = JSON.parse(event.data);
      if (m.type === 'refused') {
        $('message').textContent = refusalWords[m.code] || 'The table did not take this screen.';
        $('watch').hidden = false;
      } else if (m.type === 'table') {
        show(m);
      }
    });
    socket.addEventListener('close', (event) => {
      if (event.code === 1001 && last) {
        const seated = last.seats.filter((s) => s.taken).sort((a, b) => b.balance - a.balance);
        $('message').textContent = `The table has closed. Standings: ${
          seated.map((s) => `${s.name} $${s.balance}`).join(', ')}.`;
        return;
      }
      if (last) setTimeout(() => watch(code), 1000);
    });
  }
  $('watch').addEventListener('submit', (event) => {
    event.preventDefault();
    watch($('code-input').value.trim().toUpperCase());
  });
  fit();
  const code = location.hash.slice(1).toUpperCase();
  // A screen opened with the QR code's secret shows the code with it, for phones to scan.
  if (/^[A-Z]{4}-[0-9A-F]{32}$/.test(code)) $('qr').src = `qr.svg?${code}`;
  if (/^[A-Z]{4}(-[0-9A-F]{32})?$/.test(code)) watch(code);
  else $('watch').hidden = false;
})();
