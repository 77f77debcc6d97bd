'use strict';
// Draws the game's 40x16 screen from the changed cells it is handed.
var hoovesPainter = (function () {
  const columns = 40;
  const rows = 16;
  function create(screen) {
    const cells = [];
    for (let row = 0; row < rows; ++row) {
      const line = document.createElement('div');
      for (let column = 0; column < columns; ++column) {
        const cell = document.createElement('span');
        cell.textContent = ' ';
        cell.className = 'f7 b0';
        line.appendChild(cell);
        cells.push(cell);
      }
      screen.appendChild(line);
    }
    const lineStyles = new Map();
    function lineStyle(arms) {
      let style = lineStyles.get(arms);
      if (style) return style;
      const images = [];
      const sizes = [];
      const positions = [];
      const sides = [['up', '0'], ['down', '100%'], ['left', '0'], ['right', '100%']];
      sides.forEach(([side, edge], k) => {
        const weight = (arms >> (2 * k)) & 3;
        if (weight === 0) return;
        const vertical = side === 'up' || side === 'down';
        const reach = weight === 1 ? 'calc(50% + var(--t) / 2)' : 'calc(50% + var(--g) + var(--t) / 2)';
        const across = weight === 1 ? ['50%'] : ['calc(50% - var(--g))', 'calc(50% + var(--g))'];
        for (const offset of across) {
          images.push('linear-gradient(currentColor, currentColor)');
          sizes.push(vertical ? `var(--t) ${reach}` : `${reach} var(--t)`);
          positions.push(vertical ? `${offset} ${edge}` : `${edge} ${offset}`);
        }
      });
      style = {image: images.join(','), size: sizes.join(','), position: positions.join(',')};
      lineStyles.set(arms, style);
      return style;
    }
    let cursorCell = null;
    function paint(words, cursor) {
      for (let i = 0; i < words.length; i += 2) {
        const a = words[i];
        const cell = cells[a & 1023];
        const attribute = (a >> 10) & 255;
        const arms = (a >> 18) & 255;
        cell.textContent = String.fromCodePoint(words[i + 1]);
        cell.className = `f${attribute & 15} b${(attribute >> 4) & 7}` + (attribute & 128 ? ' k' : '') +
            (arms ? ' line' : '');
        const style = arms ? lineStyle(arms) : {image: '', size: '', position: ''};
        cell.style.backgroundImage = style.image;
        cell.style.backgroundSize = style.size;
        cell.style.backgroundPosition = style.position;
      }
      if (cursorCell) cursorCell.classList.remove('cursor');
      cursorCell = cursor >= 0 ? cells[cursor] : null;
      if (cursorCell) cursorCell.classList.add('cursor');
    }
    function fit(width, height) {
      const cell = Math.max(2, Math.floor(Math.min(width / columns, height / (2 * rows))));
      screen.style.setProperty('--cw', `${cell}px`);
      screen.style.setProperty('--ch', `${2 * cell}px`);
      screen.style.setProperty('--t', `${Math.max(1, Math.round(cell / 8))}px`);
      screen.style.setProperty('--g', `${Math.max(2, Math.round(cell / 5))}px`);
    }
    return {paint, fit};
  }
  return {create};
})();
