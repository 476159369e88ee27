// Pictures of the extension at work in a shown Chromium window, for a person to look at (not a test):
//   SORVAT_WEBEXT_CHROMIUM=build-test/webext/chromium-test \
//   SORVAT_HOST_MANIFEST_CHROMIUM=build-test/host/test-manifests/chromium/org.sorvat.host.json \
//   xvfb-run -s '-screen 0 1000x700x24' node tests/e2e/look.js OUTDIR
// writes OUTDIR/context-menu.png (the whole screen, with the menu open on a password field) and
// OUTDIR/filled.png (the form filled through that menu entry, with Sorvat's notice). Needs xdotool.
import { execFileSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { setTimeout as pause } from 'node:timers/promises';
import { launchChromium } from './lib/chromium.js';
import { servePages } from './lib/server.js';

const out = resolve(process.argv[2] ?? 'shots');
mkdirSync(out, { recursive: true });
process.env.SORVAT_HEADFUL = '1';
const server = await servePages();
const session = await launchChromium({
    extensionDir: resolve(process.env.SORVAT_WEBEXT_CHROMIUM),
    hostManifest: resolve(process.env.SORVAT_HOST_MANIFEST_CHROMIUM),
});
try {
    const [page] = await session.browser.pages();
    await page.goto(`http://163.com:${server.port}/signup.html`);
    await page.type('#email', 'someone@163.com');
    await page.click('#password', { button: 'right' });
    // A native menu sends the page no event to wait for: give the window manager a moment to draw it.
    await pause(1500);
    execFileSync('import', ['-window', 'root', join(out, 'context-menu.png')]);
    // Choose the entry as a person would: the native menu takes X's keys, not the page's (Sorvat's entry is the
    // one above the last, Inspect).
    execFileSync('xdotool', ['key', 'Up', 'Up', 'Return']);
    await page.waitForSelector('[data-sorvat-notice]');
    await page.screenshot({ path: join(out, 'filled.png') });
    execFileSync('import', ['-window', 'root', join(out, 'filled-screen.png')]);
} finally {
    await session.close();
    await server.close();
}
