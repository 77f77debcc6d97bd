'use strict';
// Finds the functions of the page's program that can be on the stack while the game waits for
// a key or for the next step of a race, so that Asyncify instruments those alone:
//   node waiting_functions.js <wasm-dis> <program.js> <program.wasm, with names> <list.json>
// A function waits when it calls a waiting import, a function that waits, or a function
// pointer of a type that some waiting function in the table has. Thrown exceptions reach
// their handlers through invoke_* imports, which call a table function of their own type.
const {execFileSync} = require('child_process');
const fs = require('fs');

const [wasmDis, js, wasm, output] = process.argv.slice(2);
if (!output) {
  console.error('usage: node waiting_functions.js <wasm-dis> <program.js> <program.wasm> <list.json>');
  process.exit(2);
}
const text = execFileSync(wasmDis, [wasm], {maxBuffer: 1 << 30, encoding: 'utf8'});

// The JavaScript function behind each import, whose name the optimised program may shorten.
const library = /asmLibraryArg *= *\{([^}]*)\}/.exec(fs.readFileSync(js, 'utf8'));
if (!library) {
  console.error(`${js}: no table of imports`);
  process.exit(1);
}
const imported = new Map([...library[1].matchAll(/"?([\w$]+)"?:([\w$]+)/g)].map((m) => [m[1], m[2]]));
const behind = (field) => (imported.get(field) ?? field).replace(/^_(?=[a-z])/, '');
// The imports that hand control back to the browser: the page's asynchronous functions and
// Emscripten's sleep.
const waitsItself = (field) => behind(field).startsWith('__asyncjs__') || behind(field) === 'emscripten_sleep';

const signature = (line) => {
  const params = [...line.matchAll(/\(param (?:\$\S+ )?([^)]*)\)/g)].map((m) => m[1]).join(' ');
  const results = [...line.matchAll(/\(result ([^)]*)\)/g)].map((m) => m[1]).join(' ');
  return `${params.trim()}=>${results.trim()}`;
};

const types = new Map();  // type name -> signature
const signatureOf = new Map();  // function -> signature
const calls = new Map();  // function -> {direct: Set, indirect: Set of signatures}
const waiting = new Set();
const invokes = new Map();  // invoke import -> signature of the function it calls
const table = [];
let current = null;
for (const line of text.split('\n')) {
  let m;
  if ((m = /^ \(type \$(\S+) \(func(.*)\)\)$/.exec(line))) {
    types.set(m[1], signature(m[2]));
  } else if ((m = /^ \(import "([^"]+)" "([^"]+)" \(func \$(\S+)(.*)\)\)$/.exec(line))) {
    const [, , field, name, rest] = m;
    if (waitsItself(field)) waiting.add(name);
    if (behind(field).startsWith('invoke_')) {
      // The function pointer comes first; the call passes the rest.
      const [params, results] = signature(rest).split('=>');
      invokes.set(name, `${params.split(' ').slice(1).join(' ')}=>${results}`);
    }
  } else if ((m = /^ \(func \$(\S+)(.*)$/.exec(line))) {
    current = {direct: new Set(), indirect: new Set()};
    calls.set(m[1], current);
    signatureOf.set(m[1], signature(m[2]));
  } else if ((m = /^ \(elem \(i32\.const \d+\)(?: func)? (.*)\)$/.exec(line))) {
    table.push(...m[1].split(' ').map((name) => name.slice(1)));
  } else if (current) {
    for (const c of line.matchAll(/\(call \$([^\s)]+)/g)) current.direct.add(c[1]);
    for (const c of line.matchAll(/\(call_indirect (?:\$\S+ )?\(type \$(\S+)\)/g)) {
      current.indirect.add(types.get(c[1]));
    }
  }
}
for (const {direct, indirect} of calls.values()) {
  for (const callee of direct) if (invokes.has(callee)) indirect.add(invokes.get(callee));
}

// Grows the set until nothing more joins it.
const waitingTypes = new Set();
for (let grown = true; grown;) {
  grown = false;
  for (const name of table) {
    if (waiting.has(name) && !waitingTypes.has(signatureOf.get(name))) {
      waitingTypes.add(signatureOf.get(name));
      grown = true;
    }
  }
  for (const [name, {direct, indirect}] of calls) {
    if (waiting.has(name)) continue;
    if ([...direct].some((c) => waiting.has(c)) || [...indirect].some((t) => waitingTypes.has(t))) {
      waiting.add(name);
      grown = true;
    }
  }
}

// The names section's escapes (\28 for "(") back to the names Asyncify matches.
const unescape = (name) => name.replace(/\\([0-9a-f]{2})/g, (_, hex) => String.fromCharCode(parseInt(hex, 16)));
// Asyncify splits its list at commas outside brackets, so a name whose brackets do not pair
// (operator<, operator()) goes in as a pattern, with a wildcard for every bracket and comma.
function balanced(name) {
  let depth = 0;
  for (const c of name) {
    if ('(<[{'.includes(c)) ++depth;
    if (')>]}'.includes(c) && --depth < 0) return false;
  }
  return depth === 0;
}
const listed = (name) => balanced(name) ? name : name.replace(/[,()<>[\]{}]/g, '*');
const found = [...waiting].filter((name) => calls.has(name)).map(unescape).map(listed).sort();
if (!found.some((name) => name.startsWith('hooves_play'))) {
  console.error(`${wasm}: no function that waits was found; is the program built with names?`);
  process.exit(1);
}
fs.writeFileSync(output, JSON.stringify(found, null, 1) + '\n');
