'use strict';
// Says in a live region what a sighted player reads as the screen changes: the windows that
// open (title and lines), a window whose lines changed once the game waits for a key (the
// finish, the winnings; not every frame of a race), the highlighted item of a menu with the
// menu's title, and the status line. It reads only the cells, so it serves whatever feeds the
// painter.
var hoovesNarrator = function (cells, live) {
  const {columns, rows, glyphs, attributes} = cells;
  const highlight = 0x70;
  const at = (row, column) => glyphs[row * columns + column];
  const text = (row, from, to) =>
    glyphs.slice(row * columns + from, row * columns + to).join('').replace(/[\u2500-\u257f]/g, ' ')
        .replace(/ {2,}/g, ' ').trim();

  // The framed windows that show whole: a top left corner, its top right one along the top
  // edge, and the bottom corners under them.
  function windows() {
    const found = [];
    for (let top = 0; top < rows; ++top) {
      for (let left = 0; left < columns; ++left) {
        if (at(top, left) !== '┌') continue;
        let right = left + 1;
        while (right < columns && at(top, right) !== '┐' && at(top, right) !== '┌') ++right;
        if (right >= columns || at(top, right) !== '┐') continue;
        let bottom = top + 1;
        while (bottom < rows && at(bottom, left) === '│') ++bottom;
        if (bottom >= rows || at(bottom, left) !== '└' || at(bottom, right) !== '┘') continue;
        const lines = [];
        for (let row = top + 1; row < bottom; ++row) {
          const line = text(row, left + 1, right);
          if (line) lines.push(line);
        }
        found.push({top, left, bottom, right, title: text(top, left + 1, right), lines});
      }
    }
    return found;
  }

  const told = new Map();  // where a window is -> its lines when last said
  let toldStatus = '';
  let toldHighlight = '';
  const place = (w) => `${w.top},${w.left},${w.bottom},${w.right},${w.title}`;
  const saying = (w) => [w.title, ...w.lines].filter((s) => s).join('. ');

  // After the cells of one paint; `waiting` when the game then waits for a key.
  function heard(waiting) {
    const said = [];
    const status = text(rows - 1, 0, columns);
    const shown = windows();
    const places = new Set(shown.map(place));
    for (const where of told.keys()) if (!places.has(where)) told.delete(where);
    for (const w of shown) {
      const lines = w.lines.join('\n');
      if (!told.has(place(w)) || (waiting && told.get(place(w)) !== lines)) {
        said.push(saying(w));
        told.set(place(w), lines);
      }
    }

    const marked = [];
    for (let i = 0; i < attributes.length; ++i) if (attributes[i] === highlight) marked.push(i);
    let item = '';
    if (marked.length > 0) {
      const row = Math.floor(marked[0] / columns);
      const from = marked[0] % columns;
      const to = from + marked.filter((i) => Math.floor(i / columns) === row).length;
      const menu = shown.filter((w) => w.top < row && row < w.bottom && w.left < from && to <= w.right + 1)
          .sort((a, b) => (a.bottom - a.top) * (a.right - a.left) - (b.bottom - b.top) * (b.right - b.left))[0];
      item = `${menu ? `${menu.title}: ` : ''}${text(row, from, to) || 'blank'}`;
    }
    if (item && item !== toldHighlight) said.push(item);
    toldHighlight = item;

    if (status !== toldStatus && status) said.push(status);
    toldStatus = status;
    if (said.length > 0) live.textContent = said.join('. ');
  }

  function say(words) {
    live.textContent = words;
  }

  return {heard, say};
};
