// Test oracle for the FIT codec: the official FIT SDK (@garmin/fitsdk) writes synthetic activity
// files and reports what it reads in them.
//
//   node sdk_oracle.mjs NODE_MODULES write OUTDIR   writes the files into OUTDIR, prints the readings
//   node sdk_oracle.mjs NODE_MODULES read FILE...   prints the SDK's reading of each file
//
// A reading is {file, integrity, errors, fileIds, sessions, records}; sessions and records carry
// only the fields the importer uses, raw enums and FIT time stamps, scaled like the profile says.
//
// The SDK writes little-endian definitions and full timestamps only, and its decoder stops at
// compressed timestamp headers. So some files are reshaped here after writing: definitions turned
// big-endian (the SDK reads those back, and must read exactly what it wrote), and records whose
// time follows within 31 s turned into compressed timestamp headers (their reading is the SDK's
// reading of the file before reshaping).

import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const [nodeModules, mode, ...args] = process.argv.slice(2);
const sdkDir = path.join(nodeModules ?? '', '@garmin', 'fitsdk');
const sdkMain = JSON.parse(fs.readFileSync(path.join(sdkDir, 'package.json'), 'utf8')).main;
const { CrcCalculator, Decoder, Encoder, Profile, Stream } = await import(pathToFileURL(path.join(sdkDir, sdkMain)).href);
const M = Profile.MesgNum;

const pick = (mesg, keys) => Object.fromEntries(keys.map((k) => [k, mesg[k] ?? null]));

function read(bytes, file) {
    const integrity = new Decoder(Stream.fromByteArray(bytes)).checkIntegrity();
    const { messages, errors } = new Decoder(Stream.fromByteArray(bytes)).read({
        convertTypesToStrings: false,
        convertDateTimesToDates: false,
    });
    return {
        file,
        integrity,
        errors: errors.map((e) => e.message),
        fileIds: (messages.fileIdMesgs ?? []).map((m) => pick(m, ['type', 'manufacturer', 'productName'])),
        sessions: (messages.sessionMesgs ?? []).map((m) => pick(m, [
            'startTime', 'sport', 'totalElapsedTime', 'totalTimerTime', 'totalDistance', 'avgHeartRate', 'avgPower'])),
        records: (messages.recordMesgs ?? []).map((m) => pick(m, ['timestamp', 'heartRate'])),
        all: messages,
    };
}

// A deterministic pseudo-random sequence, so that every run writes the same files.
function random(seed) {
    let state = seed >>> 0;
    return () => {
        state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
        return state / 2 ** 32;
    };
}

const developerFields = {
    0: { baseType: 0x84, name: 'breaths', units: 'rpm' },   // uint16
    1: { baseType: 0x88, name: 'core_temp', units: 'C' },   // float32
    2: { baseType: 0x02, name: 'flags', units: '' },        // uint8
};

function writeActivity({ seed, records, sessions, withDeveloperFields = false }) {
    const next = random(seed);
    const developerDataIdMesg = { developerDataIndex: 0, applicationId: Array.from({ length: 16 }, (_, i) => i), applicationVersion: 3 };
    const descriptions = Object.fromEntries(Object.entries(developerFields).map(([key, f]) => [key, {
        developerDataIdMesg,
        fieldDescriptionMesg: { developerDataIndex: 0, fieldDefinitionNumber: Number(key), fitBaseTypeId: f.baseType, fieldName: f.name, units: f.units },
    }]));
    const encoder = new Encoder(withDeveloperFields ? { fieldDescriptions: descriptions } : {});
    const start = 1_000_000_000;
    encoder.onMesg(M.FILE_ID, { type: 4, manufacturer: 255, product: 7, timeCreated: start, serialNumber: 1234 });
    if (withDeveloperFields) {
        encoder.onMesg(M.DEVELOPER_DATA_ID, developerDataIdMesg);
        for (const { fieldDescriptionMesg } of Object.values(descriptions))
            encoder.onMesg(M.FIELD_DESCRIPTION, fieldDescriptionMesg);
    }
    encoder.onMesg(M.EVENT, { timestamp: start, event: 0, eventType: 0 });
    let time = start;
    let metres = 0;
    for (let i = 0; i < records; ++i) {
        time += next() < 0.02 ? 40 + Math.floor(next() * 100) : 1 + Math.floor(next() * 3); // pauses now and then
        metres += next() * 4;
        const record = {
            timestamp: time,
            distance: Math.round(metres * 100) / 100,
            altitude: Math.round((200 + 50 * Math.sin(i / 100)) * 5) / 5,
            power: Math.floor(next() * 400),
            cadence: 80 + Math.floor(next() * 20),
            positionLat: Math.floor((next() - 0.5) * 2 ** 31),
        };
        // Mostly a pulse; sometimes the invalid value, sometimes no field at all, sometimes noise.
        const kind = next();
        if (kind < 0.9)
            record.heartRate = 60 + Math.floor(next() * 120);
        else if (kind < 0.94)
            record.heartRate = 255;
        else if (kind < 0.97)
            record.heartRate = Math.floor(next() * 255);
        if (withDeveloperFields)
            record.developerFields = { 0: Math.floor(next() * 60), 1: Math.round(next() * 400) / 10, 2: i % 3 };
        encoder.onMesg(M.RECORD, record);
        if (i % 500 === 499)
            encoder.onMesg(M.LAP, { timestamp: time, startTime: time - 500, totalElapsedTime: 500, totalDistance: metres });
    }
    for (const session of sessions)
        encoder.onMesg(M.SESSION, { timestamp: time, ...session });
    encoder.onMesg(M.ACTIVITY, { timestamp: time, numSessions: sessions.length, type: 0, event: 26, eventType: 1 });
    return encoder.close();
}

// Base type number (low five bits) to the size of one element.
const elementSizes = [1, 1, 1, 2, 2, 4, 4, 1, 4, 8, 1, 2, 4, 1, 8, 8, 8];
const elementSize = (baseType) => elementSizes[baseType & 0x1F] ?? 1;

function reshape(bytes, { bigEndian = false, compress = false }) {
    const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    const headerSize = bytes[0];
    const end = headerSize + view.getUint32(4, true);
    const out = [];
    const definitions = [];         // by local type of the source
    const targetLocal = new Map();  // source local type -> local type 4..15 of the output
    const compressedSlots = [];     // local types 0..3 of the output: the definition they hold
    let nextCompressedSlot = 0;
    let lastTime = null;

    const writeDefinition = (local, def, fields) => {
        out.push(0x40 | (def.developer.length ? 0x20 : 0) | local, 0, bigEndian ? 1 : 0);
        out.push(...(bigEndian ? [def.mesg >> 8, def.mesg & 0xFF] : [def.mesg & 0xFF, def.mesg >> 8]));
        out.push(fields.length);
        for (const f of fields) out.push(f.num, f.size, f.baseType);
        if (def.developer.length) {
            out.push(def.developer.length);
            for (const f of def.developer) out.push(f.num, f.size, f.index);
        }
    };
    const writeValue = (value, size, sourceBigEndian) => {
        for (let at = 0; at + size <= value.length; at += size) {
            const element = Array.from(value.subarray(at, at + size));
            out.push(...(sourceBigEndian === bigEndian ? element : element.reverse()));
        }
        out.push(...value.subarray(value.length - (value.length % size)));
    };

    let pos = headerSize;
    while (pos < end) {
        const header = bytes[pos++];
        if (header & 0x80) throw new Error('the source already has compressed timestamp headers');
        const local = header & 0x0F;
        if (header & 0x40) {
            const sourceBigEndian = bytes[pos + 1] === 1;
            const def = { mesg: view.getUint16(pos + 2, !sourceBigEndian), fields: [], developer: [], bigEndian: sourceBigEndian };
            const count = bytes[pos + 4];
            pos += 5;
            for (let i = 0; i < count; ++i, pos += 3) def.fields.push({ num: bytes[pos], size: bytes[pos + 1], baseType: bytes[pos + 2] });
            if (header & 0x20) {
                const developerCount = bytes[pos++];
                for (let i = 0; i < developerCount; ++i, pos += 3) def.developer.push({ num: bytes[pos], size: bytes[pos + 1], index: bytes[pos + 2] });
            }
            definitions[local] = def;
            if (!targetLocal.has(local)) {
                if (targetLocal.size === 12) throw new Error('more local types than the reshaped file can hold');
                targetLocal.set(local, 4 + targetLocal.size);
            }
            writeDefinition(targetLocal.get(local), def, def.fields);
            continue;
        }
        const def = definitions[local];
        const values = def.fields.map((f) => { const v = bytes.subarray(pos, pos + f.size); pos += f.size; return v; });
        const developerValues = def.developer.map((f) => { const v = bytes.subarray(pos, pos + f.size); pos += f.size; return v; });
        const timeAt = def.fields.findIndex((f) => f.num === 253);
        const time = timeAt < 0 ? null : new DataView(values[timeAt].buffer, values[timeAt].byteOffset, 4).getUint32(0, !def.bigEndian);
        const compressible = compress && def.mesg === M.RECORD && time !== null && lastTime !== null && time - lastTime >= 0 && time - lastTime < 32;
        let fields = def.fields;
        if (compressible) {
            let slot = compressedSlots.indexOf(def);
            if (slot < 0) {
                slot = nextCompressedSlot++ % 4;
                compressedSlots[slot] = def;
                writeDefinition(slot, def, def.fields.filter((f) => f.num !== 253));
            }
            out.push(0x80 | (slot << 5) | (time & 0x1F));
        } else {
            out.push(targetLocal.get(local));
        }
        def.fields.forEach((f, i) => { if (!(compressible && f.num === 253)) writeValue(values[i], elementSize(f.baseType), def.bigEndian); });
        def.developer.forEach((f, i) => {
            const type = f.index === 0 ? developerFields[f.num]?.baseType : undefined;
            writeValue(developerValues[i], elementSize(type ?? 0), def.bigEndian);
        });
        if (time !== null) lastTime = time;
    }

    const file = new Uint8Array(14 + out.length + 2);
    const fileView = new DataView(file.buffer);
    file.set(bytes.subarray(0, 4));
    file[0] = 14;
    fileView.setUint32(4, out.length, true);
    file.set([0x2E, 0x46, 0x49, 0x54], 8);
    fileView.setUint16(12, CrcCalculator.calculateCRC(file, 0, 12), true);
    file.set(out, 14);
    fileView.setUint16(14 + out.length, CrcCalculator.calculateCRC(file, 0, 14 + out.length), true);
    return file;
}

const sameReading = (a, b) => JSON.stringify(a.all, jsonSafe) === JSON.stringify(b.all, jsonSafe);
const jsonSafe = (_, v) => (typeof v === 'bigint' ? Number(v) : v);
const print = (readings) => process.stdout.write(JSON.stringify(readings.map(({ all, ...r }) => r), jsonSafe));

function writeAll(outDir) {
    const run = { sport: 1, startTime: 1_000_000_010, totalElapsedTime: 3725.5, totalTimerTime: 3600.25, totalDistance: 10234.56, avgHeartRate: 151, avgPower: 250 };
    const sources = {
        'records.fit': writeActivity({ seed: 1, records: 6000, sessions: [run] }),
        'sessions.fit': writeActivity({
            seed: 2, records: 900, sessions: [
                { sport: 2, startTime: 1_000_000_000, totalTimerTime: 1800, totalDistance: 15000, avgPower: 212 },
                { sport: 5, startTime: 1_000_002_000, totalElapsedTime: 900.5, avgHeartRate: 128 },
                { sport: 1, startTime: 1_000_003_000, totalTimerTime: 59.9 },
            ],
        }),
        'developer.fit': writeActivity({ seed: 3, records: 1200, sessions: [run], withDeveloperFields: true }),
    };
    const readings = [];
    const emit = (name, bytes, reading) => {
        fs.writeFileSync(path.join(outDir, name), bytes);
        readings.push({ ...reading, file: name });
    };
    for (const [name, bytes] of Object.entries(sources)) {
        const reading = read(bytes, name);
        if (reading.errors.length || !reading.integrity) throw new Error(`the SDK cannot read its own ${name}: ${reading.errors}`);
        emit(name, bytes, reading);
    }
    for (const name of ['records.fit', 'developer.fit']) {
        const reshaped = reshape(sources[name], { bigEndian: true });
        const reading = read(reshaped, name);
        if (reading.errors.length || !sameReading(reading, read(sources[name], name)))
            throw new Error(`big-endian ${name} reads differently: ${reading.errors}`);
        emit(name.replace('.fit', '-big-endian.fit'), reshaped, reading);
    }
    emit('records-compressed.fit', reshape(sources['records.fit'], { compress: true }), read(sources['records.fit']));
    emit('sessions-big-endian-compressed.fit', reshape(sources['sessions.fit'], { bigEndian: true, compress: true }), read(sources['sessions.fit']));
    const chained = new Uint8Array([...sources['sessions.fit'], ...sources['developer.fit']]);
    emit('chained.fit', chained, read(chained));
    print(readings);
}

if (mode === 'write' && args.length === 1) {
    writeAll(args[0]);
} else if (mode === 'read') {
    print(args.map((file) => read(new Uint8Array(fs.readFileSync(file)), path.basename(file))));
} else {
    process.stderr.write('usage: node sdk_oracle.mjs NODE_MODULES write OUTDIR | read FILE...\n');
    process.exit(2);
}
