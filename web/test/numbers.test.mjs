// The texts of numbers in the WebAssembly build, whose C++ library is not
// the native one, against the native build: the same probe program built
// both ways (tests/console/numbers/number_probe.cpp) must print the same lines.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { test } from 'node:test';

import { repositoryRoot } from './browser.mjs';

const nativeProbe = process.env.MATICE_NUMBER_PROBE ??
  join(repositoryRoot, 'build', 'tests', 'console', 'numbers', 'number_probe');
const wasmProbe = process.env.MATICE_NUMBER_PROBE_NODE ??
  join(repositoryRoot, 'build-web', 'web', 'number_probe_node.js');

function linesOf(command, ...args) {
  return execFileSync(command, args, { encoding: 'utf8', maxBuffer: 256 * 1024 * 1024 }).split('\n');
}

test('the WebAssembly build writes and reads numbers as the native one does', () => {
  const native = linesOf(nativeProbe);
  const wasm = linesOf(process.execPath, wasmProbe);
  assert.ok(native.length > 1000, 'the probe printed its cases');
  const first = native.findIndex((line, index) => line !== wasm[index]);
  assert.equal(first, -1, `line ${first + 1} differs:\n  native: ${native[first]}\n  wasm:   ${wasm[first]}`);
  assert.equal(wasm.length, native.length);
});
