#!/usr/bin/env node
'use strict';
// Figures of the browser front end, measured on the built page in Debian's headless Chromium.
//
// Usage: node bench/web_figures.js [build/web] [--races N]
//
// Prints: the gzipped size of the hosting folder's .wasm and .js (the goal is under 100 KB; it
// was 99.6 KB in December 2026); the time from the start of navigation to the first full frame
// (the welcome screen painted) and the layout shift until then, for the single file and for the
// folder served on 127.0.0.1; the time from a key event to the frame that paints its change; and
// the wall time of watched races, from Enter on "Run Race" to the finish.
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const {pathToFileURL} = require('node:url');

const {Browser} = require('../tests/web/browser/chromium.js');
const {serve, showing, waitForScreen} = require('../tests/web/browser/game_page.js');

const args = process.argv.slice(2);
const racesAt = args.indexOf('--races');
const races = racesAt >= 0 ? Number(args.splice(racesAt, 2)[1]) : 3;
const build = path.resolve(args[0] ?? 'build/web');

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const ms = (x) => `${x.toFixed(1)} ms`;

// Installed before the page's own scripts: notes the frame that first paints the welcome screen,
// counted from the start of navigation.
const watchFirstFrame = `
  window.layoutShift = 0;
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) window.layoutShift += entry.value;
  }).observe({type: 'layout-shift', buffered: true});
  window.firstFrame = new Promise((resolve) => {
    const check = () => {
      const screen = document.getElementById('screen');
      if (screen && screen.textContent.includes('press Enter')) {
        requestAnimationFrame(() => resolve(performance.now()));
        return true;
      }
      return false;
    };
    new MutationObserver((changes, observer) => { if (check()) observer.disconnect(); })
        .observe(document, {subtree: true, childList: true, characterData: true});
  });`;

async function firstFrame(page, url, runs) {
  const times = [];
  const shifts = [];
  for (let i = 0; i < runs; ++i) {
    await page.navigate(`${url}?seed=${i + 1}`);
    times.push(await page.evaluate('window.firstFrame'));
    shifts.push(await page.evaluate('window.layoutShift'));
  }
  return {times, shifts};
}

// From the key event's own time stamp to the frame that paints what it changed.
const watchKeys = `
  window.keyLatencies = [];
  window.addEventListener('keydown', (event) => {
    const pressed = event.timeStamp;
    const observer = new MutationObserver(() => {
      observer.disconnect();
      requestAnimationFrame(() => window.keyLatencies.push(performance.now() - pressed));
    });
    observer.observe(document.getElementById('screen'),
                     {subtree: true, childList: true, characterData: true, attributes: true});
  }, true);`;

async function main() {
  const site = path.join(build, 'site');
  const gz = (file) => zlib.gzipSync(fs.readFileSync(path.join(site, file)), {level: 9}).length;
  const wasm = gz('hooves.wasm');
  const js = gz('hooves.js');
  console.log(`gzipped size: ${((wasm + js) / 1024).toFixed(1)} KB ` +
              `(hooves.wasm ${(wasm / 1024).toFixed(1)} KB, hooves.js ${(js / 1024).toFixed(1)} KB; ` +
              `hooves.html ${(fs.statSync(path.join(build, 'hooves.html')).size / 1024).toFixed(0)} KB unzipped)`);

  const {server, url} = await serve(site);
  const browser = await Browser.launch();
  try {
    const page = await browser.newPage(800, 760);
    await page.send('Page.addScriptToEvaluateOnNewDocument', {source: watchFirstFrame});
    const single = pathToFileURL(path.join(build, 'hooves.html')).href;
    for (const [name, address] of [['single file', single], ['hosting folder', url]]) {
      const {times, shifts} = await firstFrame(page, address, 10);
      console.log(`navigation to the first full frame, ${name}: median ${ms(median(times))}, ` +
                  `worst ${ms(Math.max(...times))} of ${times.length}; ` +
                  `layout shift until then at most ${Math.max(...shifts).toFixed(3)}`);
    }

    await page.navigate(`${single}?seed=7`);
    await waitForScreen(page, 'the welcome', showing('press Enter'));
    await page.evaluate(watchKeys);
    await page.press('Enter');
    await waitForScreen(page, 'the main menu', showing('Horse Histories'));
    for (let i = 0; i < 30; ++i) {
      await page.press(i % 2 ? 'ArrowUp' : 'ArrowDown');
      await new Promise((resolve) => setTimeout(resolve, 30));
    }
    const latencies = await page.evaluate('window.keyLatencies');
    console.log(`key to painted change: median ${ms(median(latencies))}, ` +
                `worst ${ms(Math.max(...latencies))} of ${latencies.length}`);

    const walls = [];
    for (let race = 0; race < races; ++race) {
      await page.press('Home');
      const started = Date.now();
      await page.press('Enter');
      await waitForScreen(page, 'the finish', showing('Press Enter for Tote Board'), 60000);
      walls.push((Date.now() - started) / 1000);
      await page.press('Enter');
      await waitForScreen(page, 'the tote board', showing('Tote Board'));
    }
    console.log(`race wall time: ${walls.map((s) => `${s.toFixed(2)} s`).join(', ')}`);
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
