// Sorvat as a person uses it: Debian's Chromium in a shown window on a display of the test's own, the shipped copy
// of the extension (no host permission: only the person's gesture opens the page to it) and the real sorvat-host,
// driven by real clicks and keys. Each of the three ways in fills the form, and each result is photographed into
// SORVAT_SHOTS.
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { CHROMIUM_EXTENSION_ID, launchChromium } from './lib/chromium.js';
import { servePages } from './lib/server.js';
import { hands, onScreen, onScreenInFrame, startXvfb, toolbarButton } from './lib/xserver.js';

for (const name of ['SORVAT_WEBEXT_CHROMIUM_SHIPPED', 'SORVAT_HOST_MANIFEST_CHROMIUM', 'SORVAT_SHOTS']) {
    if (!process.env[name]) throw new Error(`${name} is not set: run this test through ctest`);
}
const shots = resolve(process.env.SORVAT_SHOTS);
const EN = JSON.parse(readFileSync(new URL('../../src/_locales/en/messages.json', import.meta.url), 'utf8'));
mkdirSync(shots, { recursive: true });

let xvfb;
let server;
let session;
let person;
let page;

before(async () => {
    xvfb = await startXvfb();
    process.env.DISPLAY = xvfb.display;
    process.env.SORVAT_HEADFUL = '1';
    person = hands(xvfb.display);
    server = await servePages();
    session = await launchChromium({
        extensionDir: resolve(process.env.SORVAT_WEBEXT_CHROMIUM_SHIPPED),
        hostManifest: resolve(process.env.SORVAT_HOST_MANIFEST_CHROMIUM),
        pinned: true,
    });
    [page] = await session.browser.pages();
});

after(async () => {
    await session?.close();
    await server?.close();
    await xvfb?.close();
});

// A fresh sign-up form with an e-mail address typed in, as the person would have.
async function openForm() {
    await page.goto(`http://163.com:${server.port}/signup.html`);
    await page.bringToFront();
    const email = await onScreen(page, '#email');
    person.click(email.x, email.y);
    await page.waitForFunction(() => document.activeElement?.id === 'email');
    person.keys('s', 'o', 'm', 'e', 'o', 'n', 'e');
}

// The form holds one password in both fields, by 163.com's rules, and Sorvat's notice says so.
async function assertFilled(shot) {
    await page.waitForFunction(() => document.getElementById('password').value !== '');
    const values = await page.evaluate(() => ['email', 'password', 'confirm'].map((id) => document.getElementById(id).value));
    assert.equal(values[0], 'someone');
    assert.equal(values[2], values[1]);
    assert.match(values[1], /^.{6,16}$/);
    await page.waitForSelector('[data-sorvat-notice="filled"]');
    person.screenshot(join(shots, shot));
}

test('the context menu: a right click on the password field and its Sorvat entry', async () => {
    await openForm();
    const field = await onScreen(page, '#password');
    person.click(field.x, field.y, 3);
    // The native menu takes X's keys: Sorvat's entry is the one above the last, Inspect.
    person.keys('Up', 'Up', 'Return');
    await assertFilled('person-menu.png');
});

test('the shortcut, with the focus in the password field', async () => {
    await openForm();
    const field = await onScreen(page, '#password');
    person.click(field.x, field.y);
    await page.waitForFunction(() => document.activeElement?.id === 'password');
    person.keys('alt+shift+y');
    await assertFilled('person-shortcut.png');
});

// Clicks the extension's toolbar button and resolves to the popup it opened.
async function openPopup() {
    const button = await toolbarButton(person, page);
    const popupUrl = `chrome-extension://${CHROMIUM_EXTENSION_ID}/popup/popup.html`;
    const opened = session.browser.waitForTarget((target) => target.url() === popupUrl);
    person.click(button.x, button.y);
    const popup = await (await opened).asPage();
    await popup.waitForFunction(() => document.getElementById('fill').textContent !== '');
    return popup;
}

test("the toolbar button opens the popup, and the popup's first button fills the form", async () => {
    await openForm();
    const field = await onScreen(page, '#password');
    person.click(field.x, field.y);
    const popup = await openPopup();
    person.screenshot(join(shots, 'person-popup.png'));
    const fill = await onScreen(popup, '#fill');
    person.click(fill.x, fill.y);
    await assertFilled('person-toolbar.png');
});

// The user types in another site's frame, which the shipped copy cannot reach; the page had focused a field of its
// own, in a frame out of sight, before. The popup's fill follows the focus to the frame it is in, and refuses.
test("the popup's fill with the focus in a frame closed to the extension fills nothing, not even the page's own frame", async () => {
    await page.goto(`http://163.com:${server.port}/focus-trap.html`);
    await page.bringToFront();
    const theirs = await page.waitForFrame((frame) => frame.url().endsWith('signup.html?theirs'));
    await theirs.waitForSelector('#password');
    const field = await onScreenInFrame(page, '#theirs', theirs, '#password');
    person.click(field.x, field.y);
    await theirs.waitForFunction(() => document.activeElement?.id === 'password');
    const popup = await openPopup();
    const fill = await onScreen(popup, '#fill');
    person.click(fill.x, fill.y);
    await popup.waitForFunction(() => document.getElementById('status').textContent !== '');
    assert.equal(await popup.$eval('#status', (status) => status.textContent), EN.errorFocusUnreachable.message);
    person.screenshot(join(shots, 'person-focus-unreachable.png'));
    const mine = page.frames().find((frame) => frame.url().endsWith('signup.html?mine'));
    for (const frame of [mine, theirs]) {
        assert.deepEqual(await frame.evaluate(() => [window.seen.length, document.getElementById('password').value]), [0, '']);
    }
    person.keys('Escape');
});

test('weak rules: the shortcut asks first in a window of its own, and "Fill anyway" fills', async () => {
    await page.goto(`http://163.com:${server.port}/weak.html`);
    const field = await onScreen(page, '#pin-password');
    person.click(field.x, field.y);
    await page.waitForFunction(() => document.activeElement?.id === 'pin-password');
    const questionUrl = `chrome-extension://${CHROMIUM_EXTENSION_ID}/question/question.html#`;
    const opened = session.browser.waitForTarget((target) => target.url().startsWith(questionUrl));
    person.keys('alt+shift+y');
    const question = await (await opened).asPage();
    await question.waitForFunction(() => document.getElementById('strength').textContent !== '');
    assert.equal(await page.$eval('#pin-password', (input) => input.value), '');
    person.screenshot(join(shots, 'person-question.png'));
    // "Fill anyway" takes clicks a moment after the window shows.
    await question.waitForFunction(() => !document.getElementById('fill').disabled);
    const fillAnyway = await onScreen(question, '#fill');
    person.click(fillAnyway.x, fillAnyway.y);
    await page.waitForFunction(() => /^\d{4}$/.test(document.getElementById('pin-password').value));
    person.screenshot(join(shots, 'person-weak-filled.png'));
});

test('the popup keeps every password filled, newest first, hidden until "Show"', async () => {
    const filled = await page.$eval('#pin-password', (input) => input.value);
    const popup = await openPopup();
    await popup.waitForFunction(() => document.querySelectorAll('#kept li').length === 4);
    const show = await onScreen(popup, '#kept li:first-child .show');
    person.click(show.x, show.y);
    const rows = await popup.$$eval('#kept li', (items) =>
        items.map((item) => ['.site', '.password'].map((part) => item.querySelector(part).textContent)),
    );
    assert.deepEqual(rows[0], ['163.com', filled]);
    assert.deepEqual(new Set(rows.map(([site]) => site)), new Set(['163.com']));
    assert.equal(rows.slice(1).some(([, shown]) => /\w/.test(shown)), false, 'a password shows unasked');
    person.screenshot(join(shots, 'person-kept.png'));
    person.keys('Escape');
});
