// Test oracle for the FIT workout export: the official FIT SDK (@garmin/fitsdk) reads workout files.
//
//   node workout_oracle.mjs NODE_MODULES FILE...
//
// Prints one reading per file: {file, integrity, errors, fileIds, workouts, steps}, enums as
// numbers except a step's intensity, which is given by its profile name; time_created as FIT
// seconds, step durations through the duration_time sub-field (seconds) and targets through the
// target_hr_zone sub-field.

import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const [nodeModules, ...files] = process.argv.slice(2);
if (!nodeModules || files.length === 0) {
    process.stderr.write('usage: node workout_oracle.mjs NODE_MODULES FILE...\n');
    process.exit(2);
}
const sdkDir = path.join(nodeModules, '@garmin', 'fitsdk');
const sdkMain = JSON.parse(fs.readFileSync(path.join(sdkDir, 'package.json'), 'utf8')).main;
const { Decoder, Profile, Stream } = await import(pathToFileURL(path.join(sdkDir, sdkMain)).href);

const pick = (mesg, keys) => Object.fromEntries(keys.map((k) => [k, mesg[k] ?? null]));

function read(file) {
    const bytes = new Uint8Array(fs.readFileSync(file));
    const integrity = new Decoder(Stream.fromByteArray(bytes)).checkIntegrity();
    const { messages, errors } = new Decoder(Stream.fromByteArray(bytes)).read({
        convertTypesToStrings: false,
        convertDateTimesToDates: false,
    });
    return {
        file: path.basename(file),
        integrity,
        errors: errors.map((e) => e.message),
        fileIds: (messages.fileIdMesgs ?? []).map((m) => pick(m, ['type', 'manufacturer', 'product', 'timeCreated', 'serialNumber'])),
        workouts: (messages.workoutMesgs ?? []).map((m) => pick(m, ['wktName', 'sport', 'numValidSteps'])),
        steps: (messages.workoutStepMesgs ?? []).map((m) => ({
            ...pick(m, ['wktStepName', 'intensity', 'durationType', 'durationTime', 'targetType', 'targetHrZone']),
            intensity: Profile.types.intensity[m.intensity] ?? null,
        })),
    };
}

process.stdout.write(JSON.stringify(files.map(read)));
