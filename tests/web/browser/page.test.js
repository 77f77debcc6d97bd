'use strict';
// The game in Debian's Chromium, headless: the single file opened from disk, and the hosting
// folder served on 127.0.0.1. One game on each, step by step, with a screenshot of every step.
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const {pathToFileURL} = require('node:url');
const {after, before, describe, test} = require('node:test');

const {Browser} = require('./chromium.js');
const {betOnWin, rows, serve, showing, sleep, waitForScreen} = require('./game_page.js');

const build = process.env.HOOVES_WEB_BUILD;
assert.ok(build, 'HOOVES_WEB_BUILD names the web build folder');

const welcome = [
  '┌───── Welcome to Marvane Downs! ──────┐',
  '│                                      │',
  '│                                      │',
  '│ Minimum bet is $2                    │',
  '│                                      │',
  '│ Maximum bet is $100                  │',
  '│                                      │',
  '│ -- press Enter                       │',
  '│                                      │',
  '│                                      │',
  '│                                      │',
  '│                                      │',
  '│                                      │',
  '│                                      │',
  '└──────────────────────────────────────┘',
  ' '.repeat(40),
];
const mainMenuStatus = ' F1=Help  Arrows/Enter=Pick  Esc=Exit'.padEnd(40);
const horses = [1, 2, 3, 4, 5];
const unit = 2;

// The part of a row inside the top right panel.
const panel = (screen, row) => screen[row].slice(11, 39);

function playedOn(where, address) {
  describe(`the game ${where}`, () => {
    let browser;
    let page;
    let place;
    let step = 0;
    const folder = where.replace(/\W+/g, '-');
    const shot = (name) =>
      page.screenshot(path.join(build, 'screenshots', folder,
                                `${String(++step).padStart(2, '0')}-${name}.png`));
    const odds = new Map();

    before(async () => {
      fs.rmSync(path.join(build, 'screenshots', folder), {recursive: true, force: true});
      place = await address();
      browser = await Browser.launch();
      page = await browser.newPage(800, 760);
    });
    after(async () => {
      await browser?.close();
      await place?.close?.();
    });

    test('the welcome screen shows row for row what the game draws', async () => {
      await page.navigate(`${place.url}?seed=20260101`);
      const screen = await waitForScreen(page, 'the welcome screen', showing('press Enter'));
      assert.deepEqual(screen, welcome);
      await shot('welcome');
    });

    test('Enter gives the main menu', async () => {
      await page.press('Enter');
      const screen = await waitForScreen(page, 'the main menu', showing('Horse Histories'));
      assert.equal(screen[0], '┌─ Menu ─┐┌──── Hooves and Fortune ────┐');
      assert.equal(screen[1].slice(0, 10), '│Run Race│');
      assert.equal(screen[15], mainMenuStatus);
      await shot('main-menu');
    });

    test('F1 shows the help and Esc goes back; the browser never sees F1 or the arrows', async () => {
      const menu = await rows(page);
      await page.evaluate(`window.addEventListener('keydown',
          (e) => { window.keptFromBrowser = (window.keptFromBrowser || '') + (e.defaultPrevented ? 'y' : 'n'); })`);
      await page.press('F1');
      const help = await waitForScreen(page, 'the help', showing('Race Track Help File'));
      assert.equal(help[15], ' Up/Down scrolls;  Esc returns to game  ');
      await shot('help');
      await page.press('ArrowDown');
      await waitForScreen(page, 'the help scrolled', (s) => s[1] !== help[1]);
      await page.press('Escape');
      assert.deepEqual(await waitForScreen(page, 'the main menu again', showing('F1=Help')), menu);
      assert.equal(await page.evaluate('window.keptFromBrowser'), 'yyy');
    });

    test('a betting turn by keys places a Win bet on every horse', async () => {
      await page.press('Home');
      await page.press('ArrowDown');
      await page.press('Enter');
      await waitForScreen(page, 'the bet actions', showing('Bet Action'));
      for (const horse of horses) {
        await page.press('Enter');
        const win = await waitForScreen(page, 'the Win odds', showing('── Win ──'));
        for (const row of win) {
          const found = /(\d+):1 #(\d)/.exec(row);
          if (found) odds.set(Number(found[2]), Number(found[1]));
        }
        await page.press('Home');
        for (let i = 1; i < horse; ++i) await page.press('ArrowDown');
        await page.press('Enter');
        await waitForScreen(page, 'the bet actions', (s) => !showing('── Win ──')(s));
      }
      assert.deepEqual([...odds.keys()].sort(), horses);
      await shot('bets-by-keys');
      await page.press('Escape');
      await waitForScreen(page, 'the main menu', (s) => s[15] === mainMenuStatus);
    });

    test('a betting turn through the touch strip places a Win bet', async () => {
      const tap = (label) => page.click(`#keys button[data-key="${{Down: 'ArrowDown', Esc: 'Escape'}[label] ?? label}"]`);
      await tap('Home');
      await tap('Down');
      await tap('Down');
      await tap('Enter');
      await waitForScreen(page, 'the bet actions', showing('Bet Action'));
      await betOnWin(page, tap, ['End']);
      await shot('bet-by-touch');
      await tap('Esc');
      await waitForScreen(page, 'the main menu', (s) => s[15] === mainMenuStatus);

      // The bet grid: player 1 on every horse, player 2 on #5.
      for (const key of ['End', 'ArrowUp', 'ArrowUp', 'ArrowUp', 'Enter']) await page.press(key);
      const grid = await waitForScreen(page, 'the bet grid', showing('Quinellas'));
      assert.equal(panel(grid, 2), ' W W W W W'.padEnd(28));
      assert.equal(panel(grid, 3), '         W'.padEnd(28));
      await shot('bet-grid');
    });

    test('the browser keeps the game: a reloaded page offers to continue it', async () => {
      const grid = await rows(page);
      await page.navigate(`${place.url}?seed=20260101`);
      const offered = await page.evaluate(`new Promise((resolve) => {
        const check = () => document.getElementById('continue-game').hidden ? setTimeout(check, 10)
            : resolve(document.getElementById('panel-text').textContent);
        check();
      })`);
      assert.equal(offered, 'A game is saved in this browser.');
      await shot('continue-offered');
      await page.click('#continue-game');
      await waitForScreen(page, 'the welcome screen', showing('press Enter'));
      await page.press('Enter');
      const again = await waitForScreen(page, 'the bet grid', showing('Quinellas'));
      assert.deepEqual(again.slice(1, 7).map((r) => r.slice(11, 39)),
                       grid.slice(1, 7).map((r) => r.slice(11, 39)));
      await shot('continued');
    });

    let winner;
    test('a whole race runs at its pace to the tote board', async () => {
      await page.press('Home');
      await page.press('Enter');
      await waitForScreen(page, 'the race', showing('Track'));
      // Keys typed while the horses run are not meant for the prompt after the race.
      await page.press('Enter');
      await page.press('Escape');
      // In a tab nobody looks at, the race waits: long enough for the whole race, and it is
      // still where it was when the page shows again.
      const {targetId} = await browser.send('Target.createTarget', {url: 'about:blank'});
      assert.equal(await page.evaluate('document.visibilityState'), 'hidden');
      await sleep(6000);
      await browser.send('Target.closeTarget', {targetId});
      await page.send('Page.bringToFront');
      assert.equal(await page.evaluate('document.visibilityState'), 'visible');
      const shownAgain = await rows(page);
      assert.ok(!showing('Press Enter for Tote Board')(shownAgain), 'the race ran on while hidden');
      await shot('race-shown-again');
      const frames = new Set();
      const track = (s) => s.slice(9, 14).join('\n');
      const finished = await waitForScreen(page, 'the finish', (s) => {
        if (showing('Track')(s)) frames.add(track(s));
        return showing('Press Enter for Tote Board')(s);
      });
      // Frames are painted all the way, not just the start and the finish.
      assert.ok(frames.size > 20, `only ${frames.size} frames were seen`);
      await shot('finish');
      await sleep(300);
      assert.deepEqual(await rows(page), finished);

      await page.press('Enter');
      const tote = await waitForScreen(page, 'the tote board', showing('Tote Board'));
      assert.equal(tote[9].slice(11, 39), ' Horse  Win   Place Show    ');
      const first = /^ {2}#(\d) {4}(\d+)/.exec(panel(tote, 10));
      assert.ok(first, `the winner's row reads "${panel(tote, 10)}"`);
      winner = Number(first[1]);
      assert.equal(finished.slice(9, 14).filter((r) => r.includes(`W${winner}`)).length, 1);
      assert.equal(Number(first[2]), unit * (odds.get(winner) + 1));
      await shot('tote-board');
    });

    test('the winnings panel pays what the odds say', async () => {
      for (const key of ['End', 'ArrowUp', 'ArrowUp', 'Enter']) await page.press(key);
      const money = await waitForScreen(page, 'the winnings', showing('Bookie:'));
      const paid = unit * (odds.get(winner) + 1);
      const first = -unit * horses.length + paid;
      const second = -unit + (winner === 5 ? paid : 0);
      const house = unit * (horses.length + 1) - paid - (winner === 5 ? paid : 0);
      const line = (dollars) => `$${dollars}`.padEnd(10) + `Betting Unit: ${unit}`;
      assert.equal(panel(money, 1), `Bookie: $${house}`.padEnd(28));
      assert.equal(panel(money, 2), line(first).padEnd(28));
      assert.equal(panel(money, 3), line(second).padEnd(28));
      assert.equal(panel(money, 4), line(0).padEnd(28));
      await shot('winnings');
    });

    test('the screen keeps its shape at every window size', async () => {
      const before = await rows(page);
      for (const [width, height] of [[390, 844], [1024, 768], [1920, 1080], [900, 320]]) {
        await page.resize(width, height);
        await sleep(50);
        const box = await page.evaluate(`(() => {
          const s = document.getElementById('screen').getBoundingClientRect();
          const k = document.getElementById('keys').getBoundingClientRect();
          return {width: s.width, height: s.height, top: s.top, keysBottom: k.bottom,
                  keysHeight: k.height};
        })()`);
        const where = `${width}x${height}`;
        assert.equal(box.width / box.height, 40 / 32, where);
        assert.ok(box.width <= width && box.keysBottom <= height, `${where}: all of it is seen`);
        // One more pixel of cell would not fit.
        const cell = box.width / 40;
        const room = height - (box.keysBottom - box.height);
        assert.ok((cell + 1) * 40 > width || (cell + 1) * 32 > room, `${where}: it fills the window`);
        await shot(`size-${where}`);
      }
      await page.resize(800, 760);
      assert.deepEqual(await rows(page), before);
    });

    test('Esc then y ends the game, and the page offers a new one', async () => {
      await page.press('Escape');
      await waitForScreen(page, 'the quit question', (s) => s[15] !== mainMenuStatus);
      await shot('quit-question');
      await page.press('y');
      const ended = await page.evaluate(`new Promise((resolve) => {
        const check = () => document.getElementById('panel').hidden ? setTimeout(check, 10)
            : resolve(document.getElementById('panel-text').textContent);
        check();
      })`);
      assert.equal(ended, 'The game is over.');
      assert.equal(await page.evaluate(`localStorage.getItem('hooves-saved-game')`), null);
      assert.equal(await page.evaluate(`document.getElementById('continue-game').hidden`), true);
      await shot('game-over');
      await page.click('#new-game');
      assert.deepEqual(await waitForScreen(page, 'a new game', showing('press Enter')), welcome);
      assert.deepEqual(page.errors, []);
    });

    test('a new game left before it saves keeps the save of an earlier one', async () => {
      await page.evaluate(`localStorage.setItem('hooves-saved-game', 'an earlier game')`);
      await page.press('Enter');
      await waitForScreen(page, 'the main menu', (s) => s[15] === mainMenuStatus);
      await page.press('Escape');
      await waitForScreen(page, 'the quit question', (s) => s[15] !== mainMenuStatus);
      await page.press('y');
      await page.evaluate(`new Promise((resolve) => {
        const check = () => document.getElementById('panel').hidden ? setTimeout(check, 10)
            : resolve();
        check();
      })`);
      assert.equal(await page.evaluate(`localStorage.getItem('hooves-saved-game')`),
                   'an earlier game');
      // No game the page can continue: it says why instead of offering it.
      assert.match(await page.evaluate(`document.getElementById('refusals').textContent`),
                   /^The saved game cannot be continued: it is not readable JSON\./);
      assert.deepEqual(page.errors, []);
    });
  });
}

playedOn('from the single file', async () => ({url: pathToFileURL(path.join(build, 'hooves.html')).href}));
playedOn('from the hosting folder on 127.0.0.1', async () => {
  const {server, url} = await serve(path.join(build, 'site'));
  return {url, close: () => new Promise((resolve) => server.close(resolve))};
});

// What decides a race is kept before it runs: a page reloaded at the finish runs the same race
// again, to the same finish, and a seeded page goes on with the races it would have run.
describe('a race seen to its finish, then the page reloaded', () => {
  let browser;
  let page;
  const url = `${pathToFileURL(path.join(build, 'hooves.html')).href}?seed=424242`;
  const track = (screen) => screen.slice(8, 15).map((row) => row.slice(10));
  const finishPrompt = showing('Press Enter for Tote Board');

  before(async () => {
    browser = await Browser.launch();
    page = await browser.newPage(800, 760);
  });
  after(async () => {
    await browser?.close();
  });

  const continueTheSavedGame = async () => {
    await page.navigate(url);
    await page.evaluate(`new Promise((resolve) => {
      const check = () => document.getElementById('continue-game').hidden ? setTimeout(check, 10)
          : resolve();
      check();
    })`);
    await page.click('#continue-game');
    await waitForScreen(page, 'the welcome screen', showing('press Enter'));
    await page.press('Enter');
  };

  test('the race runs again to the same finish, twice', async () => {
    await page.navigate(url);
    await page.evaluate('localStorage.clear()');
    await page.navigate(url);
    await waitForScreen(page, 'the welcome screen', showing('press Enter'));
    await page.press('Enter');
    await waitForScreen(page, 'the main menu', (s) => s[15] === mainMenuStatus);
    // Player 1 bets on a Win, then Run Race.
    for (const key of ['Enter', 'Enter', 'Enter', 'Escape']) await page.press(key);
    await waitForScreen(page, 'the main menu again', (s) => s[15] === mainMenuStatus);
    await page.press('Home');
    await page.press('Enter');
    const finish = track(await waitForScreen(page, 'the finish', finishPrompt, 60000));
    for (let time = 1; time <= 2; ++time) {
      await continueTheSavedGame();
      const again = track(await waitForScreen(page, 'the finish again', finishPrompt, 60000));
      assert.deepEqual(again, finish, `reloaded ${time} times`);
    }
    assert.deepEqual(page.errors, []);
  });

  // One game per save: a second tab neither starts a game nor offers one while the first plays.
  test('a second tab waits, and says so, until the first one is gone', async () => {
    const second = await browser.newPage(800, 760);
    await second.navigate(url);
    const told = await second.evaluate(`new Promise((resolve) => {
      const said = document.getElementById('panel-text');
      const check = () => said.textContent ? resolve(said.textContent) : setTimeout(check, 10);
      check();
    })`);
    assert.match(told, /open in another tab/);
    assert.equal(await second.evaluate(`document.getElementById('continue-game').hidden &&
                                        document.getElementById('new-game').hidden`), true);
    await page.navigate('about:blank');
    const offered = await second.evaluate(`new Promise((resolve) => {
      const check = () => document.getElementById('continue-game').hidden ? setTimeout(check, 10)
          : resolve(document.getElementById('panel-text').textContent);
      check();
    })`);
    assert.equal(offered, 'A game is saved in this browser.');
    assert.deepEqual(second.errors, []);
  });
});


// The panel over the screen, once it is shown (with a text other than `before`): its text, what
// it says of saves it refuses, and which games it offers.
function panelShown(page, before = '') {
  return page.evaluate(`new Promise((resolve) => {
    const byId = (id) => document.getElementById(id);
    const check = () => byId('panel').hidden || !byId('panel-text').textContent ||
        byId('panel-text').textContent === ${JSON.stringify(before)}
        ? setTimeout(check, 10)
        : resolve({text: byId('panel-text').textContent,
                   refusals: byId('refusals').hidden ? '' : byId('refusals').textContent,
                   continued: !byId('continue-game').hidden, fresh: !byId('new-game').hidden});
    check();
  })`);
}

const savedItem = `localStorage.getItem('hooves-saved-game')`;

// A save the game would refuse is never offered nor silently replaced by a new game: the page
// says why it cannot be continued, and keeps it until a new game sets it aside.
describe('a saved game the page cannot continue', () => {
  let browser;
  let page;
  const url = `${pathToFileURL(path.join(build, 'hooves.html')).href}?seed=77`;

  before(async () => {
    browser = await Browser.launch();
    page = await browser.newPage(800, 760);
  });
  after(async () => {
    await browser?.close();
  });

  const refused = [
    {what: 'a nested save', text: `{"format": "Hooves and Fortune saved game", "game": ${'['.repeat(40)}${']'.repeat(40)}}`,
     reason: 'it is nested far deeper than a saved game'},
    {what: 'a NUL-filled save', text: '\0'.repeat(64), reason: 'it is not readable JSON'},
    {what: 'an empty save', text: '', reason: 'it is not readable JSON'},
  ];
  for (const {what, text, reason} of refused) {
    test(`${what} is refused with its reason`, async () => {
      await page.navigate(url);
      await page.evaluate(`localStorage.clear(); localStorage.setItem('hooves-saved-game', ${JSON.stringify(text)})`);
      await page.navigate(url);
      const shown = await panelShown(page);
      assert.deepEqual(shown, {
        text: 'A game is saved in this browser.',
        refusals: `The saved game cannot be continued: ${reason}. A new game sets it aside ` +
            'when it first saves.',
        continued: false, fresh: true});
      assert.equal(await page.evaluate(savedItem), text);
      assert.deepEqual(page.errors, []);
    });
  }
});

// Scripts that run before the page's own: a browser as a page served over plain http from a
// network address finds it (no Web Locks), and one that blocks the site's data.
const withoutWebLocks = 'delete Navigator.prototype.locks;';
const lockRefused = `Object.defineProperty(Navigator.prototype, 'locks', {configurable: true,
    get: () => ({request: () => Promise.reject(new DOMException('denied', 'SecurityError'))})});`;
const siteDataBlocked = `${lockRefused}
  Object.defineProperty(window, 'localStorage', {configurable: true,
      get() { throw new DOMException('access denied', 'SecurityError'); }});`;

async function pageWith(browser, script) {
  const page = await browser.newPage(800, 760);
  await page.send('Page.addScriptToEvaluateOnNewDocument', {source: script});
  return page;
}

describe('one game per save in a browser without Web Locks', () => {
  let browser;
  let place;
  // Player 1 bets on a Win of the horse, and the bet grid shows it.
  const betOn = async (page, horse) => {
    await page.press('Home');
    await page.press('ArrowDown');
    await page.press('Enter');
    await waitForScreen(page, 'the bet actions', showing('Bet Action'));
    await betOnWin(page, (key) => page.press(key), ['Home', ...Array(horse - 1).fill('ArrowDown')]);
    await page.press('Escape');
    await waitForScreen(page, `the bet on #${horse} in the grid`,
                        (s) => s[15] === mainMenuStatus && panel(s, 2)[2 * horse - 1] === 'W');
  };

  before(async () => {
    place = await serve(path.join(build, 'site'));
    browser = await Browser.launch();
  });
  after(async () => {
    await browser?.close();
    await new Promise((resolve) => place?.server.close(resolve));
  });

  test('a second tab waits and never overwrites the first one\'s game', async () => {
    const url = `${place.url}?seed=31337`;
    const first = await pageWith(browser, withoutWebLocks);
    await first.navigate(url);
    await first.evaluate('localStorage.clear()');
    await first.navigate(url);
    assert.equal(await first.evaluate('navigator.locks'), undefined);
    await waitForScreen(first, 'the welcome screen', showing('press Enter'));
    await first.press('Enter');
    await waitForScreen(first, 'the main menu', (s) => s[15] === mainMenuStatus);
    await betOn(first, 1);
    const firstSave = await first.evaluate(savedItem);
    assert.ok(firstSave);

    const second = await pageWith(browser, withoutWebLocks);
    await second.navigate(url);
    const told = await panelShown(second);
    assert.match(told.text, /open in another tab/);
    assert.equal(told.continued || told.fresh, false);
    // Longer than the first tab's lock takes to lapse if it stopped answering.
    await sleep(8000);
    assert.match((await panelShown(second)).text, /open in another tab/);
    assert.equal(await second.evaluate(savedItem), firstSave);

    // The first tab still keeps its game.
    await first.send('Page.bringToFront');
    await betOn(first, 2);
    const laterSave = await first.evaluate(savedItem);
    assert.ok(laterSave !== firstSave, 'the first tab saved its second bet');
    assert.deepEqual(first.errors, []);

    // Once the first tab is closed, the second offers its game.
    await first.close();
    const offered = await panelShown(second, told.text);
    assert.equal(offered.text, 'A game is saved in this browser.');
    assert.equal(offered.continued, true);
    assert.equal(await second.evaluate(savedItem), laterSave);
    await second.click('#continue-game');
    await waitForScreen(second, 'the welcome screen', showing('press Enter'));
    await second.press('Enter');
    await waitForScreen(second, 'the main menu', (s) => s[15] === mainMenuStatus);
    await betOn(second, 3);
    assert.ok(await second.evaluate(savedItem) !== laterSave, 'the second tab saved its bet');
    assert.deepEqual(second.errors, []);
  });

  // A tab that vanishes without a word (its renderer crashed) stops answering, and its lock
  // lapses within seconds for a tab that waits.
  test('the lock of a crashed tab lapses', async () => {
    const url = `${place.url}?seed=8`;
    const first = await pageWith(browser, withoutWebLocks);
    await first.navigate(url);
    await first.evaluate('localStorage.clear()');
    await first.navigate(url);
    await waitForScreen(first, 'the welcome screen', showing('press Enter'));
    const second = await pageWith(browser, withoutWebLocks);
    await second.navigate(url);
    const told = await panelShown(second);
    assert.match(told.text, /open in another tab/);
    // The crash takes the renderer before the command can answer.
    first.send('Page.crash').catch(() => {});
    await waitForScreen(second, 'a new game in the second tab', showing('press Enter'));
    assert.deepEqual(second.errors, []);
    await second.close();
  });

  // Should another tab take the lock over (this one frozen while hidden, say), this tab's game
  // plays on unsaved and says so, and the other's save is left alone.
  test('a tab that lost the lock never writes the save', async () => {
    const url = `${place.url}?seed=4`;
    const page = await pageWith(browser, withoutWebLocks);
    await page.navigate(url);
    await page.evaluate('localStorage.clear()');
    await page.navigate(url);
    await waitForScreen(page, 'the welcome screen', showing('press Enter'));
    await page.press('Enter');
    await waitForScreen(page, 'the main menu', (s) => s[15] === mainMenuStatus);
    const taken = JSON.stringify({tab: 'another', at: Date.now() + 60000});
    const othersGame = 'the game of the tab that took over';
    await page.evaluate(`localStorage.setItem('hooves-saved-game.lock', ${JSON.stringify(taken)});
                         localStorage.setItem('hooves-saved-game', ${JSON.stringify(othersGame)})`);
    await page.press('Home');
    await page.press('ArrowDown');
    await page.press('Enter');
    await waitForScreen(page, 'the bet actions', showing('Bet Action'));
    await betOnWin(page, (key) => page.press(key));
    await page.press('Escape');
    const menu = await waitForScreen(page, 'the main menu', (s) => s[15].startsWith(' Game not'));
    assert.equal(menu[15], ' Game not being saved: storage blocked'.padEnd(40));
    assert.equal(await page.evaluate(savedItem), othersGame);
    assert.match(await page.evaluate(`document.getElementById('status').textContent`),
                 /open in another tab now/);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});

// A browser that refuses the page its storage or its lock: the game plays all the same, and says
// when it is not being saved.
describe('a browser that refuses the page', () => {
  let browser;
  const url = `${pathToFileURL(path.join(build, 'hooves.html')).href}?seed=5`;

  before(async () => {
    browser = await Browser.launch();
  });
  after(async () => {
    await browser?.close();
  });

  const refusing = [
    {what: 'its site data', script: siteDataBlocked,
     status: ' Game not being saved: storage blocked'.padEnd(40)},
    {what: 'its lock', script: lockRefused, status: mainMenuStatus},
  ];
  for (const {what, script, status} of refusing) {
    test(`refused ${what}, the game plays`, async () => {
      const page = await pageWith(browser, script);
      await page.navigate(url);
      await waitForScreen(page, 'the welcome screen', showing('press Enter'));
      await page.press('Enter');
      const menu = await waitForScreen(page, 'the main menu', showing('Horse Histories'));
      assert.equal(menu[15], status);
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }
});
