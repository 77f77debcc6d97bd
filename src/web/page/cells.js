'use strict';
// The game's 40x16 screen drawn in a page: it is handed the cells that changed, two words a
// cell (the index, the PC attribute in bits 10-17 and the box-drawing arms in bits 18-25; then
// the glyph), wherever they come from. It knows nothing of the program that sends them.
var hoovesCells = function (screen) {
  const columns = 40;
  const rows = 16;
  const glyphs = new Array(columns * rows).fill(' ');
  const attributes = new Array(columns * rows).fill(7);
  const cells = [];
  const said = [];
  for (let row = 0; row < rows; ++row) {
    const line = document.createElement('div');
    // The row as a screen reader reads it: its text without the frames' lines.
    const text = document.createElement('span');
    text.className = 'said';
    line.appendChild(text);
    said.push(text);
    for (let column = 0; column < columns; ++column) {
      const cell = document.createElement('span');
      cell.textContent = ' ';
      cell.className = 'f7 b0';
      cell.setAttribute('aria-hidden', 'true');
      line.appendChild(cell);
      cells.push(cell);
    }
    screen.appendChild(line);
  }

  // Box-drawing lines are drawn edge to edge in the cell's colour, two bits an arm (up, down,
  // left, right: none, single, double), so that they join whatever the font. --mx and --my place
  // a single line, --g parts a double one, --t is a line's thickness: whole device pixels all.
  const lineStyles = new Map();
  function lineStyle(arms) {
    let style = lineStyles.get(arms);
    if (style) return style;
    const images = [];
    const sizes = [];
    const positions = [];
    ['up', 'down', 'left', 'right'].forEach((side, k) => {
      const weight = (arms >> (2 * k)) & 3;
      if (weight === 0) return;
      const vertical = side === 'up' || side === 'down';
      const middle = vertical ? 'var(--my)' : 'var(--mx)';
      const whole = vertical ? 'var(--ch)' : 'var(--cw)';
      const spread = weight === 1 ? '0px' : 'var(--g)';
      const towardsStart = side === 'up' || side === 'left';
      // An arm reaches from its edge past the middle, over the lines that cross it; one towards
      // the far edge reaches past it (the cell clips it), so that no rounding stops it short.
      const start = towardsStart ? '0px' : `calc(${middle} - ${spread})`;
      const reach = towardsStart ? `calc(${middle} + ${spread} + var(--t))` : whole;
      const across = weight === 1 ? ['0px'] : ['calc(0px - var(--g))', 'var(--g)'];
      for (const offset of across) {
        const at = `calc(${vertical ? 'var(--mx)' : 'var(--my)'} + ${offset})`;
        images.push('linear-gradient(currentColor, currentColor)');
        sizes.push(vertical ? `var(--t) ${reach}` : `${reach} var(--t)`);
        positions.push(vertical ? `${at} ${start}` : `${start} ${at}`);
      }
    });
    style = {image: images.join(','), size: sizes.join(','), position: positions.join(',')};
    lineStyles.set(arms, style);
    return style;
  }

  const frameGlyph = /[\u2500-\u257f]/g;
  function rowText(row) {
    return glyphs.slice(row * columns, (row + 1) * columns).join('').replace(frameGlyph, ' ').trim();
  }

  let cursorCell = null;
  function paint(words, cursor) {
    const touched = new Set();
    for (let i = 0; i < words.length; i += 2) {
      const a = words[i];
      const index = a & 1023;
      const cell = cells[index];
      const attribute = (a >> 10) & 255;
      const arms = (a >> 18) & 255;
      glyphs[index] = String.fromCodePoint(words[i + 1]);
      attributes[index] = attribute;
      touched.add(Math.floor(index / columns));
      cell.textContent = glyphs[index];
      cell.className = `f${attribute & 15} b${(attribute >> 4) & 7}` + (attribute & 128 ? ' k' : '') +
          (arms ? ' line' : '');
      const style = arms ? lineStyle(arms) : {image: '', size: '', position: ''};
      cell.style.backgroundImage = style.image;
      cell.style.backgroundSize = style.size;
      cell.style.backgroundPosition = style.position;
    }
    for (const row of touched) said[row].textContent = rowText(row);
    if (cursorCell) cursorCell.classList.remove('cursor');
    cursorCell = cursor >= 0 ? cells[cursor] : null;
    if (cursorCell) cursorCell.classList.add('cursor');
  }

  // The largest screen that fits the room, cells twice as tall as wide. Its left edge and its
  // cells sit on whole CSS pixels that are also whole device pixels (Chromium leaves a gap
  // between backgrounds that start part-way into a CSS pixel): at a ratio of 1.5 a cell is an
  // even number of CSS pixels. The lines inside a cell are whole device pixels, so that the
  // frames' lines meet at any size.
  function fit(width, height) {
    const ratio = window.devicePixelRatio || 1;
    const step = [1, 2, 3, 4].find((n) => Math.abs(n * ratio - Math.round(n * ratio)) < 1e-6) ?? 1;
    const largest = Math.floor(Math.min(width / columns, height / (2 * rows)));
    const cell = Math.max(step, Math.floor(largest / step) * step);
    const device = Math.round(cell * ratio);
    const px = (n) => `${n / ratio}px`;
    const thickness = Math.max(1, Math.round(device / 8));
    const gap = Math.max(2, Math.round(device / 5));
    screen.style.setProperty('--cw', `${cell}px`);
    screen.style.setProperty('--ch', `${2 * cell}px`);
    screen.style.setProperty('--t', px(thickness));
    screen.style.setProperty('--g', px(gap));
    screen.style.setProperty('--mx', px(Math.floor((device - thickness) / 2)));
    screen.style.setProperty('--my', px(Math.floor((2 * device - thickness) / 2)));
    return {cell, width: columns * cell, height: 2 * rows * cell,
            left: Math.floor((width - columns * cell) / 2 / step) * step};
  }

  return {columns, rows, glyphs, attributes, paint, fit, rowText};
};
