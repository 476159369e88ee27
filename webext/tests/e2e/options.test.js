// The options page in Debian's Chromium with the real sorvat-host: the default rules are checked before they are
// kept, and Reset returns to the built-in ones.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, before, test } from 'node:test';
import { CHROMIUM_EXTENSION_ID, launchChromium } from './lib/chromium.js';

const EN = JSON.parse(readFileSync(new URL('../../src/_locales/en/messages.json', import.meta.url), 'utf8'));
let session;
let page;

before(async () => {
    session = await launchChromium({
        extensionDir: process.env.SORVAT_WEBEXT_CHROMIUM,
        hostManifest: process.env.SORVAT_HOST_MANIFEST_CHROMIUM,
    });
    page = await session.browser.newPage();
    await page.goto(`chrome-extension://${CHROMIUM_EXTENSION_ID}/options/options.html`);
});
after(() => session?.close());

const stored = () => page.evaluate(() => chrome.storage.local.get('defaultRules'));

async function saveText(text) {
    await page.$eval('#status', (status) => (status.textContent = ''));
    await page.$eval('#defaultRules', (box, value) => (box.value = value), text);
    await page.click('#save');
    await page.waitForFunction(() => document.getElementById('status').textContent !== '');
    return page.$eval('#status', (status) => status.textContent);
}

test('the page shows the built-in default in the browser language', async () => {
    await page.waitForFunction(() => document.getElementById('defaultRules').value !== '');
    assert.equal(
        await page.$eval('#defaultRules', (box) => box.value),
        'required: upper; required: lower; required: digit; required: [-_.!@#];',
    );
    assert.equal(await page.$eval('#save', (button) => button.textContent), EN.optionsSave.message);
});

test('malformed rules are not kept; the box keeps them with the reason and its position', async () => {
    const said = await saveText('required: upper; required: mauve;');
    assert.match(said, /^Not saved: .*position \d+.*mauve/);
    assert.equal(await page.$eval('#defaultRules', (box) => box.value), 'required: upper; required: mauve;');
    assert.deepEqual(await stored(), {});
});

test('rules the host reads are kept, and Reset forgets them', async () => {
    assert.equal(await saveText('minlength: 16; required: digit; allowed: lower;'), EN.optionsSaved.message);
    assert.deepEqual(await stored(), { defaultRules: 'minlength: 16; required: digit; allowed: lower;' });
    await page.click('#reset');
    const done = EN.optionsResetDone.message;
    await page.waitForFunction((text) => document.getElementById('status').textContent === text, {}, done);
    assert.deepEqual(await stored(), {});
    assert.match(await page.$eval('#defaultRules', (box) => box.value), /^required: upper;/);
});

test('the page shows the shortcut the browser gave and where to change it, why passwords are kept, and when the clipboard is emptied', async () => {
    await page.waitForFunction(() => document.getElementById('shortcut').textContent !== '');
    assert.equal(await page.$eval('#shortcut', (shortcut) => shortcut.textContent), 'Shortcut: Alt+Shift+Y');
    const help = await page.$$eval('.help', (paragraphs) => paragraphs.map((p) => p.textContent).join('\n'));
    assert.match(help, /chrome:\/\/extensions\/shortcuts/);
    assert.match(help, /Manage Extension Shortcuts/);
    assert.match(help, /Debian's Chromium starts with password saving off/);
    assert.ok(help.includes(EN.optionsClipboardHelp.message), 'the page does not say when the clipboard is emptied');
});
