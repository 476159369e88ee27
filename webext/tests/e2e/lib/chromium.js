import { copyFile, mkdir, mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

export const CHROMIUM_EXTENSION_ID = 'ddibehebffjccjoaajnpjbnkjilchhgb';
const CHROMIUM = process.env.SORVAT_CHROMIUM ?? '/usr/lib/chromium/chromium';

// Debian's Chromium in a fresh profile with the extension's test copy loaded and the host manifest where a custom
// profile looks for it. Every host name reaches the local page server. With a DISPLAY (SORVAT_HEADFUL=1) the
// window is shown, for screenshots under Xvfb; PINNED puts the extension's button on the toolbar, as a user does.
export async function launchChromium({ extensionDir, hostManifest, pinned = false }) {
    const profile = await mkdtemp(join(tmpdir(), 'sorvat-chromium-'));
    await mkdir(join(profile, 'NativeMessagingHosts'));
    await copyFile(hostManifest, join(profile, 'NativeMessagingHosts', 'org.sorvat.host.json'));
    if (pinned) {
        await mkdir(join(profile, 'Default'));
        const preferences = { extensions: { pinned_extensions: [CHROMIUM_EXTENSION_ID] } };
        await writeFile(join(profile, 'Default', 'Preferences'), JSON.stringify(preferences));
    }
    const headful = process.env.SORVAT_HEADFUL === '1';
    const browser = await puppeteer.launch({
        executablePath: CHROMIUM,
        headless: false,
        userDataDir: profile,
        // A shown window keeps its own size, so that a page's coordinates are the screen's.
        defaultViewport: headful ? null : { width: 900, height: 600 },
        ignoreDefaultArgs: ['--disable-extensions'],
        args: [
            ...(headful ? ['--window-size=1000,700'] : ['--headless=new']),
            '--no-sandbox',
            '--disable-gpu',
            '--disable-background-networking',
            '--disable-component-update',
            '--disable-sync',
            '--no-first-run',
            '--host-resolver-rules=MAP * 127.0.0.1',
            // The tests compare the extension's English texts; SORVAT_LANG=ja shows the Japanese ones.
            `--lang=${process.env.SORVAT_LANG ?? 'en-US'}`,
            `--load-extension=${extensionDir}`,
            `--disable-extensions-except=${extensionDir}`,
        ],
    });
    const target = await browser.waitForTarget(
        (t) => t.type() === 'service_worker' && t.url().startsWith(`chrome-extension://${CHROMIUM_EXTENSION_ID}/`),
    );
    const worker = await target.worker();
    return {
        browser,
        // Calls globalThis.sorvat.fill in the service worker as the entry points do: with the frame of FRAME (as the
        // context menu gives it) or without a frame (as the shortcut and the toolbar button).
        async fill(page, frame) {
            return worker.evaluate(
                async (pageUrl, frameUrl) => {
                    const tab = (await chrome.tabs.query({})).find((t) => t.url === pageUrl);
                    let frameId;
                    if (frameUrl) {
                        const frames = await chrome.scripting.executeScript({
                            target: { tabId: tab.id, allFrames: true },
                            func: () => location.href,
                        });
                        frameId = frames.find((f) => f.result === frameUrl).frameId;
                    }
                    return globalThis.sorvat.fill(tab.id, frameId);
                },
                page.url(),
                frame?.url(),
            );
        },
        // The options page's default rules; undefined for the built-in ones.
        async setDefaultRules(_page, text) {
            await worker.evaluate(
                (rules) =>
                    rules === null
                        ? chrome.storage.local.remove('defaultRules')
                        : chrome.storage.local.set({ defaultRules: rules }),
                text ?? null,
            );
        },
        async close() {
            await browser.close();
            await rm(profile, { recursive: true, force: true });
        },
    };
}
