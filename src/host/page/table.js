'use strict';
// The table's pages: the screen comes as changed cells over the socket, keys go back as PC key
// codes. Nothing of the game runs here.
var hoovesTable = (function () {
  function connect(handlers) {
    const socket = new WebSocket(`ws://${location.host}/socket`);
    socket.binaryType = 'arraybuffer';
    socket.addEventListener('open', () => handlers.open(socket));
    socket.addEventListener('message', (event) => {
      if (typeof event.data === 'string') {
        handlers.text(JSON.parse(event.data));
        return;
      }
      const words = new Uint32Array(event.data);
      handlers.cells(words.subarray(1), words[0] | 0);
    });
    socket.addEventListener('close', () => handlers.closed());
    return socket;
  }
  function send(socket, message) {
    if (socket && socket.readyState === WebSocket.OPEN) socket.send(JSON.stringify(message));
  }
  // The PC key codes of the touch keys: an ordinary key's code, or 0 and a scan code.
  const keys = {
    ArrowUp: [0, 72], ArrowDown: [0, 80], ArrowLeft: [0, 75], ArrowRight: [0, 77],
    Home: [0, 71], End: [0, 79], PageUp: [0, 73], PageDown: [0, 81], F1: [0, 59],
    Enter: [13], Escape: [27], y: [121], n: [110],
  };
  function keyMessage(name) {
    const codes = keys[name];
    if (!codes) return null;
    return codes.length === 2 ? {type: 'key', code: 0, scan: codes[1]} : {type: 'key', code: codes[0]};
  }
  function seatsText(seats) {
    return seats.filter((s) => s.taken)
        .map((s) => `${s.name}${s.here ? '' : ' (away)'}${s.ready ? ' \u2713' : ''}`).join(', ');
  }
  return {connect, send, keyMessage, seatsText};
})();

// The phone: join with the code and a name, then the screen, the keys and whose turn it is.
function hoovesPhone() {
  const $ = (id) => document.getElementById(id);
  const painter = hoovesCells($('screen'));
  const tokenKey = 'hooves-seat-token';
  let socket = null;
  let seat = 0;
  let ready = false;
  let refusal = '';
  const fit = () => painter.fit(window.innerWidth - 8,
                                window.innerHeight - $('keys').offsetHeight - 200);
  window.addEventListener('resize', fit);
  function open(first) {
    socket = hoovesTable.connect({
      open: (s) => {
        const token = sessionStorage.getItem(tokenKey);
        hoovesTable.send(s, token && !first ? {type: 'rejoin', token} : first);
      },
      text: (m) => {
        if (m.type === 'seated') {
          seat = m.seat;
          sessionStorage.setItem(tokenKey, m.token);
          $('join').hidden = true;
          $('seated').hidden = false;
          $('message').textContent = '';
          fit();
        } else if (m.type === 'refused') {
          refusal = m.reason;
          $('message').textContent = m.reason;
        } else if (m.type === 'table') {
          const mine = m.player === seat;
          $('turn').textContent = mine ? 'Your turn' : m.turn;
          $('seats').textContent = hoovesTable.seatsText(m.seats);
          ready = m.seats[seat - 1] ? m.seats[seat - 1].ready : false;
          $('ready').textContent = ready ? 'Not ready' : 'Ready';
          $('run').disabled = !m.everyoneReady;
        }
      },
      cells: (words, cursor) => painter.paint(words, cursor),
      closed: () => {
        socket = null;
        seat = 0;
        // A seat keeps its token until the table says it has none: until then the phone comes
        // back for it, also while the table has not yet noticed that the old connection went.
        if (refusal === 'no seat has that token') sessionStorage.removeItem(tokenKey);
        if (!sessionStorage.getItem(tokenKey)) {
          $('join').hidden = false;
          $('seated').hidden = true;
          return;
        }
        refusal = '';
        $('message').textContent = 'Lost the table; trying again';
        setTimeout(() => open(null), 2000);
      },
    });
  }
  $('join').addEventListener('submit', (event) => {
    event.preventDefault();
    const code = $('code-input').value.trim().toUpperCase();
    open({type: 'join', code, name: $('name-input').value});
  });
  $('keys').addEventListener('click', (event) => {
    const button = event.target.closest('button');
    const message = button && hoovesTable.keyMessage(button.dataset.key);
    if (message) hoovesTable.send(socket, message);
  });
  $('ready').addEventListener('click', () => hoovesTable.send(socket, {type: 'ready', ready: !ready}));
  $('run').addEventListener('click', () => hoovesTable.send(socket, {type: 'run'}));
  if (sessionStorage.getItem(tokenKey)) open(null);
}

// The shared screen: the screen large, the join code and who is seated.
function hoovesScreen() {
  const $ = (id) => document.getElementById(id);
  const painter = hoovesCells($('screen'));
  const fit = () => painter.fit(window.innerWidth - 16,
                                window.innerHeight - $('join-line').offsetHeight - 100);
  window.addEventListener('resize', fit);
  $('address').textContent = `http://${location.host}/`;
  function watch(code) {
    hoovesTable.connect({
      open: (s) => hoovesTable.send(s, {type: 'watch', code}),
      text: (m) => {
        if (m.type === 'refused') {
          $('message').textContent = m.reason;
          $('watch').hidden = false;
        } else if (m.type === 'table') {
          $('watch').hidden = true;
          $('message').textContent = '';
          $('turn').textContent = m.turn;
          $('code').textContent = m.code;
          $('seats').textContent = hoovesTable.seatsText(m.seats);
        }
      },
      cells: (words, cursor) => painter.paint(words, cursor),
      closed: () => { $('message').textContent = 'The table has closed.'; },
    });
  }
  $('watch').addEventListener('submit', (event) => {
    event.preventDefault();
    watch($('code-input').value.trim().toUpperCase());
  });
  fit();
  const code = location.hash.slice(1).toUpperCase();
  if (/^[A-Z]{4}$/.test(code)) watch(code);
  else $('watch').hidden = false;
}

if (document.currentScript.dataset.page === 'phone') hoovesPhone();
else hoovesScreen();
