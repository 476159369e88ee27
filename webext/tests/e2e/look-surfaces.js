// The README's pictures of what Sorvat shows outside the page, in a shown Chromium on a display of its own (not a
// test):
//   SORVAT_WEBEXT_CHROMIUM=build-test/webext/chromium-test \
//   SORVAT_HOST_MANIFEST_CHROMIUM=build-test/host/test-manifests/chromium/org.sorvat.host.json \
//   node tests/e2e/look-surfaces.js OUTDIR [LANG]
// writes OUTDIR/webext-question-LANG.png (the question before a weak password) and OUTDIR/webext-popup-LANG.png
// (the toolbar's popup with a kept password shown). LANG is en (the default) or ja. Needs Xvfb, xdotool and
// ImageMagick.
import { mkdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { launchChromium } from './lib/chromium.js';
import { servePages } from './lib/server.js';
import { hands, startXvfb, toolbarButton } from './lib/xserver.js';

const out = resolve(process.argv[2] ?? 'shots');
const lang = process.argv[3] ?? 'en';
mkdirSync(out, { recursive: true });
const xvfb = await startXvfb({ width: 1100, height: 760 });
process.env.DISPLAY = xvfb.display;
process.env.SORVAT_HEADFUL = '1';
process.env.SORVAT_LANG = lang;
const person = hands(xvfb.display);
const server = await servePages();
const session = await launchChromium({
    extensionDir: resolve(process.env.SORVAT_WEBEXT_CHROMIUM),
    hostManifest: resolve(process.env.SORVAT_HOST_MANIFEST_CHROMIUM),
    pinned: true,
});
try {
    const [page] = await session.browser.pages();
    await page.goto(`http://163.com:${server.port}/signup.html`);
    await page.focus('#password');
    await session.fillAndReport(page);

    await page.goto(`http://163.com:${server.port}/weak.html`);
    await page.focus('#pin-password');
    const asked = session.fillAndReport(page);
    const question = await session.questionPage();
    await question.screenshot({ path: join(out, `webext-question-${lang}.png`) });
    await question.click('#cancel');
    await asked;

    await page.goto(`http://163.com:${server.port}/signup.html`);
    const button = await toolbarButton(person, page);
    const opened = session.browser.waitForTarget((target) => target.url().endsWith('/popup/popup.html'));
    person.click(button.x, button.y);
    const popup = await (await opened).asPage();
    await popup.waitForSelector('#kept li .show');
    await popup.click('#kept li .show');
    const box = await page.evaluate(() => ({
        x: window.screenX,
        y: window.screenY,
        width: window.outerWidth,
        height: Math.min(window.outerHeight, 520),
    }));
    person.screenshot(join(out, `webext-popup-${lang}.png`), box);
} finally {
    await session.close();
    await server.close();
    await xvfb.close();
}
