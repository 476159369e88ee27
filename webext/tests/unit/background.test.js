// The background's fill: which frame, what the host is asked, how its replies and refusals end.
import assert from 'node:assert/strict';
import { beforeEach, describe, test } from 'node:test';
import { installFakeBrowser } from './fake-browser.js';

const fake = installFakeBrowser();
const { fill, PATTERN_ATTEMPTS } = await import('../../src/background/fill.js');
const { readReply, generateRequest, checkDefaultRules, HOST_ERROR_MESSAGES } = await import(
    '../../src/background/native.js'
);

const reply = (extra = {}) => ({
    version: 1,
    ok: true,
    password: 'Pw0rd-xyz',
    bits: 87,
    rules: 'site',
    domain: '163.com',
    ...extra,
});

beforeEach(() => {
    fake.calls.native.length = 0;
    fake.calls.scripts.length = 0;
    fake.host.length = 0;
    fake.stored = {};
    Object.assign(fake.frame, { focused: 0, complete: [], unreachable: [] });
    fake.frame.prepared = { found: true, host: 'apple.com' };
});

const operationsCalled = () => fake.calls.scripts.filter((c) => c.args).map((c) => c.args[0]);
const notified = () => fake.calls.scripts.filter((c) => c.args?.[0] === 'notify').map((c) => c.target.frameIds[0]);

describe('readReply', () => {
    test('a well-formed success gives the password, its strength and its rules', () => {
        assert.deepEqual(readReply(reply()), { password: 'Pw0rd-xyz', bits: 87, rules: 'site', domain: '163.com' });
        assert.equal(readReply(reply({ rules: 'default', domain: null })).domain, null);
    });

    for (const [what, bad, key] of [
        ['another version', reply({ version: 2 }), 'errorHostVersion'],
        ['no version', { ok: true, password: 'x', bits: 1, rules: 'page', domain: null }, 'errorHostVersion'],
        ['not an object', 'hello', 'errorHostVersion'],
        ['null', null, 'errorHostVersion'],
        ['an empty password', reply({ password: '' }), 'errorHostReply'],
        ['bits that are not a whole number', reply({ bits: 87.5 }), 'errorHostReply'],
        ['an unknown source', reply({ rules: 'guess' }), 'errorHostReply'],
        ['a domain that is not text', reply({ domain: 7 }), 'errorHostReply'],
        ['ok missing', { version: 1, password: 'x', bits: 1, rules: 'page', domain: null }, 'errorHostReply'],
        ['a known error code', { version: 1, ok: false, code: 7, error: 'limits' }, 'errorRulesUnmet'],
        ['an error code of a later version', { version: 1, ok: false, code: 42, error: '?' }, 'errorHostUnknownCode'],
    ]) {
        test(`${what} is refused as ${key}`, () => {
            assert.throws(() => readReply(bad), (error) => error.key === key);
        });
    }

    test('every error code of the protocol has its own message', () => {
        assert.deepEqual(Object.keys(HOST_ERROR_MESSAGES).map(Number), [1, 2, 3, 4, 5, 6, 7, 8, 9]);
        assert.equal(new Set(Object.values(HOST_ERROR_MESSAGES)).size, 9);
    });
});

test('the request leaves out what the field does not say', () => {
    assert.deepEqual(generateRequest({ host: 'a.example', minlength: 0 }), {
        action: 'generate',
        host: 'a.example',
        minlength: 0,
    });
});

describe('checkDefaultRules', () => {
    for (const [what, answer, expected] of [
        ['rules the host reads', reply({ rules: 'default', domain: null }), null],
        [
            "malformed rules: the host's reason",
            { version: 1, ok: false, code: 8, error: 'position 11: mauve' },
            'position 11: mauve',
        ],
        ['no host to ask', new Error('Specified native messaging host not found.'), undefined],
        ['another refusal', { version: 1, ok: false, code: 7, error: 'cannot be met' }, undefined],
    ]) {
        test(what, async () => {
            fake.host.push(answer);
            assert.equal(await checkDefaultRules('required: digit;'), expected);
            assert.equal(fake.calls.native[0].request.defaultRules, 'required: digit;');
        });
    }
});

describe('fill', () => {
    test('fills the focused frame by the host reply and tells the page where the rules came from', async () => {
        fake.frame.focused = 7;
        fake.frame.prepared = { found: true, host: 'www.163.com', passwordrules: 'minlength: 9;', maxlength: 30 };
        fake.host.push(reply());
        fake.frame.complete.push({ filled: 2 });
        const result = await fill(1);
        assert.deepEqual(result, { filled: 2, rules: 'site', domain: '163.com', bits: 87 });
        assert.deepEqual(fake.calls.native, [
            {
                name: 'org.sorvat.host',
                request: { action: 'generate', host: 'www.163.com', passwordrules: 'minlength: 9;', maxlength: 30 },
            },
        ]);
        const complete = fake.calls.scripts.find((c) => c.args?.[0] === 'complete');
        assert.deepEqual(complete.target, { tabId: 1, frameIds: [7] });
        assert.deepEqual(complete.args[1], ['Pw0rd-xyz', 'noticeFilled|87|rulesSite|163.com']);
    });

    test("a frame given by the menu is used without asking for the focus; the user's default goes along", async () => {
        fake.stored.defaultRules = 'required: digit;';
        fake.host.push(reply({ rules: 'default', domain: null }));
        fake.frame.complete.push({ filled: 1 });
        await fill(1, 3);
        assert.equal(fake.calls.scripts.some((c) => c.target.allFrames), false);
        assert.equal(fake.calls.native[0].request.defaultRules, 'required: digit;');
        assert.deepEqual(fake.calls.scripts[0].target, { tabId: 1, frameIds: [3] });
    });

    test('draws again while the pattern refuses, and gives up after a fixed number of draws', async () => {
        for (let i = 0; i < PATTERN_ATTEMPTS; i++) {
            fake.host.push(reply({ password: `try-${i}` }));
            fake.frame.complete.push({ filled: 0, patternMismatch: true });
        }
        const result = await fill(1, 0);
        assert.equal(result.filled, 0);
        assert.equal(result.reason, 'errorPattern');
        assert.equal(fake.calls.native.length, PATTERN_ATTEMPTS);
        assert.equal(operationsCalled().at(-1), 'notify');
    });

    test('a draw that the pattern takes ends the drawing', async () => {
        fake.host.push(reply({ password: 'first' }), reply({ password: 'second' }), reply({ password: 'third' }));
        fake.frame.complete.push({ filled: 0, patternMismatch: true }, { filled: 1 });
        const result = await fill(1, 0);
        assert.equal(result.filled, 1);
        assert.equal(fake.calls.native.length, 2);
    });

    for (const [what, setUp, key, wanted] of [
        ['no field in the frame', () => (fake.frame.prepared = { found: false, host: 'x' }), 'errorNoField', true],
        [
            'a host refusal',
            () => fake.host.push({ version: 1, ok: false, code: 7, error: 'x' }),
            'errorRulesUnmet',
            true,
        ],
        [
            'no host installed',
            () => fake.host.push(new Error('Specified native messaging host not found.')),
            'errorHostMissing',
            true,
        ],
        ['a host that died', () => fake.host.push(new Error('Native host has exited.')), 'errorHostFailed', true],
        ['a page the extension cannot reach', () => fake.frame.unreachable.push(0), 'errorNoAccess', false],
        [
            'a field removed while drawing',
            () => {
                fake.host.push(reply());
                fake.frame.complete.push({ filled: 0, gone: true });
            },
            'errorFieldGone',
            true,
        ],
    ]) {
        test(`${what}: nothing filled, the reason in the result${wanted ? ' and in the page' : ''}`, async () => {
            setUp();
            const result = await fill(1, 0);
            assert.deepEqual(result, { filled: 0, error: key, reason: key });
            assert.deepEqual(notified(), wanted ? [0] : []);
        });
    }

    test('a frame of another site that the browser keeps closed: the reason shows in the top frame', async () => {
        fake.frame.unreachable.push(3);
        const result = await fill(1, 3);
        assert.equal(result.reason, 'errorNoAccess');
        assert.deepEqual(notified(), [0]);
        const injected = fake.calls.scripts.find((c) => c.files && c.target.frameIds[0] === 0);
        assert.equal(injected.files.includes('content/prepare.js'), false);
    });
});
