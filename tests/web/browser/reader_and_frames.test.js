'use strict';
// The page for everyone at the table: axe-core's checks on the main screens, desktop and phone;
// what a screen reader gets (Chromium's accessibility tree and the live region); frames that
// join at odd widths on a pixel ratio of 2; a page that has its shape before the program starts
// and does not move when the game appears.
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const {pathToFileURL} = require('node:url');
const {after, before, describe, test} = require('node:test');

const {Browser} = require('./chromium.js');
const {betOnWin, serve, showing, sleep, waitForScreen} = require('./game_page.js');
const {decodePng} = require('./png.js');

const build = process.env.HOOVES_WEB_BUILD;
assert.ok(build, 'HOOVES_WEB_BUILD names the web build folder');
const single = pathToFileURL(path.join(build, 'hooves.html')).href;
const axeSource = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');

const mainMenuStatus = ' F1=Help  Arrows/Enter=Pick  Esc=Exit'.padEnd(40);
const inMainMenu = (s) => s[15] === mainMenuStatus;
const gameOver = `new Promise((resolve) => {
  const check = () => document.getElementById('panel').hidden ? setTimeout(check, 10) : resolve();
  check();
})`;
const narration = () => `document.getElementById('narration').textContent`;

const sizes = [
  {name: 'desktop', width: 1280, height: 800, ratio: 1, touch: false},
  {name: 'phone', width: 375, height: 667, ratio: 2, touch: true},
];

async function openAt(browser, size, url) {
  const page = await browser.newPage(size.width, size.height);
  if (size.touch) await page.emulateTouch(size.width, size.height, size.ratio);
  await page.navigate(url);
  return page;
}

// A bet by player 1 on the first horse, from the main menu and back to it.
async function betOnce(page) {
  await page.press('Enter');
  await waitForScreen(page, 'the bet actions', showing('Bet Action'));
  await betOnWin(page, (key) => page.press(key));
  await page.press('Escape');
  await waitForScreen(page, 'the main menu', inMainMenu);
}

// The unlit pixels of the line of pixels along a band of cells (device pixels) that is lit the
// most: a frame's line runs there.
function gapsAlong(png, band, horizontal) {
  const [from, to] = horizontal ? [band.left, band.right] : [band.top, band.bottom];
  const [near, far] = horizontal ? [band.top, band.bottom] : [band.left, band.right];
  let fewest = null;
  for (let across = Math.ceil(near); across < Math.floor(far); ++across) {
    const gaps = [];
    for (let along = Math.ceil(from); along < Math.floor(to); ++along) {
      const [x, y] = horizontal ? [along, across] : [across, along];
      if (png.brightness(x, y) <= 60) gaps.push(along);
    }
    if (fewest === null || gaps.length < fewest.length) fewest = gaps;
  }
  return fewest;
}

describe('the page for everyone', () => {
  let browser;
  before(async () => { browser = await Browser.launch(); });
  after(async () => { await browser?.close(); });

  test('axe-core finds nothing on the welcome, the main menu, the help and the end', async () => {
    for (const size of sizes) {
      const page = await openAt(browser, size, `${single}?seed=5`);
      await page.evaluate(axeSource);
      const check = async (what) => {
        const violations = await page.evaluate(`axe.run(document).then((r) => r.violations.map(
            (v) => v.id + ': ' + v.nodes.map((n) => n.target.join(' ')).join(', ')))`);
        assert.deepEqual(violations, [], `${size.name}, ${what}`);
      };
      await waitForScreen(page, 'the welcome', showing('press Enter'));
      await check('the welcome');
      await page.press('Enter');
      await waitForScreen(page, 'the main menu', inMainMenu);
      await check('the main menu');
      await page.press('F1');
      await waitForScreen(page, 'the help', showing('Race Track Help File'));
      await check('the help');
      await page.press('Escape');
      await waitForScreen(page, 'the main menu', inMainMenu);
      await betOnce(page);
      await page.press('Escape');
      await page.press('y');
      await page.evaluate(gameOver);
      await check("the game's end");
      await page.close();
    }
  });

  test('a screen reader reads the rows, the buttons and what changes', async () => {
    const page = await openAt(browser, sizes[1], `${single}?seed=5`);
    await waitForScreen(page, 'the welcome', showing('press Enter'));
    const viewport = await page.evaluate(`document.querySelector('meta[name=viewport]').content`);
    assert.doesNotMatch(viewport, /user-scalable=no|maximum-scale/);

    const tree = await page.accessibilityTree();
    const named = (role) => tree.filter((n) => n.role?.value === role && !n.ignored)
        .map((n) => n.name?.value);
    assert.deepEqual(named('heading'), ['Hooves and Fortune']);
    const texts = named('StaticText');
    for (const row of ['Welcome to Marvane Downs!', 'Minimum bet is $2', '-- press Enter'])
      assert.ok(texts.includes(row), `no row reads "${row}"`);
    // The cells themselves are not read one by one.
    assert.ok(texts.filter((t) => t.length === 1).length < 5, 'single characters are read');
    assert.deepEqual(named('button').filter((n) => n),
                     ['Up', 'Down', 'Left', 'Right', 'Enter', 'Esc', 'F1', 'Home', 'End']);
    assert.ok(tree.some((n) => n.properties?.some((p) => p.name === 'live' && p.value.value === 'polite')),
              'no live region');
    assert.match(await page.evaluate(narration()), /Welcome to Marvane Downs!\. Minimum bet is \$2/);

    const hears = async (what, wanted) => {
      const deadline = Date.now() + 10000;
      let said = '';
      while (Date.now() < deadline) {
        said = await page.evaluate(narration());
        if (wanted.test(said)) return said;
        await sleep(10);
      }
      assert.fail(`${what}: the live region says "${said}"`);
    };
    await page.press('Enter');
    await hears('the main menu', /Menu: Player 1\b.*F1=Help Arrows\/Enter=Pick Esc=Exit/);
    await page.press('ArrowDown');
    await hears('the highlight moved', /^Menu: Player 2$/);
    await page.press('F1');
    await hears('the help', /Race Track Help File\. HOOVES AND FORTUNE\. Betting at Marvane Downs/);
    await page.press('Escape');
    await page.press('ArrowUp');
    await betOnce(page);
    await page.press('Home');
    await page.press('Enter');
    await hears('the finish', /Track.*W\d.*Press Enter for Tote Board/);
    await page.press('Enter');
    await hears('the payoffs', /Tote Board.*Horse Win Place Show\. #\d \d+/);
    await waitForScreen(page, 'the main menu', inMainMenu);
    await page.press('Escape');
    await hears('the quit question', /Do you want to quit\? \(y,n\):$/);
    await page.press('y');
    await page.evaluate(gameOver);
    await hears('the standings', /^The game is over\.\nStandings after 1 race/);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('frames join at 641, 667 and 813 px wide on a pixel ratio of 2, and at ratios 1 to 3', async () => {
    const cases = [{width: 641, ratio: 2}, {width: 667, ratio: 2}, {width: 813, ratio: 2},
                   {width: 667, ratio: 1}, {width: 667, ratio: 1.5}, {width: 667, ratio: 3}];
    for (const {width, ratio} of cases) {
      const page = await browser.newPage(width, 375);
      await page.send('Emulation.setDeviceMetricsOverride',
                      {width, height: 375, deviceScaleFactor: ratio, mobile: false});
      await page.navigate(`${single}?seed=5`);
      await waitForScreen(page, 'the welcome', showing('press Enter'));
      const cell = (row, column) => page.evaluate(`(() => {
        const r = document.querySelectorAll('#screen span[aria-hidden]')[${row * 40 + column}]
            .getBoundingClientRect();
        return {left: r.left * ${ratio}, right: r.right * ${ratio}, top: r.top * ${ratio},
                bottom: r.bottom * ${ratio}};
      })()`);
      const file = path.join(build, 'screenshots', 'frames', `welcome-${width}-${ratio}.png`);
      await page.screenshot(file);
      const png = decodePng(fs.readFileSync(file));
      // The bottom edge of the welcome window, from its second cell to its last but one, and
      // its left edge, from the second row to the last but one.
      const [first, last] = [await cell(14, 1), await cell(14, 38)];
      assert.deepEqual(gapsAlong(png, {...first, right: last.right}, true), [],
                       `${width} px at ${ratio}: the bottom edge has gaps`);
      const [top, bottom] = [await cell(1, 0), await cell(13, 0)];
      assert.deepEqual(gapsAlong(png, {...top, bottom: bottom.bottom}, false), [],
                       `${width} px at ${ratio}: the left edge has gaps`);
      await page.close();
    }
  });

  test('the page has its shape and a loading line before the program starts', async () => {
    const {server, url} = await serve(path.join(build, 'site'));
    try {
      const box = `(() => {
        const s = document.getElementById('stage').getBoundingClientRect();
        const k = document.getElementById('keys').getBoundingClientRect();
        return {left: s.left, width: s.width, height: s.height, keys: k.top,
                status: document.getElementById('status').textContent};
      })()`;
      for (const size of sizes) {
        const page = await openAt(browser, size, 'about:blank');
        await page.send('Network.enable');
        await page.send('Network.setBlockedURLs', {urls: ['*hooves.wasm']});
        await page.navigate(url);
        const waiting = await page.evaluate(box);
        assert.equal(waiting.status, 'Loading the game…', size.name);
        await page.send('Network.setBlockedURLs', {urls: []});
        await page.navigate(url);
        await waitForScreen(page, 'the welcome', showing('press Enter'));
        const playing = await page.evaluate(box);
        assert.deepEqual({...waiting, status: ''}, playing, size.name);
        await page.close();
      }
    } finally {
      server.close();
    }
  });

  test('nothing moves from the first paint to the welcome', async () => {
    const {server, url} = await serve(path.join(build, 'site'));
    try {
      for (const size of sizes) {
        for (const address of [single, url]) {
          const page = await openAt(browser, size, 'about:blank');
          await page.send('Page.addScriptToEvaluateOnNewDocument', {source: `
            window.layoutShift = 0;
            new PerformanceObserver((list) => {
              for (const entry of list.getEntries()) window.layoutShift += entry.value;
            }).observe({type: 'layout-shift', buffered: true});`});
          await page.navigate(`${address}?seed=5`);
          await waitForScreen(page, 'the welcome', showing('press Enter'));
          await sleep(200);
          const shift = await page.evaluate('window.layoutShift');
          assert.ok(shift <= 0.05, `${size.name}, ${address}: a layout shift of ${shift}`);
          await page.close();
        }
      }
    } finally {
      server.close();
    }
  });
});
