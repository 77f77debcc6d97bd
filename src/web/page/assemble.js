'use strict';
// Puts the page together from its parts and the compiled game:
//   node assemble.js <page folder> <hooves.js> <hooves.wasm> <hosting folder> <single file>
// The hosting folder gets index.html beside hooves.js and hooves.wasm; the single file holds
// all of it, the wasm as base64, and plays from the file system with no server.
const fs = require('fs');
const path = require('path');

const [pageDir, gameJs, gameWasm, siteDir, singleFile] = process.argv.slice(2);
if (!singleFile) {
  console.error('usage: node assemble.js <page folder> <hooves.js> <hooves.wasm> <hosting folder> <single file>');
  process.exit(2);
}
const read = (name) => fs.readFileSync(path.join(pageDir, name), 'utf8');
const template = read('page.html');
const css = read('page.css');
// The painter and the key strip stand alone, so that another page can draw the same cells.
const pageJs = ['cells.js', 'key_strip.js', 'narrator.js', 'page.js'].map(read).join('\n');
const game = fs.readFileSync(gameJs, 'utf8');
const wasm = fs.readFileSync(gameWasm);

// Text inside a script element must not close it early.
const inline = (code) => `<script>\n${code.replace(/<\/(script)/gi, '<\\/$1')}\n</script>`;
const page = (scripts) =>
  template.replace('/*page.css*/', () => css).replace('<!--scripts-->', () => scripts.join('\n'));

fs.mkdirSync(siteDir, {recursive: true});
fs.writeFileSync(path.join(siteDir, 'index.html'),
                 page([inline(pageJs), '<script src="hooves.js"></script>']));
fs.copyFileSync(gameJs, path.join(siteDir, 'hooves.js'));
fs.copyFileSync(gameWasm, path.join(siteDir, 'hooves.wasm'));

const wasmBinary = `Module.wasmBinary = Uint8Array.from(atob('${wasm.toString('base64')}'), ` +
                   '(c) => c.charCodeAt(0));';
fs.writeFileSync(singleFile, page([inline(pageJs), inline(wasmBinary), inline(game)]));
