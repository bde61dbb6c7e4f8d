// Test oracle for the best efforts and the form curve, worked out from their definitions.
//
//   node bests_oracle.mjs NODE_MODULES write OUTDIR
//       writes small FIT (with the official SDK's encoder) and TCX files into OUTDIR, prints their names
//   node bests_oracle.mjs NODE_MODULES bests FILE...
//       prints one reading per file: {file, skipped} when the SDK reports an error in it, else
//       {file, sport, bests} like `tidewren-inspect bests`
//   node bests_oracle.mjs NODE_MODULES form --tz ZONE [--until YYYY-MM-DD] FILE...
//       prints the days of the form curve like `tidewren-inspect form`, local days in ZONE
//
// FIT files are read with @garmin/fitsdk, raw (no scale), so that distances stay whole centimetres
// and every comparison here is exact; TCX files with a few regular expressions. Times are kept in
// whole milliseconds, TCX numbers as exact decimals. Nothing here follows the importer's code: a
// best time walks every start forward to the first record far enough away, a best power sums every
// window of the per-second series.
//
// The SDK stops at compressed timestamp headers and reports it as an error; such files, and any
// other the SDK reports an error in, are skipped rather than read half.

import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const [nodeModules, mode, ...args] = process.argv.slice(2);
const sdkDir = path.join(nodeModules ?? '', '@garmin', 'fitsdk');
const sdkMain = JSON.parse(fs.readFileSync(path.join(sdkDir, 'package.json'), 'utf8')).main;
const { Decoder, Encoder, Profile, Stream } = await import(pathToFileURL(path.join(sdkDir, sdkMain)).href);
const M = Profile.MesgNum;

const fitEpochMs = 631_065_600_000;
const distances = [['1000', 1000], ['5000', 5000], ['10000', 10000], ['21097.5', 21097.5], ['42195', 42195]];
const windows = [5, 60, 300, 1200, 3600];
const holdMs = 3000;
const maxWatts = 4000;

// Half away from zero, for the non-negative quotient n / d of two integers (BigInt).
const roundedQuotient = (n, d) => (2n * n + d) / (2n * d);

// A decimal literal as digits × 10^exponent (BigInt, number); null when it is no plain number.
function decimal(text) {
    const m = /^[ \t\n\r\v\f]*(?:\+|(-))?(\d*)(?:\.(\d*))?(?:[eE]([+-]?\d+))?[ \t\n\r\v\f]*$/.exec(text);
    if (!m || (m[2] === '' && (m[3] ?? '') === '')) return null;
    const fraction = m[3] ?? '';
    return { digits: BigInt((m[1] ?? '') + (m[2] || '0') + fraction), exponent: Number(m[4] ?? 0) - fraction.length };
}

// Values of one quantity in a common integer unit of 10^exponent.
function inCommonUnit(values, minExponent) {
    const exponent = Math.min(minExponent, ...values.map((v) => v.exponent));
    return { exponent, of: (v) => v.digits * 10n ** BigInt(v.exponent - exponent) };
}

// Records {ms, value} with value in a whole unit (BigInt); `need` in that unit. The smallest
// t(j) − t(i), i < j in time order, whose values lie at least `need` apart, in whole seconds.
function bestTime(records, need) {
    [records, need] = narrowed(records, 'value', need);
    // The farthest any later record reaches, to pass over starts that no later record can end.
    const farthest = [];
    for (let j = records.length - 1; j >= 0; --j)
        farthest[j] = j + 1 < records.length && farthest[j + 1] > records[j].value ? farthest[j + 1] : records[j].value;
    let best = null;
    for (let i = 0; i + 1 < records.length; ++i) {
        if (farthest[i + 1] - records[i].value < need) continue;
        for (let j = i + 1; j < records.length; ++j) {
            const span = records[j].ms - records[i].ms;
            if (best !== null && span >= best) break; // later records lie no closer in time
            if (records[j].value - records[i].value >= need) {
                best = span;
                break; // the first record far enough away is the nearest in time
            }
        }
    }
    return best === null ? null : Number(roundedQuotient(BigInt(best), 1000n));
}

// Records {ms, watts} with watts in a whole unit (BigInt); one value per second from the first
// record to the last: the latest record at or before the second if at most 3 s old, else 0.
function perSecond(records) {
    if (records.length === 0) return [];
    const first = records[0].ms;
    const seconds = Math.floor((records[records.length - 1].ms - first) / 1000) + 1;
    const series = [];
    let latest = -1;
    for (let k = 0; k < seconds; ++k) {
        const at = first + 1000 * k;
        while (latest + 1 < records.length && records[latest + 1].ms <= at) ++latest;
        series.push(at - records[latest].ms <= holdMs ? records[latest].watts : 0n);
    }
    return series;
}

// The highest mean of any `window` consecutive values, in tenths, rounded half away from zero.
function bestMean(series, window, unitsPerWatt) {
    if (series.length < window) return null;
    const largest = series.reduce((a, b) => (b > a ? b : a), 0n);
    const values = largest * BigInt(window) <= BigInt(Number.MAX_SAFE_INTEGER) ? series.map(Number) : series;
    const zero = typeof values[0] === 'bigint' ? 0n : 0;
    let best = null;
    for (let start = 0; start + window <= values.length; ++start) {
        let sum = zero;
        for (let k = start; k < start + window; ++k) sum += values[k];
        if (best === null || sum > best) best = sum;
    }
    return Number(roundedQuotient(BigInt(best) * 10n, BigInt(window) * unitsPerWatt)) / 10;
}

// Whole numbers as plain numbers where they are all exact there (much faster than BigInt).
function narrowed(records, key, limit) {
    const safe = (v) => v <= BigInt(Number.MAX_SAFE_INTEGER) && v >= -BigInt(Number.MAX_SAFE_INTEGER);
    if (!safe(limit) || !records.every((r) => safe(r[key]))) return [records, limit];
    return [records.map((r) => ({ ...r, [key]: Number(r[key]) })), Number(limit)];
}

const byTime = (a, b) => a.ms - b.ms; // Array.prototype.sort is stable: equal times keep file order

function bestsOf(sport, distanceRecords, powerRecords) {
    const result = { distance: {}, power: {} };
    if (sport === 'laufen') {
        const unit = inCommonUnit(distanceRecords.map((r) => r.metres), -1); // 21097.5 m needs tenths
        const records = distanceRecords.map((r) => ({ ms: r.ms, value: unit.of(r.metres) })).sort(byTime);
        for (const [key, metres] of distances) {
            const seconds = bestTime(records, unit.of(decimal(String(metres))));
            if (seconds !== null) result.distance[key] = seconds;
        }
    } else if (sport === 'rad') {
        const plausible = powerRecords.filter((r) => r.watts.digits >= 0n
            && unitCompare(r.watts, decimal(String(maxWatts))) <= 0);
        const unit = inCommonUnit(plausible.map((r) => r.watts), 0);
        const series = perSecond(plausible.map((r) => ({ ms: r.ms, watts: unit.of(r.watts) })).sort(byTime));
        for (const window of windows) {
            const watts = bestMean(series, window, 10n ** BigInt(-unit.exponent));
            if (watts !== null) result.power[String(window)] = watts;
        }
    }
    return result;
}

function unitCompare(a, b) {
    const unit = inCommonUnit([a, b], 0);
    const x = unit.of(a), y = unit.of(b);
    return x < y ? -1 : x > y ? 1 : 0;
}

const sportOfFit = (sport) => (sport === 2 ? 'rad' : sport === 5 ? 'schwimmen' : 'laufen');

function readFit(file) {
    const bytes = new Uint8Array(fs.readFileSync(file));
    const { messages, errors } = new Decoder(Stream.fromByteArray(bytes)).read({
        applyScaleAndOffset: false,
        expandComponents: false,
        mergeHeartRates: false,
        convertTypesToStrings: false,
        convertDateTimesToDates: false,
    });
    if (errors.length) return { skipped: errors.map((e) => e.message).join('; ') };
    const session = (messages.sessionMesgs ?? [])[0];
    if (!session) return { activity: null };
    const timerMs = session.totalTimerTime ?? session.totalElapsedTime ?? 0; // raw: milliseconds
    if (timerMs < 60_000) return { activity: null };
    if (session.startTime == null) throw new Error(`${file}: a session without a start is not covered`);
    // With several sessions (multisport), only the records within the first session's time count.
    const sessions = messages.sessionMesgs.length;
    const lastSecond = session.startTime + (session.totalElapsedTime ?? timerMs) / 1000;
    const records = (messages.recordMesgs ?? []).filter((r) => r.timestamp != null
        && (sessions === 1 || (r.timestamp >= session.startTime && r.timestamp <= lastSecond)));
    const sport = sportOfFit(session.sport);
    // Walks, hikes and "generic" legs count as runs but give no run bests.
    const bestsSport = sport === 'laufen' && session.sport !== 1 ? null : sport;
    return {
        activity: {
            sport,
            startMs: fitEpochMs + 1000 * session.startTime,
            minutes: Number(roundedQuotient(BigInt(timerMs), 60_000n)),
            decametres: Number(roundedQuotient(BigInt(session.totalDistance ?? 0), 10_000n)), // 100 m steps
            avgHr: session.avgHeartRate ?? recordsHeartRate(sessions, messages.recordMesgs ?? []),
            hasHeartRates: (messages.recordMesgs ?? []).some((r) => r.heartRate != null && r.heartRate >= 21 && r.heartRate <= 239),
            hasPower: Math.round(session.avgPower ?? meanOf(records.filter((r) => r.power != null).map((r) => r.power))) > 0,
            bests: () => bestsOf(bestsSport,
                records.filter((r) => r.distance != null)
                    .map((r) => ({ ms: 1000 * r.timestamp, metres: { digits: BigInt(r.distance), exponent: -2 } })),
                records.filter((r) => r.power != null)
                    .map((r) => ({ ms: 1000 * r.timestamp, watts: { digits: BigInt(r.power), exponent: 0 } }))),
        },
    };
}

const meanOf = (values) => (values.length ? values.reduce((a, b) => a + b, 0) / values.length : 0);

// A session without its average heart rate takes the mean of its records' plausible rates,
// rounded; a multisport file's records are not split by leg, so its first leg takes none.
function recordsHeartRate(sessions, records) {
    if (sessions !== 1) return 0;
    const rates = records.map((r) => r.heartRate).filter((bpm) => bpm != null && bpm >= 21 && bpm <= 239);
    return rates.length ? Math.round(rates.reduce((a, b) => a + b, 0) / rates.length) : 0;
}

// An ISO 8601 date-time with a zone, to milliseconds since the Unix epoch.
function isoMs(text) {
    const m = /^(\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2}):(\d{2})(?:\.(\d{1,3}))?(Z|([+-])(\d{2}):(\d{2}))$/.exec(text.trim());
    if (!m) {
        if (/^\d{4}-\d{2}-\d{2}T[\d:.]+$/.test(text.trim()))
            throw new Error(`a time without a zone (${text}) depends on the local zone; not covered`);
        return null;
    }
    const ms = Date.UTC(+m[1], +m[2] - 1, +m[3], +m[4], +m[5], +m[6], Number((m[7] ?? '0').padEnd(3, '0')));
    const offset = m[8] === 'Z' ? 0 : (m[9] === '-' ? -1 : 1) * (Number(m[10]) * 60 + Number(m[11])) * 60_000;
    return ms - offset;
}

const element = (name) => `(?:[\\w.-]+:)?${name}`;
const childText = (body, name) => new RegExp(`<${element(name)}>([^<]*)</${element(name)}>`).exec(body)?.[1] ?? null;

function readTcx(file) {
    const text = fs.readFileSync(file, 'utf8');
    const activity = new RegExp(`<${element('Activity')}\\b([^>]*)>([\\s\\S]*?)</${element('Activity')}>`).exec(text);
    if (!activity) return { activity: null };
    const sport = /\bSport=(["'])Biking\1/.test(activity[1]) ? 'rad' : 'laufen';
    // An "Other" activity counts as a run but gives no run bests.
    const bestsSport = sport === 'laufen' && !/\bSport=(["'])Running\1/.test(activity[1]) ? null : sport;
    let startMs = null;
    const lapSeconds = [];
    const lapMetres = [];
    for (const lap of activity[2].matchAll(new RegExp(`<${element('Lap')}\\b([^>]*)>([\\s\\S]*?)</${element('Lap')}>`, 'g'))) {
        startMs ??= isoMs(/\bStartTime="([^"]*)"/.exec(lap[1])?.[1] ?? '');
        const own = lap[2].replace(new RegExp(`<${element('Track')}>[\\s\\S]*?</${element('Track')}>`, 'g'), '');
        lapSeconds.push(decimal(childText(own, 'TotalTimeSeconds') ?? '0') ?? decimal('0'));
        lapMetres.push(decimal(childText(own, 'DistanceMeters') ?? '0') ?? decimal('0'));
    }
    const secondsUnit = inCommonUnit(lapSeconds, 0);
    const totalSeconds = lapSeconds.reduce((sum, v) => sum + secondsUnit.of(v), 0n);
    const perSecondUnits = 10n ** BigInt(-secondsUnit.exponent);
    if (totalSeconds < 60n * perSecondUnits) return { activity: null };
    if (startMs === null) throw new Error(`${file}: an activity without a lap start is not covered`);
    const metresUnit = inCommonUnit(lapMetres, 0);
    const totalMetres = lapMetres.reduce((sum, v) => sum + metresUnit.of(v), 0n);

    const rates = [];
    const distanceRecords = [];
    const powerRecords = [];
    for (const point of activity[2].matchAll(new RegExp(`<${element('Trackpoint')}>([\\s\\S]*?)</${element('Trackpoint')}>`, 'g'))) {
        const body = point[1];
        const bpm = new RegExp(`<${element('HeartRateBpm')}[^>]*>\\s*<${element('Value')}>\\s*\\+?(\\d+)\\s*</`).exec(body)?.[1];
        if (bpm !== undefined && +bpm >= 21 && +bpm <= 239 && rates.length < 100_000) rates.push(+bpm);
        const time = childText(body, 'Time');
        const ms = time === null ? null : isoMs(time);
        if (ms === null) continue;
        const metres = decimal(childText(body, 'DistanceMeters') ?? '');
        if (metres) distanceRecords.push({ ms, metres });
        const tpx = new RegExp(`<${element('Extensions')}>[\\s\\S]*?<${element('TPX')}\\b[^>]*>([\\s\\S]*?)</${element('TPX')}>`).exec(body)?.[1];
        const watts = tpx === undefined ? null : decimal(childText(tpx, 'Watts') ?? '');
        if (watts) powerRecords.push({ ms, watts });
    }
    return {
        activity: {
            sport,
            startMs,
            minutes: Number(roundedQuotient(totalSeconds, 60n * perSecondUnits)),
            decametres: Number(roundedQuotient(totalMetres, 100n * 10n ** BigInt(-metresUnit.exponent))),
            avgHr: rates.length ? Math.floor(rates.reduce((a, b) => a + b, 0) / rates.length) : 0,
            hasHeartRates: rates.length > 0,
            hasPower: false,
            bests: () => bestsOf(bestsSport, distanceRecords, powerRecords),
        },
    };
}

const readActivity = (file) => (/\.fit$/i.test(file) ? readFit(file) : /\.tcx$/i.test(file) ? readTcx(file) : { activity: null });

// Minutes weighted by the squared intensity of the average heart rate against 170 bpm.
function trainingLoad({ minutes, avgHr }) {
    const hours = minutes / 60;
    if (avgHr <= 55) return Math.round(hours * 40);
    const intensity = Math.min(Math.max((avgHr - 55) / (170 - 55), 0.3), 1.15);
    return Math.round(hours * intensity * intensity * 100);
}

const dayMs = 86_400_000;
const isoDay = (utcMidnightMs) => new Date(utcMidnightMs).toISOString().slice(0, 10);
const dayNumber = (iso) => Date.UTC(+iso.slice(0, 4), +iso.slice(5, 7) - 1, +iso.slice(8, 10));

function form(files, zone, until) {
    const calendar = new Intl.DateTimeFormat('en-US', { timeZone: zone, year: 'numeric', month: 'numeric', day: 'numeric' });
    const localDay = (ms) => {
        const fields = Object.fromEntries(calendar.formatToParts(new Date(ms)).map((f) => [f.type, Number(f.value)]));
        return Date.UTC(fields.year, fields.month - 1, fields.day);
    };
    const activities = [];
    files.forEach((file, order) => {
        const reading = readActivity(file);
        if (reading.skipped) throw new Error(`${file}: the SDK cannot read it (${reading.skipped})`);
        if (reading.activity) activities.push({ ...reading.activity, order });
    });
    // One activity per start minute, distance to 100 m and duration: the one that holds the most
    // (a heart rate, its curve, power, best efforts), else the first file given.
    const richness = (a) => {
        const bests = a.bests();
        const noBests = Object.keys(bests.distance).length === 0 && Object.keys(bests.power).length === 0;
        return (a.avgHr > 0) + a.hasHeartRates + a.hasPower + !noBests;
    };
    const kept = new Map();
    for (const a of [...activities].sort((x, y) => y.startMs - x.startMs || x.order - y.order)) {
        const key = `${Math.trunc(a.startMs / 60_000)}|${a.decametres}|${a.minutes}`;
        const held = kept.get(key);
        if (!held || richness(a) > richness(held)) kept.set(key, a);
    }
    const loads = new Map();
    for (const a of kept.values()) {
        const day = localDay(a.startMs);
        loads.set(day, (loads.get(day) ?? 0) + trainingLoad(a));
    }
    const last = until ? dayNumber(until) : Math.max(...loads.keys());
    const counted = [...loads.keys()].filter((d) => d <= last);
    if (counted.length === 0) return [];
    const fitnessRate = 1 - Math.exp(-1 / 42);
    const fatigueRate = 1 - Math.exp(-1 / 7);
    const days = [{ date: isoDay(Math.min(...counted) - dayMs), load: 0, fitness: 0, fatigue: 0, form: 0, ramp: 0 }];
    for (let day = Math.min(...counted); day <= last; day += dayMs) {
        const before = days[days.length - 1];
        const load = loads.get(day) ?? 0;
        const fitness = before.fitness + (load - before.fitness) * fitnessRate;
        const fatigue = before.fatigue + (load - before.fatigue) * fatigueRate;
        const weekAgo = days.length >= 7 ? days[days.length - 7].fitness : 0;
        days.push({ date: isoDay(day), load, fitness, fatigue, form: before.fitness - before.fatigue, ramp: fitness - weekAgo });
    }
    return days;
}

// A deterministic pseudo-random sequence, so that every run writes the same files.
function random(seed) {
    let state = seed >>> 0;
    return () => {
        state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
        return state / 2 ** 32;
    };
}

const fitStart = 1_080_000_000; // 2024-03-22 00:00 UTC in FIT seconds

function fitFile({ sport, start, timerSeconds, records, avgHeartRate, metres }) {
    const encoder = new Encoder();
    encoder.onMesg(M.FILE_ID, { type: 4, manufacturer: 255, product: 1, timeCreated: start, serialNumber: 4711 });
    for (const record of records) encoder.onMesg(M.RECORD, record);
    const last = Math.max(start, ...records.map((r) => r.timestamp ?? 0));
    encoder.onMesg(M.SESSION, {
        timestamp: last, startTime: start, sport, totalTimerTime: timerSeconds, totalElapsedTime: timerSeconds,
        ...(metres === undefined ? {} : { totalDistance: metres }), ...(avgHeartRate ? { avgHeartRate } : {}),
    });
    encoder.onMesg(M.ACTIVITY, { timestamp: last, numSessions: 1, type: 0, event: 26, eventType: 1 });
    return encoder.close();
}

// A ride of about 2.5 h: power now and then missing, held for up to 3 s, faulty, at the same
// second twice, out of order, without a time; and a stop of two hours.
function holeyRide() {
    const next = random(11);
    const records = [];
    let t = fitStart;
    for (let i = 0; i < 5200; ++i) {
        const roll = next();
        t += roll < 0.7 ? 1 : roll < 0.85 ? 2 : roll < 0.93 ? 3 : roll < 0.98 ? 4 : 5 + Math.floor(next() * 8);
        if (i === 2500) t += 7200;
        const r = { timestamp: t, power: 120 + Math.floor(next() * 300) };
        const kind = next();
        if (kind < 0.03) delete r.power;
        else if (kind < 0.04) r.power = 4001 + Math.floor(next() * 60000); // sensor faults
        else if (kind < 0.045) r.power = 4000;
        else if (kind < 0.05) delete r.timestamp;
        records.push(r);
        if (kind > 0.995) records.push({ timestamp: t, power: Math.floor(next() * 500) }); // the same second again
    }
    [records[100], records[101]] = [records[101], records[100]];
    return records;
}

// A marathon and a bit: 4.00 m/s stretches whose kilometres take exactly 250 s, drifting pace,
// GPS noise that steps back, a ten-minute stop, records without distance or time.
function marathon() {
    const next = random(23);
    const records = [];
    let t = fitStart;
    let cm = 0;
    while (cm < 4_300_000) {
        const step = 1 + Math.floor(next() * 3);
        t += step;
        const pace = Math.floor(t / 600) % 3 === 0 ? 400 : 300 + Math.floor(next() * 150); // cm per second
        cm += step * pace - (next() < 0.02 ? 700 : 0);
        if (Math.abs(t - fitStart - 5000) < 2) t += 600;
        const r = { timestamp: t, distance: cm / 100, power: 250 };
        const kind = next();
        if (kind < 0.02) delete r.distance;
        else if (kind < 0.03) delete r.timestamp;
        records.push(r);
    }
    return records;
}

const steady = (seconds, watts) => Array.from({ length: seconds }, (_, s) => ({ timestamp: fitStart + s, power: watts(s) }));

// Each case: the file, and what its bests must be by hand where that is easy to see.
const fitCases = {
    'ride-holes.fit': { sport: 2, records: holeyRide() },
    'run-marathon.fit': { sport: 1, records: marathon() },
    // 60 values: a 1000 W burst of 5 s in 200 W.
    'ride-sixty-seconds.fit': {
        sport: 2, records: steady(60, (s) => (s >= 20 && s < 25 ? 1000 : 200)),
        expect: { distance: {}, power: { 5: 1000, 60: 266.7 } },
    },
    // 59 values: too short for a minute.
    'ride-fifty-nine-seconds.fit': {
        sport: 2, records: steady(59, (s) => (s >= 20 && s < 25 ? 1000 : 200)),
        expect: { distance: {}, power: { 5: 1000 } },
    },
    // 12003 W over 60 s is 200.05 W: half a tenth rounds up.
    'ride-half-tenth.fit': {
        sport: 2, records: steady(60, (s) => (s < 3 ? 201 : 200)),
        expect: { distance: {}, power: { 5: 200.6, 60: 200.1 } },
    },
    // Power at 0, 5 and 10 s: held for 3 s, then nothing for a second.
    'ride-sparse.fit': {
        sport: 2, records: [0, 5, 10].map((s) => ({ timestamp: fitStart + s, power: 300 })),
        expect: { distance: {}, power: { 5: 240 } }, // 300·4 / 5 at best
    },
    // Exactly a kilometre in 250 s at 4 m/s; one centimetre short of two in the next 250 s.
    'run-kilometre-edges.fit': {
        sport: 1,
        records: [0, 250, 500].map((s, i) => ({ timestamp: fitStart + s, distance: [12.34, 1012.34, 2012.33][i] })),
        expect: { distance: { 1000: 250 }, power: {} },
    },
    'swim-with-distance.fit': {
        sport: 5, records: Array.from({ length: 900 }, (_, s) => ({ timestamp: fitStart + 2 * s, distance: 1.5 * s, power: 100 })),
        expect: { distance: {}, power: {} },
    },
};

const tcxPoint = ({ time, metres, bpm, watts, prefix = 'ns3' }) => [
    '<Trackpoint>',
    time === undefined ? '' : `<Time>${time}</Time>`,
    metres === undefined ? '' : `<DistanceMeters>${metres}</DistanceMeters>`,
    bpm === undefined ? '' : `<HeartRateBpm><Value>${bpm}</Value></HeartRateBpm>`,
    watts === undefined ? '' : `<Extensions><${prefix}:TPX><${prefix}:Watts>${watts}</${prefix}:Watts></${prefix}:TPX></Extensions>`,
    '</Trackpoint>',
].join('');

function tcxFile({ sport, laps }) {
    return `<?xml version="1.0" encoding="UTF-8"?>
<TrainingCenterDatabase xmlns="http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v2"
  xmlns:ns3="http://www.garmin.com/xmlschemas/ActivityExtension/v2">
<Activities><Activity Sport="${sport}"><Id>${laps[0].start}</Id>
${laps.map((lap) => `<Lap StartTime="${lap.start}"><TotalTimeSeconds>${lap.seconds}</TotalTimeSeconds>` +
        `<DistanceMeters>${lap.metres}</DistanceMeters><Track>\n${lap.points.map(tcxPoint).join('\n')}\n</Track></Lap>`).join('\n')}
</Activity></Activities></TrainingCenterDatabase>
`;
}

const isoWithMs = (ms, zoneMinutes = 0) => {
    const local = new Date(ms + zoneMinutes * 60_000).toISOString().slice(0, 23);
    if (zoneMinutes === 0) return `${local}Z`;
    const h = String(Math.floor(Math.abs(zoneMinutes) / 60)).padStart(2, '0');
    return `${local}${zoneMinutes < 0 ? '-' : '+'}${h}:${String(Math.abs(zoneMinutes) % 60).padStart(2, '0')}`;
};

// A 25-minute ride, times in milliseconds: gaps of 3 and 3.5 s, faults, points without a time.
function wattsRide() {
    const next = random(5);
    const points = [];
    let ms = Date.UTC(2024, 2, 30, 21, 0, 0, 250);
    for (let i = 0; i < 1300; ++i) {
        const roll = next();
        ms += roll < 0.8 ? 1000 : roll < 0.9 ? 3000 : roll < 0.95 ? 3500 : 1250;
        const point = { time: isoWithMs(ms), watts: String(150 + Math.floor(next() * 200)), metres: String(i * 7.5) };
        const kind = next();
        if (kind < 0.02) point.watts = '-3';
        else if (kind < 0.03) point.watts = '4000.1';
        else if (kind < 0.035) delete point.time;
        else if (kind < 0.04) point.watts = ' 4000 ';
        points.push(point);
    }
    return points;
}

// A 6 km run written with a +02:00 zone and sub-second times, with heart rates and noise.
function offsetRun() {
    const next = random(9);
    const points = [];
    let ms = Date.UTC(2024, 2, 31, 22, 30, 0, 300);
    let mm = 0;
    for (let i = 0; mm < 6_100_000; ++i) {
        ms += 500 + Math.floor(next() * 5) * 500; // times end in .300 and .800
        mm += Math.floor(next() * 4000) + 1500;
        const point = { time: isoWithMs(ms, 120), metres: (mm / 1000).toFixed(3), bpm: 120 + Math.floor(next() * 60) };
        if (next() < 0.02) point.bpm = 250;
        if (next() < 0.02) point.metres = `${(mm / 1e6).toFixed(6)}E3`;
        points.push(point);
    }
    return points;
}

const tcxCases = {
    'ride-watts.tcx': {
        sport: 'Biking',
        laps: [{ start: isoWithMs(Date.UTC(2024, 2, 30, 21, 0, 0, 250)), seconds: 1700, metres: 9742.5, points: wattsRide() }],
    },
    // Watts in hundredths: 605.75 W over 5 s is 121.15 W, half a tenth, which rounds up.
    'ride-decimal-watts.tcx': {
        sport: 'Biking',
        laps: [{
            start: '2024-03-26T17:00:00Z', seconds: 60, metres: 0,
            points: ['300.37', '302.75', '2.31', '0.02', '0.3'].map((watts, s) => ({ time: isoWithMs(Date.UTC(2024, 2, 26, 17, 0, s)), watts })),
        }],
        expect: { distance: {}, power: { 5: 121.2 } },
    },
    'run-offset.tcx': {
        sport: 'Running',
        laps: [
            { start: isoWithMs(Date.UTC(2024, 2, 31, 22, 30, 0, 300), 120), seconds: 1000.4, metres: 3000.05, points: offsetRun() },
            { start: isoWithMs(Date.UTC(2024, 2, 31, 22, 47, 0), 120), seconds: 800.2, metres: 3100, points: [] },
        ],
    },
    // Half past midnight in Berlin on the day the clocks go forward, the day before in UTC.
    'run-after-midnight.tcx': {
        sport: 'Running',
        laps: [{
            start: '2024-03-30T23:30:00Z', seconds: 2400, metres: 8000,
            points: [0, 1200, 2400].map((s, i) => ({ time: isoWithMs(Date.UTC(2024, 2, 30, 23, 30, s)), metres: [0, 4000, 8000][i], bpm: [150, 160, 170][i] })),
        }],
        expect: { distance: { 1000: 1200, 5000: 2400 }, power: {} },
    },
    // The same run again from a second device, by its FIT file below: counted once.
    'run-twice.tcx': {
        sport: 'Running',
        laps: [{ start: '2024-03-25T06:00:10Z', seconds: 3000, metres: 10020, points: [] }],
        expect: { distance: {}, power: {} },
    },
};

// The FIT twin of run-twice.tcx: same start minute, 10.0 km, 50 minutes, another heart rate.
fitCases['run-twice.fit'] = {
    sport: 1, start: Math.floor(Date.UTC(2024, 2, 25, 6, 0, 40) / 1000) - fitEpochMs / 1000, timerSeconds: 2990, metres: 9980,
    avgHeartRate: 171, records: [], expect: { distance: {}, power: {} },
};

function writeAll(outDir) {
    const names = [];
    const check = (name, expect) => {
        if (!expect) return;
        const got = readActivity(path.join(outDir, name)).activity?.bests();
        if (JSON.stringify(got) !== JSON.stringify(expect))
            throw new Error(`${name}: worked out ${JSON.stringify(got)}, by hand ${JSON.stringify(expect)}`);
    };
    for (const [name, c] of Object.entries(fitCases)) {
        const times = c.records.map((r) => r.timestamp).filter((t) => t !== undefined);
        const start = c.start ?? fitStart;
        const timerSeconds = c.timerSeconds ?? Math.max(60, Math.max(...times) - start + 1);
        fs.writeFileSync(path.join(outDir, name), fitFile({ ...c, start, timerSeconds, avgHeartRate: c.avgHeartRate ?? 140 }));
        names.push(name);
        check(name, c.expect);
    }
    for (const [name, c] of Object.entries(tcxCases)) {
        fs.writeFileSync(path.join(outDir, name), tcxFile(c));
        names.push(name);
        check(name, c.expect);
    }
    return names;
}

function option(list, name) {
    const at = list.indexOf(name);
    if (at < 0) return null;
    const [, value] = list.splice(at, 2);
    if (value === undefined) throw new Error(`${name} needs a value`);
    return value;
}

const print = (value) => process.stdout.write(JSON.stringify(value));

if (mode === 'write' && args.length === 1) {
    print(writeAll(args[0]));
} else if (mode === 'bests' && args.length > 0) {
    print(args.map((file) => {
        const reading = readActivity(file);
        const name = path.basename(file);
        if (reading.skipped) return { file: name, skipped: reading.skipped };
        return { file: name, sport: reading.activity?.sport ?? null, bests: reading.activity?.bests() ?? null };
    }));
} else if (mode === 'form') {
    const zone = option(args, '--tz');
    const until = option(args, '--until');
    if (!zone || args.length === 0) throw new Error('form needs --tz ZONE and files');
    print(form(args, zone, until));
} else {
    process.stderr.write('usage: node bests_oracle.mjs NODE_MODULES write OUTDIR | bests FILE... | form --tz ZONE [--until DAY] FILE...\n');
    process.exit(2);
}
