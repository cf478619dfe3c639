'use strict';
// The other side of the AMF3 interoperability test: an independent AMF3 implementation from the
// npm registry (amf3-ts) reads the save files our encoder writes, and writes records of its own
// (with string, object and traits references) for our decoder to read.
//
//   node amf3_interop.js decode FILE...   writes FILE.there: its canonical form (or "error: ...")
//   node amf3_interop.js write DIR        DIR/<name>.amf and DIR/<name>.canon for each sample
//
// The canonical form is shared with the C++ side (tests/persistence/amf3_interop_test.cpp):
//   null z · true t · false f · whole numbers up to 2^53 n<decimal> · other numbers d<16 hex digits
//   of the IEEE bits> · text s<byte length>:<bytes> · array a{...} · object o{...}
//   entries: #<index>=<value>; for indices (ascending), '<byte length>:<name>=<value>; for names
//   (by bytes); null and undefined entries of arrays are left out (they are holes).
// Dates are their milliseconds and typed arrays are arrays, as our decoder reads them.
//
// Two faults of amf3-ts 1.1.0 shape the samples: it refuses to write negative numbers into an
// Int32Array, and when it reads an array that has both a dense and an associative part it enters
// the first key into its string table twice, which shifts every later string reference. The
// samples therefore hold no negative vector entries, and an array with both parts comes last in
// its file (the "mixed" samples).
const fs = require('fs');
const path = require('path');
const { AMF3 } = require('amf3-ts');

const MAX_INDEX = 4294967294;

function isIndexKey(k) {
    return /^(0|[1-9][0-9]{0,9})$/.test(k) && Number(k) <= MAX_INDEX;
}

function canonNumber(x) {
    if (Number.isInteger(x) && Math.abs(x) <= 2 ** 53) return 'n' + (Object.is(x, -0) ? '0' : String(x));
    const dv = new DataView(new ArrayBuffer(8));
    dv.setFloat64(0, x);
    let hex = '';
    for (let i = 0; i < 8; i++) hex += dv.getUint8(i).toString(16).padStart(2, '0');
    return 'd' + hex;
}

function canonText(s) {
    return Buffer.byteLength(s, 'utf8') + ':' + s;
}

function canonEntries(pairs) {
    const idx = [], names = [];
    for (const [k, v] of pairs) (isIndexKey(k) ? idx : names).push([k, v]);
    idx.sort((a, b) => Number(a[0]) - Number(b[0]));
    names.sort((a, b) => Buffer.compare(Buffer.from(a[0]), Buffer.from(b[0])));
    return idx.map(([k, v]) => '#' + k + '=' + v + ';').join('') +
        names.map(([k, v]) => "'" + canonText(k) + '=' + v + ';').join('');
}

function canon(v) {
    if (v === undefined) return 'u';
    if (v === null) return 'z';
    if (v === true) return 't';
    if (v === false) return 'f';
    if (typeof v === 'number') return canonNumber(v);
    if (typeof v === 'string') return 's' + canonText(v);
    if (v instanceof Date) return canonNumber(v.getTime());
    if (Array.isArray(v) || ArrayBuffer.isView(v)) {
        const pairs = [];
        for (const k of Object.keys(v)) {
            if (v[k] === null || v[k] === undefined) continue;
            pairs.push([k, canon(v[k])]);
        }
        return 'a{' + canonEntries(pairs) + '}';
    }
    if (typeof v === 'object') {
        const pairs = [];
        for (const k of Object.keys(v)) {
            if (v[k] === undefined) continue;
            pairs.push([k, canon(v[k])]);
        }
        return 'o{' + canonEntries(pairs) + '}';
    }
    throw new Error('no canonical form for ' + typeof v);
}

// Records as another program would write them: texts, objects and arrays used more than once.
function samples() {
    const stamp = (h, m, s, mo, d) => { const a = []; a[1] = h; a[2] = m; a[3] = s; a[4] = mo; a[5] = d; return a; };
    const perCharacter = (f) => { const a = []; for (let c = 1; c <= 6; c++) a[c] = f(c); return a; };
    const shared = { hour: 9, minute: '05' };
    const sharedList = [1, 2, 3];
    const out = {};

    out.save_record = {
        ini: 1,
        op: 1,
        playerName: (() => { const a = []; a[1] = 'ほしの'; a[2] = 'ひなた'; return a; })(),
        zenkaiDoga: 1712345678901,
        lastAppData: 1712345678,
        tutEnd: [1, 1, 0, 1, 0, 0],
        chSinkoudoArray: perCharacter((c) => c * 3),
        hensinTimeStampArray: perCharacter((c) => 1712000000000 + c * 3600000.5),
        shuResLog: perCharacter((c) => [1, (c % 3) + 1, 2, 3]),
        ch_sinkoudo_tsArray: perCharacter((c) => [undefined, stamp(9, '05', 30, 4, c), stamp(10, 15, '07', 4, c)]),
        timeLineData: [[1, 5, '9:05', 0], [2, 7, '9:05', 1712345678901]],
    };
    out.references = {
        first: shared,
        second: shared,
        lists: [sharedList, sharedList, { inner: sharedList }],
        texts: ['おはよう', 'おはよう', 'good night', 'good night', ''],
        keysAgain: { hour: 'hour', minute: 'minute' },
    };
    out.traits = [{ a: 1 }, { b: 2 }, { a: 3, b: 4 }, {}, { nested: { a: 5 } }];
    out.mixed = Object.assign([], [1, 2, 3], { name: 'value', other: 4 });
    out.sparse = (() => { const a = []; a[2] = 'two'; a[7] = 'seven'; return a; })();
    out.numbers = [0, -1, 268435455, -268435456, 268435456, -268435457, 2 ** 31, 1.5, -0.25, 1e-7, 1e300,
        Number.MAX_SAFE_INTEGER, 1712345678901, 0.1];
    out.kinds = { yes: true, no: false, none: null, empty: '', when: new Date(1712345678901) };
    out.vectors = [Int32Array.from([5, 2147483647]), Uint32Array.from([4294967295, 0]), Float64Array.from([2.5, -1e10])];
    let deep = { leaf: 'ここ' };
    for (let i = 0; i < 40; i++) deep = [deep];
    out.deep = deep;
    return out;
}

function main() {
    const [cmd, ...args] = process.argv.slice(2);
    if (cmd === 'decode') {
        for (const file of args) {
            let text;
            try {
                text = canon(AMF3.parse(Array.from(fs.readFileSync(file))));
            } catch (e) {
                text = 'error: ' + e.message;
            }
            fs.writeFileSync(file + '.there', text);
        }
    } else if (cmd === 'write') {
        const dir = args[0];
        for (const [name, value] of Object.entries(samples())) {
            fs.writeFileSync(path.join(dir, name + '.amf'), Buffer.from(AMF3.stringify(value)));
            fs.writeFileSync(path.join(dir, name + '.canon'), canon(value));
        }
    } else {
        process.stderr.write('usage: amf3_interop.js decode FILE... | write DIR\n');
        process.exit(2);
    }
}

main();
