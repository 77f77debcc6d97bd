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
      assert.equal(await page.evaluate(`document.getElementById('continue-game').hidden`), false);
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

