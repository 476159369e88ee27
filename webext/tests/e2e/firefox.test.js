// Debian's Firefox ESR fills the same pages through WebDriver BiDi, the test copy's relay and the real sorvat-host.
import { launchFirefox } from './lib/firefox.js';
import { fillSuite } from './lib/fill-suite.js';

for (const name of ['SORVAT_WEBEXT_FIREFOX', 'SORVAT_HOST_MANIFEST_FIREFOX', 'SORVATGEN']) {
    if (!process.env[name]) throw new Error(`${name} is not set: run this test through ctest`);
}

fillSuite('Firefox ESR', () =>
    launchFirefox({
        extensionDir: process.env.SORVAT_WEBEXT_FIREFOX,
        hostManifest: process.env.SORVAT_HOST_MANIFEST_FIREFOX,
    }),
);
