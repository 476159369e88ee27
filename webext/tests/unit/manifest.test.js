// The build step that lays one base manifest and a browser's overlays into that browser's manifest.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, test } from 'node:test';
import { fileURLToPath } from 'node:url';

const MERGE = fileURLToPath(new URL('../../cmake/merge-manifest.cmake', import.meta.url));
const MANIFESTS = fileURLToPath(new URL('../../manifest/', import.meta.url));
const scratch = mkdtempSync(join(tmpdir(), 'sorvat-manifest-'));
after(() => rmSync(scratch, { recursive: true, force: true }));

function merge(base, overlays, version = '1.32') {
    const output = join(scratch, `out-${Math.random()}.json`);
    execFileSync('cmake', [
        `-DBASE=${base}`,
        `-DOVERLAYS=${overlays.join(';')}`,
        `-DVERSION=${version}`,
        `-DOUTPUT=${output}`,
        '-P',
        MERGE,
    ]);
    return JSON.parse(readFileSync(output, 'utf8'));
}

function file(name, content) {
    const path = join(scratch, name);
    writeFileSync(path, JSON.stringify(content));
    return path;
}

// Chromium adds the offscreen document through which its service worker empties the clipboard.
const PERMISSIONS = ['nativeMessaging', 'contextMenus', 'activeTab', 'scripting', 'storage', 'alarms', 'clipboardWrite'];

const shipped = (overlay) => merge(join(MANIFESTS, 'base.json'), [join(MANIFESTS, `${overlay}.json`)]);

test('objects merge member by member, arrays grow, other values are replaced, in the overlays\' order', () => {
    const base = file('base.json', {
        name: 'x',
        flag: true,
        list: ['a'],
        nested: { keep: 1, change: 'old', deeper: { a: [1] } },
        quoted: 'say "hi" \\ there',
    });
    const first = file('first.json', { list: ['b'], nested: { change: 'new', deeper: { a: [2], b: null } } });
    const second = file('second.json', { list: ['c', 'd'], flag: false, added: { n: 2.5 } });
    assert.deepEqual(merge(base, [first, second], '9.8'), {
        name: 'x',
        flag: false,
        list: ['a', 'b', 'c', 'd'],
        nested: { keep: 1, change: 'new', deeper: { a: [1, 2], b: null } },
        quoted: 'say "hi" \\ there',
        added: { n: 2.5 },
        version: '9.8',
    });
});

test('an overlay that is not a JSON object stops the build', () => {
    const base = file('b2.json', { a: 1 });
    const bad = join(scratch, 'bad.json');
    writeFileSync(bad, '[1, 2]');
    assert.throws(() => merge(base, [bad]));
});

test("Chromium's shipped manifest: fixed key, a module service worker, no host permission", () => {
    const manifest = shipped('chromium');
    assert.equal(manifest.manifest_version, 3);
    assert.match(manifest.key, /^MIIBIjANBgkqhkiG9w0BAQEFAAOCAQ8AMIIBCgKCAQEAy3c0/);
    assert.deepEqual(manifest.background, { service_worker: 'background/main.js', type: 'module' });
    assert.deepEqual(manifest.permissions, [...PERMISSIONS, 'offscreen']);
    assert.equal(manifest.host_permissions, undefined);
    assert.equal(manifest.content_scripts, undefined);
    assert.equal(manifest.browser_specific_settings, undefined);
});

test("Firefox's shipped manifest: the add-on id and background scripts, no host permission", () => {
    const manifest = shipped('firefox');
    assert.equal(manifest.browser_specific_settings.gecko.id, 'sorvat@tarvix.example');
    assert.deepEqual(manifest.background, { scripts: ['background/main.js'], type: 'module' });
    assert.equal(manifest.key, undefined);
    assert.deepEqual(manifest.permissions, PERMISSIONS);
    assert.equal(manifest.host_permissions, undefined);
    assert.equal(manifest.content_scripts, undefined);
});

test('the test copies add a host permission and, for Firefox, the relay', () => {
    const chromium = merge(join(MANIFESTS, 'base.json'), ['chromium', 'test'].map((n) => join(MANIFESTS, `${n}.json`)));
    assert.deepEqual(chromium.host_permissions, ['<all_urls>']);
    const firefox = merge(
        join(MANIFESTS, 'base.json'),
        ['firefox', 'test', 'firefox-test'].map((n) => join(MANIFESTS, `${n}.json`)),
    );
    assert.deepEqual(firefox.background.scripts, ['background/main.js', 'test/relay-background.js']);
    assert.deepEqual(firefox.content_scripts[0].js, ['test/relay-content.js']);
});

test('the toolbar button opens the popup in both browsers', () => {
    for (const overlay of ['chromium', 'firefox']) {
        assert.equal(shipped(overlay).action.default_popup, 'popup/popup.html');
    }
});
