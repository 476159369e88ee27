// Both languages hold the same messages, each described for translators, and every message the code names exists.
import assert from 'node:assert/strict';
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

const SRC = fileURLToPath(new URL('../../src/', import.meta.url));
const MANIFESTS = fileURLToPath(new URL('../../manifest/', import.meta.url));
const load = (lang) => JSON.parse(readFileSync(join(SRC, '_locales', lang, 'messages.json'), 'utf8'));
const en = load('en');
const ja = load('ja');

function filesUnder(dir) {
    return readdirSync(dir).flatMap((name) => {
        const path = join(dir, name);
        return statSync(path).isDirectory() ? filesUnder(path) : [path];
    });
}

// Message names as the code, the pages and the manifests use them.
function namesUsed() {
    const used = new Set();
    const patterns = [
        /getMessage\(\s*'([A-Za-z0-9_]+)'/g,
        /data-i18n="([A-Za-z0-9_]+)"/g,
        /__MSG_([A-Za-z0-9_]+)__/g,
        /new Refusal\(\s*'([A-Za-z0-9_]+)'/g,
        /message\(\s*'([A-Za-z0-9_]+)'/g,
        /say\(\s*'([A-Za-z0-9_]+)'/g,
        /: '(error[A-Za-z0-9_]+)'/g,
    ];
    const files = [...filesUnder(SRC), ...filesUnder(MANIFESTS)].filter((f) => /\.(js|html|json)$/.test(f));
    for (const file of files.filter((f) => !f.includes('_locales'))) {
        const text = readFileSync(file, 'utf8');
        for (const pattern of patterns) {
            for (const match of text.matchAll(pattern)) used.add(match[1]);
        }
    }
    return used;
}

test('en and ja hold the same message names', () => {
    assert.deepEqual(Object.keys(ja).sort(), Object.keys(en).sort());
});

test('every message has a description and placeholders that match its text, in both languages', () => {
    for (const [lang, messages] of [['en', en], ['ja', ja]]) {
        for (const [name, entry] of Object.entries(messages)) {
            assert.ok(entry.description?.trim(), `${lang} ${name} has no description`);
            assert.ok(entry.message?.trim(), `${lang} ${name} is empty`);
            const inText = [...entry.message.matchAll(/\$([A-Za-z0-9_]+)\$/g)].map((m) => m[1].toLowerCase()).sort();
            const declared = Object.keys(entry.placeholders ?? {}).sort();
            assert.deepEqual([...new Set(inText)], declared, `${lang} ${name}: placeholders`);
            assert.deepEqual(declared, Object.keys(en[name].placeholders ?? {}).sort(), `${lang} ${name} vs en`);
        }
    }
});

test('every message named in the code, the pages and the manifests exists', () => {
    const used = namesUsed();
    assert.ok(used.size > 20, `found only ${used.size} names: the search has gone blind`);
    const missing = [...used].filter((name) => !(name in en));
    assert.deepEqual(missing, []);
});

test('the context menu entry in both languages', () => {
    assert.equal(ja.menuFill.message, 'Sorvat: サイトが受け付けるパスワードを生成');
    assert.equal(en.menuFill.message, 'Sorvat: Generate a password this site accepts');
});
