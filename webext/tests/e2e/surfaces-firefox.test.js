// Debian's Firefox ESR: what the extension shows outside the page, through the test copy's relay (BiDi cannot open
// the extension's own pages, so the question is answered by closing its window).
import { launchFirefox } from './lib/firefox.js';
import { surfaceSuite } from './lib/surface-suite.js';

for (const name of ['SORVAT_WEBEXT_FIREFOX', 'SORVAT_HOST_MANIFEST_FIREFOX']) {
    if (!process.env[name]) throw new Error(`${name} is not set: run this test through ctest`);
}

surfaceSuite('Firefox ESR', () =>
    launchFirefox({
        extensionDir: process.env.SORVAT_WEBEXT_FIREFOX,
        hostManifest: process.env.SORVAT_HOST_MANIFEST_FIREFOX,
    }),
);
