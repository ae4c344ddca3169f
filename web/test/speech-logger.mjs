#!/usr/bin/env node
// An output module of speech-dispatcher that speaks into a file: each text
// it is given to say, its SSML marks taken out, is appended to the file
// named by the line `SpokenFile PATH` of its configuration file (its first
// argument), one write a text. Speaking takes no time, so every message
// begins and ends at once.
//
// speech-dispatcher's own generic module, given a shell command, mixes the
// tail of an earlier long message into a later one when the machine is
// busy, which a test cannot tell from what Orca said.
import { appendFileSync, readFileSync } from 'node:fs';
import { createInterface } from 'node:readline';

const configuration = readFileSync(process.argv[2] ?? '', 'utf8');
const spoken = /^SpokenFile (.+)$/m.exec(configuration)?.[1];
if (!spoken) throw new Error('no SpokenFile in the configuration');

const ENTITIES = { lt: '<', gt: '>', amp: '&', quot: '"', apos: "'" };

function textOfSsml(ssml) {
  return ssml.replace(/<[^>]*>/g, '').replace(/&(lt|gt|amp|quot|apos);/g, (_, name) => ENTITIES[name]);
}

const reply = (...lines) => process.stdout.write(lines.map((line) => `${line}\n`).join(''));

// Commands followed by a block of lines up to a lone ".": the first reply
// is sent before the block, the second after it.
const BLOCKS = {
  AUDIO: ['207 OK RECEIVING AUDIO SETTINGS', '203 OK AUDIO INITIALIZED'],
  LOGLEVEL: ['207 OK RECEIVING LOGLEVEL SETTINGS', '203 OK LOGLEVEL SET'],
  SET: ['203 OK RECEIVING SETTINGS', '203 OK SETTINGS RECEIVED'],
  SPEAK: ['202 OK RECEIVING MESSAGE', '200 OK SPEAKING'],
  CHAR: ['202 OK RECEIVING MESSAGE', '200 OK SPEAKING'],
  KEY: ['202 OK RECEIVING MESSAGE', '200 OK SPEAKING'],
  SOUND_ICON: ['202 OK RECEIVING MESSAGE', '200 OK SPEAKING'],
};
// What is said; a sound icon is not written down.
const SAID = new Set(['SPEAK', 'CHAR', 'KEY']);
const MESSAGES = new Set([...SAID, 'SOUND_ICON']);

let block = null;
for await (const line of createInterface({ input: process.stdin, crlfDelay: Infinity })) {
  if (block !== null) {
    if (line !== '.') {
      block.lines.push(line.startsWith('..') ? line.slice(1) : line);
      continue;
    }
    reply(BLOCKS[block.command][1]);
    if (SAID.has(block.command)) appendFileSync(spoken, `${textOfSsml(block.lines.join('\n'))}\n`);
    if (MESSAGES.has(block.command)) reply('701 BEGIN', '702 END');
    block = null;
  } else if (line in BLOCKS) {
    reply(BLOCKS[line][0]);
    block = { command: line, lines: [] };
  } else if (line === 'INIT') {
    reply('299-Everything ok so far.', '299 OK LOADED SUCCESSFULLY');
  } else if (line === 'LIST VOICES') {
    reply('200-sk\tsk\tMALE1', '200 OK VOICE LIST SENT');
  } else if (line === 'QUIT') {
    reply('210 OK QUIT');
    break;
  } else if (line !== 'STOP' && line !== 'PAUSE') {
    reply('300 ERR UNKNOWN COMMAND');
  }
}
