'use strict';
// A game night in Debian's Chromium, headless: the real program hosts in tmux on 127.0.0.1, a
// shared screen shows the race, and two phones (375x667, touch only) join, bet and run it.
const assert = require('node:assert/strict');
const {execFileSync} = require('node:child_process');
const fs = require('node:fs');
const net = require('node:net');
const os = require('node:os');
const path = require('node:path');
const {after, before, test} = require('node:test');

const {Browser} = require('../../web/browser/chromium.js');
const {rows, showing, sleep, waitForScreen} = require('../../web/browser/game_page.js');

const program = process.env.HOOVES_PROGRAM;
assert.ok(program, 'HOOVES_PROGRAM names the game program');
const session = `hooves-table-${process.pid}`;
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'hooves-table-'));

function tmux(...args) {
  return execFileSync('tmux', ['-L', session, ...args], {encoding: 'utf8'});
}

function freePort() {
  return new Promise((resolve) => {
    const probe = net.createServer().listen(0, '127.0.0.1', () => {
      const {port} = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

async function until(what, check, timeoutMs = 20000) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const got = await check();
    if (got) return got;
    if (Date.now() > deadline) throw new Error(`waiting for ${what}`);
    await sleep(20);
  }
}

// A phone: the page at 375x667 with touch and nothing else.
async function phone(browser, address) {
  const page = await browser.newPage(375, 667);
  await page.send('Emulation.setDeviceMetricsOverride',
                  {width: 375, height: 667, deviceScaleFactor: 2, mobile: true});
  await page.send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 1});
  await page.navigate(address);
  return page;
}

// A finger on the middle of the element. Only the tab in front takes input.
async function tap(page, selector) {
  await page.send('Page.bringToFront');
  const box = await page.evaluate(`(() => {
    const r = document.querySelector(${JSON.stringify(selector)}).getBoundingClientRect();
    return {x: r.x + r.width / 2, y: r.y + r.height / 2};
  })()`);
  await page.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [box]});
  await page.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
}

async function type(page, selector, text) {
  await tap(page, selector);
  await page.send('Input.insertText', {text});
}

const key = (name) => `#keys button[data-key="${name}"]`;
const text = (page, id) => page.evaluate(`document.getElementById('${id}').textContent`);

let browser;
let address;
let code;

before(async () => {
  const port = await freePort();
  address = `http://127.0.0.1:${port}/`;
  tmux('new-session', '-d', '-x', '120', '-y', '30', '-e', `XDG_STATE_HOME=${scratch}`,
       program, '--host', '--listen', `127.0.0.1:${port}`);
  // The code stands beside the game's screen on a terminal this wide.
  code = await until('the table code', () => {
    const found = tmux('capture-pane', '-p').match(/Code: +([A-Z]{4})/);
    return found && found[1];
  });
  tmux('send-keys', 'Enter');
  browser = await Browser.launch();
});

after(async () => {
  await browser?.close();
  try {
    tmux('kill-server');
  } catch (e) {
    // Already gone with the game.
  }
  fs.rmSync(scratch, {recursive: true, force: true});
});

test('two phones and a shared screen play a race together', async () => {
  const screen = await browser.newPage(1024, 768);
  await screen.navigate(`${address}screen#${code}`);
  await until('the shared screen', async () => (await text(screen, 'code')) === code);
  await waitForScreen(screen, 'the main menu', showing('Run Race'));

  const anna = await phone(browser, address);
  const bo = await phone(browser, address);
  for (const [page, name] of [[anna, 'Anna'], [bo, 'Bo']]) {
    await type(page, '#code-input', code.toLowerCase());
    await type(page, '#name-input', name);
    await tap(page, '#join-button');
    await until(`${name}'s seat`, () => page.evaluate(`!document.getElementById('seated').hidden`));
  }
  await until('both seated on the shared screen',
              async () => (await text(screen, 'seats')).includes('Bo'));

  // Anna's key in the main menu opens her turn; Bo's phone says so and refuses his keys.
  await tap(anna, key('Enter'));
  await until('Anna betting', async () => (await text(bo, 'turn')) === 'Anna is betting');
  assert.equal(await text(anna, 'turn'), 'Your turn');
  await waitForScreen(anna, 'the Bet Action menu', showing('Bet Action'));
  await tap(bo, key('ArrowDown'));
  await until('Bo refused', async () => (await text(bo, 'message')) === 'Anna is betting');
  for (const k of ['Enter', 'Enter', 'Escape']) {
    await tap(anna, key(k));
    await sleep(150);
  }
  await waitForScreen(screen, 'the main menu again', showing('F1=Help'));
  // Bo's turn, from his own phone.
  await tap(bo, key('Enter'));
  await until('Bo betting', async () => (await text(anna, 'turn')) === 'Bo is betting');
  for (const k of ['Enter', 'ArrowDown', 'Enter', 'Escape']) {
    await tap(bo, key(k));
    await sleep(150);
  }
  await waitForScreen(screen, 'the main menu after both turns', showing('F1=Help'));

  // Everyone ready, then Run Race from a phone; the shared screen shows the race.
  await tap(anna, '#ready');
  await tap(bo, '#ready');
  await until('Run Race on offer', () => anna.evaluate(`!document.getElementById('run').disabled`));
  await tap(anna, '#run');
  await waitForScreen(screen, 'the race to its end', showing('Press Enter for Tote Board'), 30000);
  await tap(bo, key('Enter'));
  await waitForScreen(screen, 'the tote board', showing('Tote Board'));
  await waitForScreen(screen, 'the main menu after the race', showing('F1=Help'));
  // Every page shows the same screen.
  const shown = await rows(screen);
  await waitForScreen(anna, "Anna's copy", (s) => s.join('\n') === shown.join('\n'));
  await waitForScreen(bo, "Bo's copy", (s) => s.join('\n') === shown.join('\n'));
  // A phone that reloads its page is back in its seat without asking.
  await bo.navigate(address);
  await until("Bo's seat again", () => bo.evaluate(`!document.getElementById('seated').hidden`));
  await tap(bo, key('Enter'));
  await until('Bo betting again', async () => (await text(anna, 'turn')) === 'Bo is betting');
  for (const page of [screen, anna, bo]) assert.deepEqual(page.errors, []);
});
