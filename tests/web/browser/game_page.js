'use strict';
// Reading the game's screen off the page, and serving the hosting folder on 127.0.0.1.
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');

// The cells as drawn, row by row (the row's text for screen readers left out).
const rowsExpression = `[...document.querySelectorAll('#screen > div')].map(
    (row) => [...row.querySelectorAll('span[aria-hidden]')].map((cell) => cell.textContent).join(''))`;

function rows(page) {
  return page.evaluate(rowsExpression);
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Polls the screen until `wanted(rows)` holds; fails with the screen as it was.
async function waitForScreen(page, what, wanted, timeoutMs = 20000) {
  const deadline = Date.now() + timeoutMs;
  let last = [];
  while (Date.now() < deadline) {
    last = await rows(page);
    if (wanted(last)) return last;
    await sleep(10);
  }
  throw new Error(`waiting for ${what}; the screen shows:\n${last.join('\n')}\n` +
                  `page errors: ${page.errors.join('\n')}`);
}

const showing = (text) => (screen) => screen.some((row) => row.includes(text));

// From the Bet Action menu, a Win bet on the horse that `keys` move the highlight to; `press`
// gives a key, by the keyboard or by a tap.
async function betOnWin(page, press, keys = []) {
  await press('Enter');
  await waitForScreen(page, 'the Win odds', showing('── Win ──'));
  for (const key of keys) await press(key);
  await press('Enter');
  await waitForScreen(page, 'the bet actions', (s) => !showing('── Win ──')(s));
}

const types = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript',
               '.wasm': 'application/wasm'};

// Serves a folder on 127.0.0.1 at a free port; resolves with the server and its address.
function serve(folder) {
  const server = http.createServer((request, response) => {
    const name = new URL(request.url, 'http://localhost').pathname;
    const file = path.join(folder, name === '/' ? 'index.html' : path.normalize(name));
    if (!file.startsWith(folder) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {'Content-Type': types[path.extname(file)] ?? 'application/octet-stream'});
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve({server, url: `http://127.0.0.1:${server.address().port}/`}));
  });
}

module.exports = {rows, waitForScreen, showing, betOnWin, serve, sleep};
