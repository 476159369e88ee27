// The background's fill: which frame, what the host is asked, how its replies and refusals end.
import assert from 'node:assert/strict';
import { beforeEach, describe, test } from 'node:test';
import { installFakeBrowser } from './fake-browser.js';

const fake = installFakeBrowser();
const { fill, PATTERN_ATTEMPTS, WEAK_BITS } = await import('../../src/background/fill.js');
const { frameOfFocus } = await import('../../src/background/frames.js');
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
    fake.calls.ports.length = 0;
    fake.host.length = 0;
    fake.stored = {};
    Object.assign(fake.frame, { focused: 0, complete: [], checks: [], unreachable: [], gate: undefined });
    Object.assign(fake.frame, { probe: undefined, tokenTaker: undefined, documentId: undefined, navigated: false });
    fake.frame.prepared = { found: true, host: 'apple.com' };
});

// The operations that touch the page: every one but finding the fields.
const operationsCalled = () =>
    fake.calls.scripts.filter((c) => c.args && c.args[0] !== 'prepare').map((c) => c.args[0]);
const prepared = () => fake.calls.scripts.filter((c) => c.args?.[0] === 'prepare');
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

// The outcome's members that do not vary with the clock.
function settled(outcome) {
    assert.ok(Number.isInteger(outcome.time) && outcome.time > 0, `time ${outcome.time}`);
    const rest = { ...outcome };
    delete rest.time;
    return rest;
}

describe('fill', () => {
    test('fills the focused frame by the host reply and tells the page where the rules came from', async () => {
        fake.frame.focused = 7;
        fake.frame.prepared = {
            found: true,
            host: 'www.163.com',
            origin: 'https://www.163.com',
            passwordrules: 'minlength: 9;',
            maxlength: 30,
        };
        fake.host.push(reply());
        fake.frame.complete.push({ filled: 2 });
        const result = await fill(1);
        assert.deepEqual(settled(result), {
            tabId: 1,
            frameId: 7,
            filled: 2,
            password: 'Pw0rd-xyz',
            bits: 87,
            bound: 'lower',
            draws: 1,
            rules: 'site',
            domain: '163.com',
            source: 'rulesSite|163.com',
            site: 'www.163.com',
            origin: 'https://www.163.com',
        });
        assert.deepEqual(fake.calls.native, [
            {
                name: 'org.sorvat.host',
                request: { action: 'generate', host: 'www.163.com', passwordrules: 'minlength: 9;', maxlength: 30 },
                port: 0,
            },
        ]);
        const complete = fake.calls.scripts.find((c) => c.args?.[0] === 'complete');
        assert.deepEqual(complete.target, { tabId: 1, frameIds: [7] });
        const [token] = prepared()[0].args[1];
        assert.match(token, /^[0-9a-f-]{36}$/);
        assert.deepEqual(complete.args[1], [token, 'Pw0rd-xyz', 'noticeFilled|87|rulesSite|163.com']);
        assert.equal(fake.calls.ports[0].open, false, 'the host is left running');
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

    test('draws again while the pattern refuses, from one host, and gives up after a fixed number of draws', async () => {
        fake.frame.prepared = { found: true, host: 'apple.com', pattern: true };
        for (let i = 0; i < PATTERN_ATTEMPTS; i++) {
            fake.host.push(reply({ password: `try-${i}` }));
            fake.frame.checks.push({ kept: false });
        }
        const result = await fill(1, 0);
        assert.equal(result.filled, 0);
        assert.equal(result.reason, 'errorPattern');
        assert.equal(result.password, undefined);
        assert.equal(fake.calls.native.length, PATTERN_ATTEMPTS);
        assert.equal(fake.calls.ports.length, 1);
        assert.equal(fake.calls.ports[0].open, false);
        assert.deepEqual(operationsCalled(), [...Array(PATTERN_ATTEMPTS).fill('check'), 'notify']);
    });

    test("a field with a pattern: the figure, lowered by the share of draws it kept, is the most the password has", async () => {
        fake.frame.prepared = { found: true, host: 'apple.com', pattern: true };
        fake.host.push(reply({ password: 'first' }), reply({ password: 'second' }), reply({ password: 'third' }));
        fake.frame.checks.push({ kept: false }, { kept: true });
        fake.frame.complete.push({ filled: 1 });
        const result = await fill(1, 0);
        assert.equal(result.filled, 1);
        assert.equal(result.password, 'second');
        assert.deepEqual([result.bits, result.bound, result.draws], [86, 'upper', 2]);
        assert.equal(fake.calls.native.length, 2);
        const complete = fake.calls.scripts.filter((c) => c.args?.[0] === 'complete');
        assert.deepEqual(complete.map((c) => c.args[1].slice(1)), [['second', 'noticeFilledPattern|86|rulesSite|163.com']]);
    });

    // 43 bits by the host; the pattern keeps the last of DRAWS: 43 - log2(DRAWS) bits at most.
    for (const [draws, asked] of [
        [8, false],
        [9, true],
    ]) {
        test(`a pattern that kept 1 of ${draws} draws of 43 bits is ${asked ? '' : 'not '}asked about first`, async () => {
            fake.frame.prepared = { found: true, host: 'apple.com', pattern: true };
            for (let i = 0; i < draws; i++) {
                fake.host.push(reply({ bits: 43, password: `try-${i}` }));
                fake.frame.checks.push({ kept: i === draws - 1 });
            }
            fake.frame.complete.push({ filled: 1 });
            const questions = [];
            const result = await fill(1, 0, {
                confirmWeak: async (info) => {
                    questions.push({ bits: info.bits, bound: info.bound, operations: operationsCalled() });
                    return true;
                },
            });
            assert.equal(result.filled, 1);
            assert.equal(result.password, `try-${draws - 1}`);
            const expected = { bits: Math.floor(43 - Math.log2(draws)), bound: 'upper', operations: Array(draws).fill('check') };
            assert.deepEqual(questions, asked ? [expected] : []);
        });
    }

    test('one fill per tab: a second request meanwhile touches neither page nor host, another tab fills', async () => {
        let open;
        const opened = new Promise((resolve) => (open = resolve));
        fake.frame.gate = () => opened;
        fake.host.push(reply({ password: 'first' }), reply({ password: 'other tab' }));
        fake.frame.complete.push({ filled: 2 }, { filled: 1 });
        const first = fill(1, 0);
        while (fake.calls.native.length === 0) await new Promise((resolve) => setImmediate(resolve));
        const scriptsBefore = fake.calls.scripts.length;
        const second = await fill(1, 0);
        assert.deepEqual(settled(second), { tabId: 1, frameId: 0, filled: 0, error: 'errorBusy', reason: 'errorBusy' });
        assert.equal(fake.calls.scripts.length, scriptsBefore);
        assert.equal(fake.calls.native.length, 1);
        const elsewhere = fill(2, 0);
        open();
        assert.equal((await first).password, 'first');
        assert.equal((await elsewhere).filled, 1);
        assert.equal(fake.calls.ports.length, 2);
        // Once the first has ended, the tab takes a new request.
        fake.frame.gate = undefined;
        fake.host.push(reply({ password: 'again' }));
        fake.frame.complete.push({ filled: 2 });
        assert.equal((await fill(1, 0)).password, 'again');
    });

    describe('a weak password is asked about before the page is touched', () => {
        for (const [what, bits, answer, asked, filled] of [
            ['below the line, yes: filled', WEAK_BITS - 1, true, true, 1],
            ['below the line, no: nothing filled', 13, false, true, 0],
            ['at the line: not asked', WEAK_BITS, false, false, 1],
        ]) {
            test(what, async () => {
                fake.frame.prepared = { found: true, host: 'apple.com', origin: 'https://apple.com', maxlength: 4 };
                fake.host.push(reply({ bits, rules: 'page', domain: null, password: 'aaaa' }));
                fake.frame.complete.push({ filled: 1 });
                const questions = [];
                const result = await fill(1, 0, {
                    confirmWeak: async (info) => {
                        questions.push({ info, operations: operationsCalled() });
                        return answer;
                    },
                });
                assert.equal(result.filled, filled);
                assert.equal(questions.length, asked ? 1 : 0);
                if (!asked) return;
                assert.deepEqual(questions[0].operations, [], 'the page was touched before the answer');
                assert.deepEqual(questions[0].info, {
                    bits,
                    bound: 'lower',
                    rules: 'page',
                    domain: null,
                    source: 'rulesPage',
                    length: 4,
                    limits: { passwordrules: null, minlength: null, maxlength: 4, pattern: false },
                    site: 'apple.com',
                    origin: 'https://apple.com',
                    tabId: 1,
                    frameId: 0,
                });
                if (!answer) {
                    assert.equal(result.reason, 'errorWeakDeclined');
                    assert.equal(result.password, undefined);
                    assert.deepEqual(operationsCalled(), [], 'the page hears of a choice the user made');
                }
            });
        }
    });

    for (const [what, setUp, key, wanted] of [
        ['no field in the frame', () => (fake.frame.prepared = { found: false, host: 'x' }), 'errorNoField', true],
        [
            'a frame with no site of its own',
            () => (fake.frame.prepared = { found: false, siteless: true, host: '' }),
            'errorNoSite',
            true,
        ],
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
            'a tab closed while drawing',
            () => {
                fake.host.push(reply());
                fake.frame.gate = async () => fake.frame.unreachable.push(0);
            },
            'errorFieldGone',
            false,
        ],
        [
            'a field removed while drawing',
            () => {
                fake.host.push(reply());
                fake.frame.complete.push({ filled: 0, refused: 'errorFieldGone' });
            },
            'errorFieldGone',
            true,
        ],
        [
            'a field the page changed while drawing',
            () => {
                fake.host.push(reply());
                fake.frame.complete.push({ filled: 0, refused: 'errorFieldChanged' });
            },
            'errorFieldChanged',
            true,
        ],
        [
            'a frame that navigated while drawing, its document named by the browser',
            () => {
                fake.frame.documentId = 'DOC-1';
                fake.host.push(reply());
                fake.frame.gate = async () => (fake.frame.navigated = true);
            },
            'errorFrameNavigated',
            true,
        ],
        [
            'a frame that navigated while drawing, the new document holding no fields (no document ids)',
            () => {
                fake.host.push(reply());
                fake.frame.complete.push(null);
            },
            'errorFrameNavigated',
            true,
        ],
    ]) {
        test(`${what}: nothing filled, the reason in the result${wanted ? ' and in the page' : ''}`, async () => {
            setUp();
            const result = await fill(1, 0);
            assert.equal(result.filled, 0);
            assert.equal(result.reason, key);
            assert.equal(result.error, key);
            assert.equal(result.password, undefined);
            assert.deepEqual(notified(), wanted ? [0] : []);
        });
    }

    test('the password goes to the document whose fields were found, by its id where the browser gives one', async () => {
        fake.frame.documentId = 'DOC-1';
        fake.host.push(reply());
        fake.frame.complete.push({ filled: 1 });
        assert.equal((await fill(1, 3)).filled, 1);
        const complete = fake.calls.scripts.find((c) => c.args?.[0] === 'complete');
        assert.deepEqual(complete.target, { tabId: 1, documentIds: ['DOC-1'] });
    });

    test('a frame of another site that the browser keeps closed: the reason shows in the top frame', async () => {
        fake.frame.unreachable.push(3);
        const result = await fill(1, 3);
        assert.equal(result.reason, 'errorNoAccess');
        assert.deepEqual(notified(), [0]);
        assert.equal(prepared().some((c) => c.target.frameIds[0] === 0), false);
    });

    test('the focus in a frame that does not answer: refused in the top frame, no other frame prepared', async () => {
        fake.frame.focused = 9;
        const result = await fill(1);
        assert.equal(result.reason, 'errorFocusUnreachable');
        assert.equal(result.frameId, null);
        assert.deepEqual(notified(), [0]);
        assert.equal(prepared().length, 0);
        assert.equal(fake.calls.native.length, 0);
    });
});

describe('the focus of a window that has lost it (the popup is open)', () => {
    // The top frame's element holds a frame the browser does not name; frames 3 and 7 each keep a focused field.
    const lostFocus = () =>
        [0, 3, 7].map((frameId) => ({ frameId, result: { focused: false, holds: frameId === 0 ? 'frame' : 'own' } }));

    test('the frame that took the token the top frame handed down is filled', async () => {
        fake.frame.probe = lostFocus;
        fake.frame.tokenTaker = 3;
        fake.host.push(reply());
        fake.frame.complete.push({ filled: 1 });
        const result = await fill(1);
        assert.equal(result.frameId, 3);
        assert.equal(result.filled, 1);
        const handed = fake.calls.scripts.find((c) => c.func === 'focusProbe' && !c.target.allFrames);
        assert.deepEqual(handed.target, { tabId: 1, frameIds: [0] });
    });

    test('no frame took the token (the one the user was in is closed to the extension): refused, none filled', async () => {
        fake.frame.probe = lostFocus;
        const result = await fill(1);
        assert.equal(result.reason, 'errorFocusUnreachable');
        assert.equal(prepared().length, 0);
        assert.equal(fake.calls.native.length, 0);
        assert.deepEqual(notified(), [0]);
    });
});

describe('frameOfFocus', () => {
    const answer = (frameId, focused, holds, child) => ({ frameId, result: { focused, holds, child } });
    // HANDED: which frame took the token each frame handed down, where the browser names no frame.
    for (const [what, answers, handed, expected] of [
        ['the top frame holds it', [answer(0, true, 'own'), answer(3, false, 'own')], {}, 0],
        ['a frame inside, passed on by the top', [answer(0, true, 'frame'), answer(3, true, 'own')], {}, 3],
        [
            'the innermost of nested frames',
            [answer(0, true, 'frame'), answer(3, true, 'frame'), answer(7, true, 'none')],
            {},
            7,
        ],
        ['no element focused: the top frame', [answer(0, true, 'none'), answer(3, false, 'own')], {}, 0],
        ['a window without the focus: the top frame', [answer(0, false, 'own'), answer(3, false, 'own')], {}, 0],
        [
            "a window without the focus: the frame the browser says the top's element holds",
            [answer(0, false, 'frame', 7), answer(3, false, 'own'), answer(7, false, 'none')],
            {},
            7,
        ],
        [
            "a window without the focus: the frame that took the top's token, though another holds a focus",
            [answer(0, false, 'frame'), answer(3, false, 'own'), answer(7, false, 'own')],
            { 0: 7 },
            7,
        ],
        [
            'a window without the focus: nested frames, each named by its parent',
            [answer(0, false, 'frame'), answer(3, false, 'frame'), answer(7, false, 'own')],
            { 0: 3, 3: 7 },
            7,
        ],
        [
            "a window without the focus, the top's focus in a frame that did not answer: not the one frame that holds one",
            [answer(0, false, 'frame'), answer(3, false, 'none'), answer(7, false, 'own')],
            {},
            null,
        ],
        [
            'the browser names a frame that did not answer',
            [answer(0, false, 'frame', 9), answer(7, false, 'own')],
            { 0: 7 },
            null,
        ],
        ['passed on to a frame that did not answer', [answer(0, true, 'frame'), answer(3, false, 'own')], {}, null],
        ['passed on, no frame answered', [answer(0, false, 'frame')], {}, null],
    ]) {
        test(what, async () => {
            const heldBy = async (frameId) => handed[frameId];
            if (expected === null) {
                await assert.rejects(frameOfFocus(answers, heldBy), (error) => error.key === 'errorFocusUnreachable');
            } else {
                assert.equal(await frameOfFocus(answers, heldBy), expected);
            }
        });
    }
});
