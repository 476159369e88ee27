// What the extension shows outside the page: the kept passwords, the question before a weak password, the badge.
import assert from 'node:assert/strict';
import { beforeEach, describe, test } from 'node:test';

// The browser as far as these modules reach it.
const fake = { session: {}, badge: {}, windows: [], createFails: false, nextWindow: 1 };
globalThis.chrome = {
    i18n: { getMessage: (name, substitutions = []) => [name, ...substitutions].join('|') },
    runtime: {
        getURL: (path) => `chrome-extension://id/${path}`,
        // A page's request reaches the background's handler, as main.js routes it.
        sendMessage: async (message) => (message.sorvat === 'forget' ? drop(message.id) : undefined),
    },
    storage: {
        session: {
            get: async (key) => (key in fake.session ? { [key]: structuredClone(fake.session[key]) } : {}),
            set: async (values) => {
                // Let another change run between the read and the write, as the browser's storage may.
                await new Promise((resolve) => setImmediate(resolve));
                Object.assign(fake.session, structuredClone(values));
            },
        },
    },
    action: {
        setBadgeText: async ({ tabId, text }) => ((fake.badge[tabId] ??= {}).text = text),
        setBadgeBackgroundColor: async ({ tabId, color }) => ((fake.badge[tabId] ??= {}).color = color),
        setTitle: async ({ tabId, title }) => ((fake.badge[tabId] ??= {}).title = title),
    },
    windows: {
        create: async (options) => {
            if (fake.createFails) throw new Error('no windows here');
            const window = { id: fake.nextWindow++, ...options };
            fake.windows.push(window);
            return window;
        },
    },
};

const { forget, keptPasswords, KEPT_MAX } = await import('../../src/common/kept.js');
const { keep, drop } = await import('../../src/background/keeper.js');
const { askToFill, limitTexts, onQuestionMessage, onWindowRemoved, questionText } = await import(
    '../../src/background/question.js'
);
const { reportOutcome } = await import('../../src/background/report.js');

beforeEach(() => {
    Object.assign(fake, { session: {}, badge: {}, windows: [], createFails: false });
});

describe('the kept passwords', () => {
    test(`newest first, at most ${KEPT_MAX}: the oldest go`, async () => {
        for (let i = 0; i < KEPT_MAX + 5; i++) await keep({ password: `pw-${i}`, site: 'a.example' }, 1000 + i);
        const kept = await keptPasswords();
        assert.equal(kept.length, KEPT_MAX);
        assert.equal(kept[0].password, `pw-${KEPT_MAX + 4}`);
        assert.equal(kept.at(-1).password, 'pw-5');
        assert.equal(new Set(kept.map((entry) => entry.id)).size, KEPT_MAX);
    });

    test('fills that end together each keep their password', async () => {
        await Promise.all(['a', 'b', 'c', 'd'].map((password) => keep({ password, site: 's' })));
        assert.deepEqual((await keptPasswords()).map((entry) => entry.password).sort(), ['a', 'b', 'c', 'd']);
    });

    // The popup is a page of its own: its modules are other instances than the background's.
    test('"Forget" in the popup while a fill keeps its password: the new one stays, the forgotten one stays gone', async () => {
        await keep({ password: 'old', site: 's' }, 1);
        const [old] = await keptPasswords();
        const popup = await import('../../src/common/kept.js?popup');
        await Promise.all([keep({ password: 'new', site: 's' }, 2), popup.forget(old.id)]);
        assert.deepEqual((await keptPasswords()).map((entry) => entry.password), ['new']);
    });

    test('"Forget" drops that one password only', async () => {
        await keep({ password: 'old', site: 's' }, 1);
        await keep({ password: 'new', site: 's' }, 2);
        const [newest] = await keptPasswords();
        await forget(newest.id);
        assert.deepEqual((await keptPasswords()).map((entry) => entry.password), ['old']);
    });
});

describe('the question before a weak password', () => {
    const info = {
        bits: 13,
        bound: 'lower',
        rules: 'page',
        source: 'this page',
        length: 4,
        site: 'pin.example',
        limits: { passwordrules: 'allowed: digit; required: [-]', minlength: null, maxlength: 4, pattern: false },
    };

    for (const [what, change, expected] of [
        ['maxlength reached, the page\'s sets', {}, ['limitMaxlength|4', 'limitCharacters|digit, [-]']],
        [
            'no maxlength: the length the rules gave',
            { limits: { ...info.limits, maxlength: null } },
            ['limitLength|4', 'limitCharacters|digit, [-]'],
        ],
        ["a site's rules: their sets are not the page's", { rules: 'site' }, ['limitMaxlength|4']],
        ['a pattern', { limits: { ...info.limits, pattern: true } }, ['limitMaxlength|4', 'limitCharacters|digit, [-]', 'limitPattern']],
    ]) {
        test(`limits: ${what}`, () => {
            assert.deepEqual(limitTexts({ ...info, ...change }), expected);
        });
    }

    test('the figure, as an upper bound when a pattern filtered the password', () => {
        assert.equal(questionText(info).strength, 'questionStrength|strengthBits|13|40');
        assert.equal(questionText({ ...info, bound: 'upper' }).strength, 'questionStrength|strengthBitsAtMost|13|40');
        assert.equal(questionText(info).title, 'questionTitle|pin.example');
    });

    test('"Fill anyway" says yes, once', async () => {
        const answer = askToFill(info);
        await new Promise((resolve) => setImmediate(resolve));
        const [window] = fake.windows;
        assert.equal(window.type, 'popup');
        const id = new URL(window.url).hash.slice(1);
        assert.equal(onQuestionMessage({ sorvat: 'questionText', id }).source, 'questionSource|this page');
        onQuestionMessage({ sorvat: 'questionAnswer', id, fill: true });
        assert.equal(await answer, true);
        assert.equal(onQuestionMessage({ sorvat: 'questionText', id }), null);
    });

    test('"Don\'t fill" and a closed window say no', async () => {
        const declined = askToFill(info);
        const closed = askToFill(info);
        await new Promise((resolve) => setImmediate(resolve));
        const [first, second] = fake.windows;
        onQuestionMessage({ sorvat: 'questionAnswer', id: new URL(first.url).hash.slice(1), fill: false });
        onWindowRemoved(second.id);
        assert.deepEqual(await Promise.all([declined, closed]), [false, false]);
    });

    test('no window to ask in: no', async () => {
        fake.createFails = true;
        assert.equal(await askToFill(info), false);
    });
});

describe('the outcome outside the page', () => {
    const filled = { tabId: 4, filled: 2, bits: 87, bound: 'lower', source: "163.com's rules", site: 'mail.163.com' };

    test('a fill: its bits on the badge, its password kept with the site and the strength', async () => {
        await reportOutcome({ ...filled, password: 'Pw-1' });
        assert.deepEqual(fake.badge[4], {
            text: '87',
            color: '#1f6f43',
            title: "badgeFilled|87|163.com's rules",
        });
        const [entry] = await keptPasswords();
        assert.deepEqual(
            { password: entry.password, site: entry.site, bits: entry.bits, weak: entry.weak, upper: entry.upperBound },
            { password: 'Pw-1', site: 'mail.163.com', bits: 87, weak: false, upper: false },
        );
    });

    test('a weak fill the user let through is marked weak', async () => {
        await reportOutcome({ ...filled, bits: 13, bound: 'upper', password: '1234' });
        assert.equal(fake.badge[4].color, '#b35c00');
        const [entry] = await keptPasswords();
        assert.equal(entry.weak, true);
        assert.equal(entry.upperBound, true);
    });

    test('nothing filled: a cross and the reason, nothing kept', async () => {
        await reportOutcome({ tabId: 4, filled: 0, reason: 'errorNoField', error: 'No field.' });
        assert.deepEqual(fake.badge[4], { text: '×', color: '#a33', title: 'badgeNothing|No field.' });
        assert.deepEqual(await keptPasswords(), []);
    });

    test('a request turned away while a fill runs leaves the badge to that fill', async () => {
        await reportOutcome({ tabId: 4, filled: 0, reason: 'errorBusy', error: 'busy' });
        assert.deepEqual(fake.badge, {});
    });
});
