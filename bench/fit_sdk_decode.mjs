// The official FIT SDK for JavaScript decoding the real device files, repeated for at least
// two seconds: node fit_sdk_decode.mjs NODE_MODULES FIT_DIR  ->  {"bytes", "seconds", "mbPerSecond"}
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const [nodeModules, fitDir] = process.argv.slice(2);
const sdkDir = path.join(nodeModules, '@garmin', 'fitsdk');
const sdkMain = JSON.parse(fs.readFileSync(path.join(sdkDir, 'package.json'), 'utf8')).main;
const { Decoder, Stream } = await import(pathToFileURL(path.join(sdkDir, sdkMain)).href);

const files = fs.readdirSync(fitDir)
    .filter((name) => name.toLowerCase().endsWith('.fit'))
    .map((name) => new Uint8Array(fs.readFileSync(path.join(fitDir, name))));
const corpusBytes = files.reduce((sum, f) => sum + f.length, 0);

let bytes = 0;
const started = process.hrtime.bigint();
let seconds = 0;
do {
    for (const f of files) new Decoder(Stream.fromByteArray(f)).read();
    bytes += corpusBytes;
    seconds = Number(process.hrtime.bigint() - started) / 1e9;
} while (seconds < 2);

process.stdout.write(JSON.stringify({ bytes, seconds, mbPerSecond: bytes / seconds / 1e6 }) + '\n');
