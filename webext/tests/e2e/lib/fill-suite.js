// The pages every browser goes through. LAUNCH resolves to a session: {browser, fill(page, frame?),
// setDefaultRules(page, text?), close()}, where fill calls globalThis.sorvat.fill in the background as the three entry
// points do: with FRAME's frame (the context menu) or with none (the shortcut and the toolbar button).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { describe, test } from 'node:test';
import { eventsSeen, fieldValues, notice } from './page-state.js';
import { problemsWith } from './rules-check.js';
import { setUpSuite } from './suite-setup.js';

const BUILT_IN_DEFAULT = 'required: upper; required: lower; required: digit; required: [-_.!@#];';
const EN = JSON.parse(readFileSync(new URL('../../../src/_locales/en/messages.json', import.meta.url), 'utf8'));
// A host name the database has no rules for, nor for any of its parents.
const UNKNOWN_HOST = 'signup.sorvat-test.example';

// The database's rules, as the real sorvatgen reads them.
function siteRules(domain) {
    return execFileSync(process.env.SORVATGEN, ['--print-site-rules', domain], { encoding: 'utf8' }).trim();
}

function assertMeets(password, rules) {
    assert.deepEqual(problemsWith(password, rules), [], `${JSON.stringify(password)} against "${rules}"`);
}

function assertFilled(result, { filled, rules, domain }) {
    assert.equal(result.error, undefined, `refused: ${result.error}`);
    assert.equal(result.filled, filled);
    assert.equal(result.rules, rules);
    if (domain !== undefined) assert.equal(result.domain, domain);
    assert.ok(Number.isInteger(result.bits) && result.bits > 0, `bits ${result.bits}`);
}

// Each field got exactly one input and one change event, both bubbling, carrying the password; no other field
// got any.
function assertAnnounced(seen, ids, password) {
    const expected = ids.flatMap((id) => [
        { type: 'input', id, value: password, bubbles: true },
        { type: 'change', id, value: password, bubbles: true },
    ]);
    assert.deepEqual(seen, expected);
}

async function assertNotice(frame, { kind, includes }) {
    const shown = await notice(frame);
    assert.ok(shown, 'no notice in the page');
    assert.equal(shown.kind, kind);
    for (const part of includes) {
        assert.ok(shown.text.includes(part), `notice "${shown.text}" lacks "${part}"`);
    }
}

// A message's English text as a pattern, its placeholders matching anything.
function wordingOf(name) {
    const escaped = EN[name].message.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
    return new RegExp(`^${escaped.replace(/\\\$[A-Z]+\\\$/g, '.+')}$`);
}

// Nothing filled for REASON (a message name): the result and the page's notice say why, FIELDS keep their values
// and the page saw no event.
async function assertRefused(page, result, reason, fields) {
    assert.equal(result.filled, 0);
    assert.equal(result.reason, reason);
    assert.match(result.error, wordingOf(reason));
    assert.deepEqual(await fieldValues(page, Object.keys(fields)), fields);
    assert.deepEqual(await eventsSeen(page), []);
    await assertNotice(page, { kind: 'error', includes: [result.error] });
}

// The ways a page hides a new-password field from the user (pages/hidden.html has a form for each).
const HIDDEN_BY = [
    ...['display', 'visibility', 'size', 'clipped', 'offscreen', 'opacity', 'sr', 'faint', 'faded', 'clip-path'],
    ...['filter', 'mask', 'transparent', 'covered'],
];

// Pages that try to have the password go where the user did not look, or to break the fill. The user focuses FOCUS,
// in the frame FRAME names when given (the end of its address, or a function run in the page that returns it).
// Then either FILLED, the fields of that frame that get the password, by RULES (and DOMAIN), or REFUSED, the
// reason. UNTOUCHED fields of that frame and TOP fields of the page keep their values and see no event, as do the
// fields of each frame ELSEWHERE names. STRENGTH, when given, is the host's bits and the bound, and NOTICE the message
// the page's notice must say. UNFOCUSED: the window loses the focus before the fill, as when the toolbar's popup
// opens. ASKED: the fill asks about a weak password, and the page changes its field (or leaves) before the yes.
export const PAGE_CASES = [
    ...HIDDEN_BY.map((how) => ({
        what: `from the account's name: the form's new-password field the user sees, not one hidden by ${how}`,
        host: '163.com',
        file: 'hidden.html',
        focus: `#${how}-user`,
        filled: [`${how}-password`],
        rules: 'site',
        untouched: { [`${how}-trap`]: '', [`${how}-user`]: '' },
    })),
    {
        what: 'the confirmation is the next password field the user sees, not an off-screen one before it',
        host: '163.com',
        file: 'hidden.html',
        focus: '#confirmation-password',
        filled: ['confirmation-password', 'confirmation-confirm'],
        rules: 'site',
        untouched: { 'confirmation-trap': '' },
    },
    {
        what: 'a hidden new-password field is never filled, even as the only one',
        host: '163.com',
        file: 'hidden.html',
        focus: '#only-user',
        refused: 'errorNoField',
        untouched: { 'only-trap': '' },
    },
    ...['open', 'closed'].map((mode) => ({
        what: `the focused field in a frame of another site in ${mode === 'open' ? 'an' : 'a'} ${mode} shadow root`,
        host: UNKNOWN_HOST,
        file: `frame-in-shadow.html?${mode}`,
        frame: `signup.html?${mode}`,
        focus: '#password',
        filled: ['password', 'confirm'],
        rules: 'site',
        domain: 'apple.com',
        top: { 'outer-password': '' },
    })),
    {
        what: 'the popup open: the frame the user was in, not the one the page focused before, out of sight',
        host: '163.com',
        file: 'focus-trap.html',
        frame: 'signup.html?theirs',
        focus: '#password',
        unfocused: true,
        filled: ['password', 'confirm'],
        rules: 'site',
        domain: 'apple.com',
        elsewhere: { 'signup.html?mine': { email: '', password: '', confirm: '' } },
    },
    ...[
        ['unfocused', 'the focus moved to another field', 'errorFieldUnfocused'],
        ['type', 'the field became a text field', 'errorFieldChanged'],
        ['readonly', 'the field became read-only', 'errorFieldChanged'],
        ['disabled', 'the field was disabled', 'errorFieldChanged'],
        ['covered', 'the field was covered', 'errorFieldHidden'],
    ].map(([how, what, refused]) => ({
        what: `while the user was asked, ${what}: nothing filled, and the page says why`,
        host: '163.com',
        file: `changing.html?${how}`,
        focus: '#password',
        asked: true,
        refused,
        untouched: { password: '' },
    })),
    {
        what: 'while the user was asked, the frame went to another document: that one gets nothing, and says why',
        host: '163.com',
        file: 'leaving.html',
        frame: 'changing.html?leaving',
        focus: '#password',
        asked: true,
        refused: 'errorFrameNavigated',
        untouched: { password: '', confirm: '' },
    },
    {
        what: "a control named elements, and images named as the document's properties, break nothing",
        host: '163.com',
        file: 'named.html',
        focus: '#password',
        filled: ['password', 'confirm'],
        rules: 'site',
        domain: '163.com',
    },
    {
        what: "a pattern that filters the draws: the host's figure, lowered by the draws, is the most the password has",
        host: 'apple.com',
        file: 'limits.html',
        focus: '#filter-password',
        filled: ['filter-password'],
        rules: 'page',
        // 20 lower-case letters: 94 bits, of which the pattern keeps those not starting with an a: about 93.95.
        strength: { bits: 94, bound: 'upper' },
        notice: 'noticeFilledPattern',
    },
    ...['sandboxed', 'srcdoc'].map((id) => ({
        what: `a ${id} frame has no site of its own: refused, and the frame is told why`,
        host: '163.com',
        file: 'siteless.html',
        frame: id === 'sandboxed' ? () => document.getElementById('sandboxed') : () => document.getElementById('srcdoc'),
        focus: '#password',
        refused: 'errorNoSite',
        untouched: { password: '' },
    })),
];

// The page itself, or its frame that NAME names (see PAGE_CASES), once SELECTOR is in it.
async function frameWith(page, name, selector) {
    let frame = page;
    if (typeof name === 'string') {
        frame = await page.waitForFrame((f) => f.url().endsWith(name));
    } else if (name !== undefined) {
        frame = await (await page.waitForFunction(name)).asElement().contentFrame();
    }
    await frame.waitForSelector(selector);
    return frame;
}

export function fillSuite(name, launch) {
    describe(name, () => {
        // Default rules a test set are gone before the next.
        const suite = setUpSuite(launch, { cleanUp: (session, [page]) => session.setDefaultRules(page, undefined) });
        const { open } = suite;

        // Takes the focus from FRAME's window, as the toolbar's popup does: another page comes to the front, and
        // the frame hears of it.
        async function loseFocus(frame) {
            await frame.evaluate(() => {
                window.blurred = new Promise((resolve) => addEventListener('blur', () => resolve(true), { once: true }));
            });
            await suite.closeAfterTest(await suite.session.browser.newPage()).bringToFront();
            await frame.evaluate(() => window.blurred);
        }

        // Opens FILE, focuses FIELD and fills as the shortcut does.
        async function fillFocused(host, file, field) {
            const page = await open(host, file);
            await page.focus(field);
            return { page, result: await suite.session.fill(page) };
        }

        for (const { host, domain } of [
            { host: '163.com', domain: '163.com' },
            { host: 'www.apple.com', domain: 'apple.com' },
        ]) {
            test(`a database site (${host}): both new-password fields by ${domain}'s rules`, async () => {
                const page = await open(host, 'signup.html');
                const result = await suite.session.fill(page);
                assertFilled(result, { filled: 2, rules: 'site', domain });
                const values = await fieldValues(page, ['email', 'password', 'confirm']);
                assert.equal(values.email, '');
                assert.equal(values.confirm, values.password);
                assertMeets(values.password, siteRules(domain));
                assertAnnounced(await eventsSeen(page), ['password', 'confirm'], values.password);
                await assertNotice(page, { kind: 'filled', includes: [domain, String(result.bits)] });
            });
        }

        test("the page's own passwordrules come before the database's", async () => {
            const page = await open('apple.com', 'attribute.html');
            const result = await suite.session.fill(page);
            assertFilled(result, { filled: 2, rules: 'page' });
            const values = await fieldValues(page, ['password', 'confirm']);
            assert.equal(values.confirm, values.password);
            assertMeets(values.password, await page.$eval('#password', (f) => f.getAttribute('passwordrules')));
            await assertNotice(page, { kind: 'filled', includes: [EN.rulesPage.message] });
        });

        for (const { host, rules, domain, expected } of [
            { host: '163.com', rules: 'site', domain: '163.com', expected: () => siteRules('163.com') },
            { host: UNKNOWN_HOST, rules: 'default', domain: null, expected: () => BUILT_IN_DEFAULT },
        ]) {
            test(`a malformed attribute on ${host} falls back to ${rules} rules`, async () => {
                const page = await open(host, 'malformed.html');
                const result = await suite.session.fill(page);
                assertFilled(result, { filled: 1, rules, domain });
                const { password } = await fieldValues(page, ['password']);
                assertMeets(password, expected());
            });
        }

        test("the user's default rules from the options apply where no other rules do", async () => {
            const page = await open(UNKNOWN_HOST, 'signup.html');
            await suite.session.setDefaultRules(page, 'minlength: 24; maxlength: 24; required: digit; allowed: upper;');
            const result = await suite.session.fill(page);
            assertFilled(result, { filled: 2, rules: 'default', domain: null });
            const { password } = await fieldValues(page, ['password']);
            assertMeets(password, 'minlength: 24; maxlength: 24; required: digit; allowed: upper;');
            await assertNotice(page, { kind: 'filled', includes: [EN.rulesDefault.message] });
        });

        test('malformed default rules are refused with their own message, and nothing is filled', async () => {
            const page = await open(UNKNOWN_HOST, 'signup.html');
            await suite.session.setDefaultRules(page, 'required: mauve;');
            const result = await suite.session.fill(page);
            await assertRefused(page, result, 'errorDefaultRulesMalformed', { password: '', confirm: '' });
        });

        test("minlength and maxlength narrow the site's lengths", async () => {
            const { page, result } = await fillFocused('apple.com', 'limits.html', '#long-password');
            assertFilled(result, { filled: 1, rules: 'site', domain: 'apple.com' });
            const { 'long-password': password } = await fieldValues(page, ['long-password']);
            assertMeets(password, `${siteRules('apple.com')} minlength: 30; maxlength: 32;`);
        });

        test("a maxlength below the site's minimum is refused, and the field is left alone", async () => {
            const { page, result } = await fillFocused('apple.com', 'limits.html', '#short-password');
            await assertRefused(page, result, 'errorRulesUnmet', { 'short-password': '' });
        });

        // One password in four fails this pattern, so some runs draw again; twelve failures in a row are unheard of.
        test('a pattern is met, drawing again where it refuses; the page sees only the password it keeps', async () => {
            const { page, result } = await fillFocused('apple.com', 'limits.html', '#pattern-password');
            assertFilled(result, { filled: 1, rules: 'page' });
            const { 'pattern-password': password } = await fieldValues(page, ['pattern-password']);
            assert.match(password, /^(a.|ba)[ab]{18}$/);
            assert.equal(await page.$eval('#pattern-password', (f) => f.checkValidity()), true);
            assertAnnounced(await eventsSeen(page), ['pattern-password'], password);
        });

        test('a pattern no password meets is refused after a few draws, the field untouched', async () => {
            const { page, result } = await fillFocused('apple.com', 'limits.html', '#never-password');
            await assertRefused(page, result, 'errorPattern', { 'never-password': 'untouched' });
        });

        test("a React controlled form takes the password into its state", async () => {
            const page = await open('163.com', 'react.html');
            await page.waitForSelector('#password');
            const result = await suite.session.fill(page);
            assertFilled(result, { filled: 2, rules: 'site', domain: '163.com' });
            const values = await fieldValues(page, ['password', 'confirm']);
            // React renders after the events; the page waits for its state to hold both values.
            await page.waitForFunction(
                (expected) => window.reactState?.password === expected && window.reactState.confirm === expected,
                {},
                values.password,
            );
            assert.equal(await page.$eval('#match', (o) => o.textContent), 'match');
            assertMeets(values.password, siteRules('163.com'));
        });

        test("a cross-origin frame uses its own site's rules, by the menu's frame and by the focus", async () => {
            const page = await open('163.com', 'outer.html');
            const frameHandle = await page.waitForSelector('#inner');
            const inner = await frameHandle.contentFrame();
            await inner.waitForSelector('#confirm');

            const byMenu = await suite.session.fill(page, inner);
            assertFilled(byMenu, { filled: 2, rules: 'site', domain: 'apple.com' });
            const first = await fieldValues(inner, ['password', 'confirm']);
            assertMeets(first.password, siteRules('apple.com'));
            assert.equal(first.confirm, first.password);
            await assertNotice(inner, { kind: 'filled', includes: ['apple.com'] });

            await inner.focus('#password');
            const byFocus = await suite.session.fill(page);
            assertFilled(byFocus, { filled: 2, rules: 'site', domain: 'apple.com' });
            const second = await fieldValues(inner, ['password']);
            assert.notEqual(second.password, first.password);
            assert.deepEqual(await fieldValues(page, ['outer-password']), { 'outer-password': '' });
            assert.equal(await notice(page), null);
        });

        test('fields inside an open shadow root are found and filled', async () => {
            const page = await open('163.com', 'shadow.html');
            const result = await suite.session.fill(page);
            assertFilled(result, { filled: 2, rules: 'site', domain: '163.com' });
            const values = await fieldValues(page, ['password', 'confirm'], '#widget');
            assert.equal(values.confirm, values.password);
            assertAnnounced(await eventsSeen(page), ['password', 'confirm'], values.password);
        });

        test('a field added after the page loaded is found at the moment of the call', async () => {
            const page = await open('163.com', 'late.html');
            const before = await suite.session.fill(page);
            assert.equal(before.filled, 0);
            assert.equal(before.reason, 'errorNoField');
            await assertNotice(page, { kind: 'error', includes: [EN.errorNoField.message] });

            await page.click('#next');
            await page.waitForSelector('#confirm');
            const result = await suite.session.fill(page);
            assertFilled(result, { filled: 2, rules: 'site', domain: '163.com' });
            const values = await fieldValues(page, ['password', 'confirm']);
            assert.equal(values.confirm, values.password);
            assert.notEqual(values.password, '');
        });

        test('a change-password form keeps its current password, marked or not', async () => {
            const page = await open('163.com', 'change.html');
            await page.focus('#current');
            assertFilled(await suite.session.fill(page), { filled: 2, rules: 'site' });
            const marked = await fieldValues(page, ['current', 'new', 'confirm']);
            assert.equal(marked.current, 'old-secret');
            assert.equal(marked.confirm, marked.new);

            await page.focus('#u-new');
            assertFilled(await suite.session.fill(page), { filled: 2, rules: 'site' });
            await page.focus('#u-current');
            assertFilled(await suite.session.fill(page), { filled: 2, rules: 'site' });
            const unmarked = await fieldValues(page, ['u-current', 'u-new', 'u-confirm']);
            assert.equal(unmarked['u-current'], 'old-secret');
            assert.equal(unmarked['u-confirm'], unmarked['u-new']);
            const touched = new Set((await eventsSeen(page)).map((event) => event.id));
            assert.deepEqual([...touched].sort(), ['confirm', 'new', 'u-confirm', 'u-new']);
        });

        test('a login form has nothing to fill, even with its password field focused', async () => {
            const page = await open('163.com', 'login.html');
            await page.focus('#password');
            const result = await suite.session.fill(page);
            assert.equal(result.filled, 0);
            assert.equal(result.reason, 'errorNoField');
            assert.equal(result.error, EN.errorNoField.message);
            assert.equal(result.password, undefined);
            assert.deepEqual(await fieldValues(page, ['password']), { password: '' });
        });

        for (const c of PAGE_CASES) {
            test(c.what, async () => {
                const page = await open(c.host, c.file);
                const frame = await frameWith(page, c.frame, c.focus);
                await frame.focus(c.focus);
                if (c.unfocused) await loseFocus(frame);
                const result = await (c.asked ? suite.session.fillAsked(page) : suite.session.fill(page));
                if (c.strength) {
                    // A pattern lowers the host's figure by log2 of the draws it took to keep one.
                    const draws = c.strength.bound === 'upper' ? result.draws : 1;
                    const bits = Math.floor(c.strength.bits - Math.log2(draws));
                    assert.deepEqual({ bits: result.bits, bound: result.bound }, { ...c.strength, bits });
                }
                if (c.refused) {
                    await assertRefused(frame, result, c.refused, c.untouched);
                } else {
                    assertFilled(result, { filled: c.filled.length, rules: c.rules, domain: c.domain });
                    const values = Object.values(await fieldValues(frame, c.filled));
                    assert.notEqual(values[0], '');
                    assert.deepEqual(values, c.filled.map(() => values[0]));
                    assert.equal(result.password, values[0]);
                    assert.deepEqual(await fieldValues(frame, Object.keys(c.untouched ?? {})), c.untouched ?? {});
                    assertAnnounced(await eventsSeen(frame), c.filled, result.password);
                    const shown = await notice(frame);
                    assert.equal(shown?.kind, 'filled');
                    assert.match(shown.text, wordingOf(c.notice ?? 'noticeFilled'));
                    assert.ok(shown.text.includes(String(result.bits)), shown.text);
                }
                for (const [name, fields] of Object.entries(c.elsewhere ?? {})) {
                    const other = await frameWith(page, name, `#${Object.keys(fields)[0]}`);
                    assert.deepEqual(await fieldValues(other, Object.keys(fields)), fields);
                    assert.deepEqual(await eventsSeen(other), []);
                }
                if (c.top) {
                    assert.deepEqual(await fieldValues(page, Object.keys(c.top)), c.top);
                    assert.deepEqual(await eventsSeen(page), []);
                    assert.equal(await notice(page), null);
                }
            });
        }

        // The first request's password, events and notice stay; every other one changes nothing.
        for (const count of [2, 20]) {
            test(`${count} requests at once in one tab: one fill, the others refused without a trace`, async () => {
                const page = await open('163.com', 'signup.html');
                const results = await Promise.all(Array.from({ length: count }, () => suite.session.fill(page)));
                const filled = results.filter((result) => result.filled > 0);
                const others = results.filter((result) => result.filled === 0).map((result) => result.reason);
                assert.equal(filled.length, 1, JSON.stringify(results.map((result) => result.reason)));
                assert.deepEqual(others, Array(count - 1).fill('errorBusy'));
                const { password } = filled[0];
                assert.deepEqual(await fieldValues(page, ['password', 'confirm']), { password, confirm: password });
                assertAnnounced(await eventsSeen(page), ['password', 'confirm'], password);
                await assertNotice(page, { kind: 'filled', includes: [String(filled[0].bits), '163.com'] });
            });
        }
    });
}
