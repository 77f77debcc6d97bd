// Checks every line of a results log against the log's JSON Schema with Debian's ajv.
// Usage: node validate_log.js SCHEMA LOG. Prints each line that fails and why; exits 0 when
// the log has lines and every one is valid, 1 when one is not, 2 when it cannot check.
'use strict';
const fs = require('fs');

// Debian keeps its node modules where a node from elsewhere does not look.
process.env.NODE_PATH =
    ['/usr/share/nodejs', '/usr/lib/nodejs', process.env.NODE_PATH].filter(Boolean).join(':');
require('module').Module._initPaths();
let Ajv;
try {
  Ajv = require('ajv');
} catch (e) {
  console.log('cannot load ajv (the Debian package node-ajv): ' + e.message);
  process.exit(2);
}

const [schemaFile, logFile] = process.argv.slice(2);
const ajv = new Ajv({allErrors: true});
const validate = ajv.compile(JSON.parse(fs.readFileSync(schemaFile, 'utf8')));
const text = fs.readFileSync(logFile, 'utf8');
if (text === '' || !text.endsWith('\n')) {
  console.log(text === '' ? 'the log is empty' : 'the log does not end with a whole line');
  process.exit(1);
}
let bad = 0;
text.slice(0, -1).split('\n').forEach((line, i) => {
  let value;
  try {
    value = JSON.parse(line);
  } catch (e) {
    console.log(`line ${i + 1}: not JSON: ${e.message}`);
    ++bad;
    return;
  }
  if (!validate(value)) {
    console.log(`line ${i + 1}: ${ajv.errorsText(validate.errors)}: ${line}`);
    ++bad;
  }
});
process.exit(bad === 0 ? 0 : 1);
