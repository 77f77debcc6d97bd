'use strict';
// Whole games on a phone held upright (375x667, pixel ratio 2) with touch only, from the single
// file and from the hosting folder: a bet, the help read to its end, the quit question, the
// standings, a new game from the strip, and the game before.
const assert = require('node:assert/strict');
const path = require('node:path');
const {pathToFileURL} = require('node:url');
const {after, before, describe, test} = require('node:test');

const {Browser} = require('./chromium.js');
const {betOnWin, serve, showing, waitForScreen} = require('./game_page.js');

const build = process.env.HOOVES_WEB_BUILD;
assert.ok(build, 'HOOVES_WEB_BUILD names the web build folder');

const mainMenuStatus = ' F1=Help  Arrows/Enter=Pick  Esc=Exit'.padEnd(40);
const inMainMenu = (s) => s[15] === mainMenuStatus;
const panel = (screen, row) => screen[row].slice(11, 39);

const offeredKeys = `[...document.querySelectorAll('#keys button')].filter((b) => !b.hidden)
    .map((b) => b.dataset.key)`;
const ended = `new Promise((resolve) => {
  const check = () => document.getElementById('panel').hidden ? setTimeout(check, 10)
      : resolve({said: document.getElementById('panel-text').textContent,
                 standings: document.getElementById('standings').textContent,
                 before: !document.getElementById('previous-game').hidden});
  check();
})`;

function playedByTouch(where, address) {
  describe(`a game by touch ${where}`, () => {
    let browser;
    let page;
    let place;
    const tap = (key) => page.tap(`#keys button[data-key="${key}"]`);
    // Player 1's turn from the main menu (where it opens on Player 1), a Win bet and back.
    const betFromMainMenu = async (keys) => {
      await tap('Enter');
      await waitForScreen(page, 'the bet actions', showing('Bet Action'));
      await betOnWin(page, tap, keys);
      await tap('Escape');
      return waitForScreen(page, 'the main menu', inMainMenu);
    };

    before(async () => {
      place = await address();
      browser = await Browser.launch();
      page = await browser.newPage(375, 667);
      await page.emulateTouch(375, 667, 2);
      await page.navigate(`${place.url}?seed=99`);
    });
    after(async () => {
      await browser?.close();
      await place?.close?.();
    });

    test('the screen and every button of the strip fit the phone, from 320 px wide', async () => {
      await waitForScreen(page, 'the welcome', showing('press Enter'));
      for (const [width, height] of [[320, 568], [568, 320], [375, 667]]) {
        await page.emulateTouch(width, height, 2);
        const box = await page.evaluate(`new Promise((resolve) => requestAnimationFrame(() => {
          const s = document.getElementById('screen').getBoundingClientRect();
          const k = document.getElementById('keys').getBoundingClientRect();
          const buttons = [...document.querySelectorAll('#keys button')].map((b) => {
            const hidden = b.hidden;
            b.hidden = false;
            const r = b.getBoundingClientRect();
            b.hidden = hidden;
            return {left: r.left, right: r.right, bottom: r.bottom};
          });
          resolve({screen: {right: s.right, bottom: s.bottom, width: s.width}, keysTop: k.top, buttons});
        }))`);
        const where = `${width}x${height}: ${JSON.stringify(box)}`;
        assert.ok(box.screen.right <= width && box.screen.bottom <= box.keysTop && box.screen.width > 0, where);
        for (const b of box.buttons) assert.ok(b.left >= 0 && b.right <= width && b.bottom <= height, where);
      }
    });

    test('a bet by touch', async () => {
      await tap('Enter');
      await waitForScreen(page, 'the main menu', inMainMenu);
      const grid = await betFromMainMenu([]);
      assert.equal(panel(grid, 2), ' W'.padEnd(28));
    });

    test('the help read to its end with the page buttons', async () => {
      await tap('F1');
      const first = await waitForScreen(page, 'the help', showing('Race Track Help File'));
      assert.deepEqual(await page.evaluate(offeredKeys),
                       ['ArrowUp', 'ArrowDown', 'PageUp', 'PageDown', 'Escape', 'Home', 'End']);
      let taps = 0;
      let screen = first;
      while (!showing('Good luck at the track.')(screen)) {
        assert.ok(++taps <= 12, 'PgDn did not reach the end of the help');
        const shown = screen;
        await tap('PageDown');
        screen = await waitForScreen(page, 'the next page of the help', (s) => s[1] !== shown[1]);
      }
      await tap('PageUp');
      await waitForScreen(page, 'the page before', (s) => !showing('Good luck at the track.')(s));
      await tap('Home');
      assert.deepEqual(await waitForScreen(page, 'the first page', (s) => s[1] === first[1]), first);
      await tap('Escape');
      await waitForScreen(page, 'the main menu', inMainMenu);
      assert.ok((await page.evaluate(offeredKeys)).includes('F1'));
    });

    test('the quit question answered by touch, the standings shown', async () => {
      await tap('Escape');
      await waitForScreen(page, 'the quit question', showing('Do you want to quit?'));
      assert.deepEqual(await page.evaluate(offeredKeys), ['y', 'n']);
      await tap('n');
      await waitForScreen(page, 'the main menu again', inMainMenu);
      await tap('Escape');
      await waitForScreen(page, 'the quit question', showing('Do you want to quit?'));
      await tap('y');
      const end = await page.evaluate(ended);
      assert.equal(end.said, 'The game is over.');
      for (const figure of ['Player 1', '-$2', 'Bookie'])
        assert.ok(end.standings.includes(figure), `the standings read:\n${end.standings}`);
      assert.deepEqual(await page.evaluate(offeredKeys), ['Enter']);
    });

    test('a new game from the strip, and the game before it', async () => {
      await tap('Enter');
      await waitForScreen(page, 'a new game', showing('press Enter'));
      await tap('Enter');
      await waitForScreen(page, 'the main menu', inMainMenu);
      const first = await betFromMainMenu(['End']);

      // Opened again, the page offers the saved game; a new one puts it aside.
      await page.navigate(`${place.url}?seed=99`);
      await page.evaluate(`new Promise((resolve) => {
        const check = () => document.getElementById('panel').hidden ? setTimeout(check, 10) : resolve();
        check();
      })`);
      await page.tap('#new-game');
      await waitForScreen(page, 'a second game', showing('press Enter'));
      await tap('Enter');
      await waitForScreen(page, 'the main menu', inMainMenu);
      await betFromMainMenu([]);
      await tap('Escape');
      await waitForScreen(page, 'the quit question', showing('Do you want to quit?'));
      await tap('y');
      assert.equal((await page.evaluate(ended)).before, true);

      await page.tap('#previous-game');
      await waitForScreen(page, 'the game before', showing('press Enter'));
      await tap('Enter');
      const again = await waitForScreen(page, 'the game before, its bet on #5', inMainMenu);
      assert.equal(panel(again, 2), panel(first, 2));
      assert.equal(panel(again, 2), '         W'.padEnd(28));
      assert.deepEqual(page.errors, []);
    });
  });
}

playedByTouch('from the single file', async () => ({url: pathToFileURL(path.join(build, 'hooves.html')).href}));
playedByTouch('from the hosting folder on 127.0.0.1', async () => {
  const {server, url} = await serve(path.join(build, 'site'));
  return {url, close: () => new Promise((resolve) => server.close(resolve))};
});

