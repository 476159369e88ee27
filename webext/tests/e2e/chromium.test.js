// Debian's Chromium fills the test pages through the extension's test copy and the real sorvat-host.
import { launchChromium } from './lib/chromium.js';
import { fillSuite } from './lib/fill-suite.js';

for (const name of ['SORVAT_WEBEXT_CHROMIUM', 'SORVAT_HOST_MANIFEST_CHROMIUM', 'SORVATGEN']) {
    if (!process.env[name]) throw new Error(`${name} is not set: run this test through ctest`);
}

fillSuite('Chromium', async () => {
    const session = await launchChromium({
        extensionDir: process.env.SORVAT_WEBEXT_CHROMIUM,
        hostManifest: process.env.SORVAT_HOST_MANIFEST_CHROMIUM,
    });
    return session;
});
