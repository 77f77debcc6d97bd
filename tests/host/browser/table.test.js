'use strict';
// A game night in Debian's Chromium, headless: the real program hosts in tmux on 127.0.0.1, a
// shared screen shows the race, and three phones (375x667, touch only) join from the printed
// address, bet at once, one reloads mid-round, and each is told its results.
const assert = require('node:assert/strict');
const {execFileSync} = require('node:child_process');
const fs = require('node:fs');
const net = require('node:net');
const os = require('node:os');
const path = require('node:path');
const {after, before, test} = require('node:test');

const axeSource = fs.readFileSync(require.resolve('../../web/node_modules/axe-core/axe.min.js'),
                                  'utf8');

const {Browser, Page} = require('../../web/browser/chromium.js');
const {showing, sleep, waitForScreen} = require('../../web/browser/game_page.js');

const program = process.env.HOOVES_PROGRAM;
assert.ok(program, 'HOOVES_PROGRAM names the game program');
const session = `hooves-table-${process.pid}`;
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'hooves-table-'));
const resultsLog = path.join(scratch, 'results.jsonl');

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

// A phone: the page at 375x667 with touch and nothing else, in a browser of its own with its own
// storage, as phones at a table are.
async function phone(browser, address) {
  const {browserContextId} = await browser.send('Target.createBrowserContext');
  const {targetId} = await browser.send('Target.createTarget', {url: 'about:blank', browserContextId});
  const {sessionId} = await browser.send('Target.attachToTarget', {targetId, flatten: true});
  const page = new Page(browser, sessionId, targetId);
  await page.send('Page.enable');
  await page.send('Runtime.enable');
  await page.resize(375, 667);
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
    const element = document.querySelector(${JSON.stringify(selector)});
    element.scrollIntoView({block: 'center'});
    const r = element.getBoundingClientRect();
    return {x: r.x + r.width / 2, y: r.y + r.height / 2};
  })()`);
  await page.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [box]});
  await page.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
}

async function type(page, selector, text) {
  await tap(page, selector);
  await page.send('Input.insertText', {text});
}

const text = (page, id) => page.evaluate(`document.getElementById('${id}').textContent`);
const seated = (page) => page.evaluate(`!document.getElementById('seated').hidden`);
const bets = (page) => page.evaluate(`[...document.querySelectorAll('#bets li:not(.none)')].map((li) => li.textContent)`);

async function noViolations(page, what) {
  if (!(await page.evaluate('typeof axe !== "undefined"'))) await page.evaluate(axeSource);
  const violations = await page.evaluate(`axe.run(document).then((r) => r.violations.map(
      (v) => v.id + ': ' + v.nodes.map((n) => n.target.join(' ')).join(', ')))`);
  assert.deepEqual(violations, [], what);
}

let browser;
let joinAddress;
let screenAddress;

before(async () => {
  const port = await freePort();
  tmux('new-session', '-d', '-x', '140', '-y', '30', '-e', `XDG_STATE_HOME=${scratch}`,
       program, '--host', '--listen', `127.0.0.1:${port}`, '--log', resultsLog);
  // The phones' address, code and all, stands beside the game's screen on a terminal this wide.
  joinAddress = await until('the phones\' address', () => {
    const found = tmux('capture-pane', '-p').match(/Phones: +(\S+#[A-Z]{4})/);
    return found && found[1];
  });
  screenAddress = joinAddress.replace('/#', '/screen#');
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

test('three phones and a shared screen play a race together', async () => {
  const screen = await browser.newPage(1280, 720);
  await screen.navigate(screenAddress);
  await until('the shared screen', async () => /[A-Z]{4}/.test(await text(screen, 'code')));
  await waitForScreen(screen, 'the main menu', showing('Run Race'));

  const names = ['Anna', 'Bo', 'Cy'];
  const phones = [];
  for (const name of names) {
    const page = await phone(browser, joinAddress);
    await until(`${name}'s form`, () => page.evaluate(`!document.getElementById('join').hidden`));
    assert.equal(await page.evaluate(`document.getElementById('code-line').hidden`), true,
                 'the address carries the code');
    await noViolations(page, 'the join form');
    if (name === 'Anna') {
      // A name the table cannot take is told in the page's own words, and the form stays.
      for (const [bad, words] of [['Annabella', /at most 8 letters/], ['Ann\u20ac', /cannot show \u201c\u20ac\u201d/]]) {
        await type(page, '#name-input', bad);
        await tap(page, '#join-button');
        await until(`the refusal of ${bad}`, async () => words.test(await text(page, 'message')));
        await page.evaluate(`document.getElementById('name-input').value = ''`);
      }
    }
    await type(page, '#name-input', name);
    await tap(page, '#join-button');
    await until(`${name}'s seat`, () => seated(page)).catch(async (e) => {
      throw new Error(`${e.message}: ${await text(page, 'message')}`);
    });
    phones.push(page);
  }
  const [anna, bo, cy] = phones;
  await until('everyone seated on the shared screen',
              async () => (await text(screen, 'seats')).includes('Cy'));
  await until('the field on a phone', () => anna.evaluate(`document.querySelectorAll('#field button').length === 15`));
  await noViolations(anna, 'the betting page');
  await noViolations(screen, 'the shared screen');

  // Everyone bets at the same moment, each on another kind.
  const choices = [['Anna', '[aria-label^="Win #1 "]'], ['Bo', '[aria-label^="Show #3 "]'],
                   ['Cy', '[aria-label^="Quinella 2 and 4"]']];
  await Promise.all(phones.map((page, i) => page.evaluate(
      `document.querySelector('${choices[i][1]}').click()`)));
  for (const [i, page] of phones.entries()) {
    await until(`${names[i]}'s bet placed`, async () => (await bets(page)).length === 1);
    assert.equal(await text(page, 'balance'), '$-2');
    assert.match(await text(page, 'news'), /placed/);
  }
  assert.match((await bets(anna))[0], /^Win #1 .*, \$2$/);
  // The same bet again is refused, in the page's own words.
  await anna.evaluate(`document.querySelector('${choices[0][1]}').click()`);
  await until('the refusal', async () => /hold that bet already/.test(await text(anna, 'news')));

  // Bo reloads mid-round and is back in his seat with his bet.
  await bo.evaluate('window.reloaded = true');
  await bo.send('Page.reload', {});
  await until('the page loaded anew', async () => {
    try {
      return await bo.evaluate('window.reloaded === undefined && document.readyState === "complete"');
    } catch (e) {
      return false;
    }
  });
  await until("Bo's seat again", () => seated(bo), 2000);
  await until("Bo's bet again", async () => (await bets(bo)).length === 1, 2000);
  assert.equal(await text(bo, 'balance'), '$-2');

  for (const page of phones) await tap(page, '#ready');
  await until('everyone Ready', async () => (await text(screen, 'seats')).split('Ready').length === 4);

  // With everyone Ready a countdown runs on every page, then the race as if the host chose it.
  await until('the countdown on a phone', async () => /race starts in/.test(await text(anna, 'waiting')));
  await until('the countdown on the shared screen', async () => /race starts in/.test(await text(screen, 'turn')));
  await until('the race on a phone', () => cy.evaluate(`!document.getElementById('running').hidden`));
  await waitForScreen(screen, 'the race to its end', showing('Press Enter for Tote Board'), 30000);
  await noViolations(cy, 'the race on a phone');
  // A phone's Continue takes the race on through the tote board, no key at the host.
  const running = () => anna.evaluate(`!document.getElementById('running').hidden`);
  for (let i = 0; i < 6 && await running(); ++i) {
    await until('Continue on offer', () => cy.evaluate(`!document.getElementById('go-on').hidden`));
    await tap(cy, '#continue');
    await sleep(300);
  }
  assert.equal(await running(), false, 'the race is over');
  const seatsShown = await text(screen, 'seats');
  // The results log's race line holds every balance after the race, as the game has it.
  const race = await until('the race in the results log', () => {
    const lines = fs.existsSync(resultsLog) ? fs.readFileSync(resultsLog, 'utf8').split('\n') : [];
    return lines.filter((l) => l).map((l) => JSON.parse(l)).find((l) => l.event === 'race');
  });
  for (const [i, page] of phones.entries()) {
    await until(`${names[i]}'s results`, () => page.evaluate(`!document.getElementById('results').hidden`));
    const results = await page.evaluate(`[...document.querySelectorAll('#result-list li')].map((li) => li.textContent)`);
    assert.equal(results.length, 1, names[i]);
    const paid = results[0].match(/paid \$(\d+)/);
    const balance = paid ? Number(paid[1]) - 2 : -2;
    assert.equal(await text(page, 'balance'), `$${balance}`, names[i]);
    assert.equal(race.balances[i].balance, balance, `${names[i]} in the results log`);
    assert.ok(seatsShown.includes(names[i]), names[i]);
    await noViolations(page, `${names[i]}'s results`);
  }

  // The host frees Cy's seat with Alt+3: the page says so in its own words and asks for a name,
  // and Cy sits again under the name with the same balance.
  const cyBalance = await text(cy, 'balance');
  tmux('send-keys', 'M-3');
  await until("Cy's form again", () => cy.evaluate(`!document.getElementById('join').hidden`));
  assert.match(await text(cy, 'message'), /host has freed your seat/);
  assert.equal(await cy.evaluate(`localStorage.getItem('hooves-seat-token')`), null);
  assert.equal(await cy.evaluate(`document.getElementById('name-input').value`), 'Cy',
               'the form keeps the name');
  await tap(cy, '#join-button');
  await until("Cy's seat again", () => seated(cy));
  await until("Cy's balance again", async () => (await text(cy, 'balance')) === cyBalance);
  for (const page of [screen, ...phones]) assert.deepEqual(page.errors, []);
});
