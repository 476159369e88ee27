// What the extension shows outside the page, in every browser: the shortcut it is given, the question before a weak
// password, the toolbar button's badge and the kept passwords. LAUNCH resolves to a session as in fill-suite.js,
// with fillAndReport(page), surfaces(page) and closeQuestions(page) besides; with PAGES (a browser whose test can
// open the extension's own pages) also questionPage(), extensionPage(path), allowClipboard(page) and
// ringClipboardAlarm(), and the tests that click in them; without, clipboardAfterAlarm(page, text).
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { setTimeout as pause } from 'node:timers/promises';
import { fieldValues } from './page-state.js';
import { setUpSuite } from './suite-setup.js';

export const SHORTCUT = 'Alt+Shift+Y';

// Waits until the question window is open: the browser opens it while the fill waits.
export async function questionOpened(session, page) {
    while ((await session.surfaces(page)).questions === 0) await pause(100);
}

export function surfaceSuite(name, launch, { pages: extensionPages = false } = {}) {
    describe(`${name}: outside the page`, () => {
        const suite = setUpSuite(launch);

        async function open(host, file, field) {
            const page = await suite.open(host, file);
            await page.focus(field);
            return page;
        }

        test(`the browser gives the fill command its suggested key, ${SHORTCUT}`, async () => {
            const page = await open('163.com', 'signup.html', '#password');
            assert.equal((await suite.session.surfaces(page)).shortcut, SHORTCUT);
        });

        test('a strong password fills at once; the badge shows its bits and the list keeps it', async () => {
            const page = await open('163.com', 'signup.html', '#password');
            const outcome = await suite.session.fillAndReport(page);
            assert.equal(outcome.filled, 2);
            assert.ok(outcome.bits >= 40, `bits ${outcome.bits}`);
            const { password } = await fieldValues(page, ['password']);
            const shown = await suite.session.surfaces(page);
            assert.equal(shown.questions, 0);
            assert.equal(shown.badge.text, String(outcome.bits));
            assert.match(shown.badge.title, new RegExp(`${outcome.bits} bits by 163\\.com's rules`));
            assert.deepEqual(
                (({ password: kept, site, bits, weak }) => ({ kept, site, bits, weak }))(shown.kept[0]),
                { kept: password, site: '163.com', bits: outcome.bits, weak: false },
            );
        });

        test('weak rules: nothing is filled while the question is open; closing it fills nothing', async () => {
            const page = await open('163.com', 'weak.html', '#pin-password');
            const filling = suite.session.fillAndReport(page);
            await questionOpened(suite.session, page);
            assert.deepEqual(await fieldValues(page, ['pin-password']), { 'pin-password': '' });
            await suite.session.closeQuestions(page);
            const outcome = await filling;
            assert.equal(outcome.filled, 0);
            assert.equal(outcome.reason, 'errorWeakDeclined');
            assert.ok(outcome.bits < 40, `bits ${outcome.bits}`);
            assert.deepEqual(await fieldValues(page, ['pin-password']), { 'pin-password': '' });
            const shown = await suite.session.surfaces(page);
            assert.equal(shown.badge.text, '×');
            assert.equal(shown.kept.some((entry) => entry.site === '163.com' && entry.weak), false);
        });

        // Fills a sign-up form, then opens the popup in a tab: {page, password, popup}.
        async function fillThenOpenPopup() {
            const page = await open('163.com', 'signup.html', '#password');
            await suite.session.fillAndReport(page);
            const { password } = await fieldValues(page, ['password']);
            const popup = suite.closeAfterTest(await suite.session.extensionPage('popup/popup.html'));
            return { page, password, popup };
        }

        if (extensionPages) {
            test('weak rules: the question shows the figure, the source and the limits; "Fill anyway" fills', async () => {
                const page = await open('163.com', 'weak.html', '#pin-password');
                const filling = suite.session.fillAndReport(page);
                const question = await suite.session.questionPage();
                const text = await question.evaluate(() => ({
                    strength: document.getElementById('strength').textContent,
                    source: document.getElementById('source').textContent,
                    limits: [...document.querySelectorAll('#limits li')].map((item) => item.textContent),
                }));
                assert.deepEqual(text, {
                    strength: 'The rules that apply give 13 bits. Below 40 bits a password is weak.',
                    source: "The rules came from this page's rules. What limits the password:",
                    limits: ['the page allows 4 characters', "the page's rules allow only these characters: digit"],
                });
                assert.deepEqual(await fieldValues(page, ['pin-password']), { 'pin-password': '' });
                // "Fill anyway" takes clicks a moment after the window shows.
                await question.waitForFunction(() => !document.getElementById('fill').disabled);
                await question.click('#fill');
                const outcome = await filling;
                assert.equal(outcome.filled, 1);
                const { 'pin-password': pin } = await fieldValues(page, ['pin-password']);
                assert.match(pin, /^\d{4}$/);
                const shown = await suite.session.surfaces(page);
                assert.equal(shown.questions, 0);
                assert.equal(shown.badge.text, '13');
                assert.equal(shown.kept[0].password, pin);
                assert.equal(shown.kept[0].weak, true);
            });

            test('the popup lists the kept passwords hidden until "Show", and "Forget" drops one', async () => {
                const { page, password, popup } = await fillThenOpenPopup();
                const first = '#kept li:first-child';
                await popup.waitForSelector(first);
                const row = () =>
                    popup.$eval(first, (item) =>
                        ['.site', '.strength', '.password'].map((part) => item.querySelector(part).textContent),
                    );
                const [site, strength, hidden] = await row();
                assert.equal(site, '163.com');
                assert.match(strength, /^\d+ bits$/);
                assert.ok(!hidden.includes(password), 'the password shows before "Show"');
                await popup.click(`${first} .show`);
                assert.equal((await row())[2], password);
                const before = (await suite.session.surfaces(page)).kept.length;
                await popup.click(`${first} .forget`);
                await popup.waitForFunction((n) => document.querySelectorAll('#kept li').length === n - 1, {}, before);
                const kept = (await suite.session.surfaces(page)).kept;
                assert.equal(kept.some((entry) => entry.password === password), false);
            });

            test('"Copy" puts the password on the clipboard, says so, and the clipboard is emptied when the alarm rings', async () => {
                const { password, popup } = await fillThenOpenPopup();
                await suite.session.allowClipboard(popup);
                await popup.waitForSelector('#kept li .copy');
                await popup.click('#kept li:first-child .copy');
                await popup.waitForFunction(() => document.getElementById('status').textContent !== '');
                assert.equal(
                    await popup.$eval('#status', (status) => status.textContent),
                    'Copied. Sorvat empties the clipboard in 30 seconds.',
                );
                const clipboard = () => popup.evaluate(() => navigator.clipboard.readText());
                assert.equal(await clipboard(), password);
                const alarm = await suite.session.ringClipboardAlarm();
                assert.ok(Math.abs(alarm.scheduledTime - alarm.setAt - 30000) < 5000, JSON.stringify(alarm));
                await popup.waitForFunction(async () => (await navigator.clipboard.readText()) === '');
            });
        } else {
            test('the alarm a copy sets empties the clipboard', { timeout: 60000 }, async () => {
                const page = await open('163.com', 'signup.html', '#password');
                assert.equal(await suite.session.clipboardAfterAlarm(page, 'a-copied-password'), '');
            });
        }
    });
}
