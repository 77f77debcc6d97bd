'use strict';
// The key strip under the screen: buttons that stand for keys, for play by touch. It shows the
// buttons of what the game waits for (data-in names the sets a button belongs to) and hands
// the key of a pressed button to `press`, named as a keyboard event names it (data-key), so that
// whoever takes the keyboard's keys takes the strip's too. It knows nothing of the program.
var hoovesKeyStrip = function (strip, press) {
  const buttons = [...strip.querySelectorAll('button')];
  let offered = 'any';

  function show(set) {
    for (const button of buttons) button.hidden = !button.dataset.in.split(' ').includes(set);
  }

  // The sets in turn, each as tall as the tallest, so that nothing moves when the set changes.
  function keepHeight() {
    strip.style.minHeight = '';
    let tallest = 0;
    for (const set of new Set(buttons.flatMap((b) => b.dataset.in.split(' ')))) {
      show(set);
      tallest = Math.max(tallest, strip.offsetHeight);
    }
    show(offered);
    strip.style.minHeight = `${tallest}px`;
    return tallest;
  }

  function offer(set) {
    offered = set;
    show(set);
  }

  // Taps keep the focus where it is, so that the keyboard goes on reaching the game.
  strip.addEventListener('mousedown', (event) => event.preventDefault());
  strip.addEventListener('click', (event) => {
    const button = event.target.closest('button');
    if (button) press(button.dataset.key);
  });
  show(offered);
  return {offer, keepHeight, offered: () => offered};
};
