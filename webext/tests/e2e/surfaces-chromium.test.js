// Debian's Chromium: what the extension shows outside the page, with the test copy and the real sorvat-host.
import { launchChromium } from './lib/chromium.js';
import { surfaceSuite } from './lib/surface-suite.js';

for (const name of ['SORVAT_WEBEXT_CHROMIUM', 'SORVAT_HOST_MANIFEST_CHROMIUM']) {
    if (!process.env[name]) throw new Error(`${name} is not set: run this test through ctest`);
}

surfaceSuite(
    'Chromium',
    () =>
        launchChromium({
            extensionDir: process.env.SORVAT_WEBEXT_CHROMIUM,
            hostManifest: process.env.SORVAT_HOST_MANIFEST_CHROMIUM,
        }),
    { pages: true },
);
