// The lint of the project's JavaScript (scripts/lint runs it on every tracked file). ESLint and
// its parts are the browser tests' npm packages, so they are found from tests/web.
import {createRequire} from 'node:module';

const require = createRequire(new URL('./tests/web/package.json', import.meta.url));
const js = require('@eslint/js');
const globals = require('globals');

// The pages' scripts share one global scope: each names one function for the scripts after it.
const pageScripts = ['src/web/page/*.js', 'src/host/page/*.js'];
const nodeScripts = ['src/web/page/assemble.js'];

export default [
  {ignores: ['build/**', 'tests/web/node_modules/**', 'fuzz-corpus-work/**']},
  js.configs.recommended,
  {
    rules: {
      // A catch that only needs to know something failed names the error all the same.
      'no-unused-vars': ['error', {caughtErrors: 'none'}],
    },
  },
  {
    files: ['**/*.js'],
    languageOptions: {sourceType: 'commonjs', globals: globals.node},
  },
  {
    files: ['**/*.mjs'],
    languageOptions: {sourceType: 'module', globals: globals.node},
  },
  {
    files: pageScripts,
    ignores: nodeScripts,
    languageOptions: {sourceType: 'script', globals: globals.browser},
    rules: {'no-unused-vars': ['error', {vars: 'local', caughtErrors: 'none'}]},
  },
  {
    files: ['src/web/page/page.js'],
    languageOptions: {
      globals: {hoovesCells: 'readonly', hoovesKeyStrip: 'readonly', hoovesNarrator: 'readonly'},
    },
  },
  {
    files: ['src/host/page/table.js'],
    languageOptions: {globals: {hoovesCells: 'readonly'}},
  },
];
