import { copyFile, mkdir, mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

const FIREFOX = process.env.SORVAT_FIREFOX ?? '/usr/bin/firefox-esr';
// Names the local page server answers for, in place of DNS.
const HOST_NAMES = ['163.com', 'apple.com', 'www.apple.com', 'signup.sorvat-test.example'];

// Asks the test copy's relay in FRAME (a page or a frame) and waits for its answer.
function relay(frame, request) {
    return frame.evaluate((req) => {
        const id = `${Date.now()}-${Math.random()}`;
        return new Promise((resolve) => {
            window.addEventListener('message', function answer(event) {
                if (typeof event.data !== 'string') return;
                const reply = JSON.parse(event.data);
                if (reply.sorvatTestReply !== id) return;
                window.removeEventListener('message', answer);
                resolve(reply.result);
            });
            window.postMessage({ sorvatTest: id, ...req }, '*');
        });
    }, request);
}

// Debian's Firefox ESR over WebDriver BiDi, with HOME in a scratch folder that holds the host manifest, and the
// extension's test copy installed as a temporary add-on.
export async function launchFirefox({ extensionDir, hostManifest }) {
    const home = await mkdtemp(join(tmpdir(), 'sorvat-firefox-'));
    const hosts = join(home, '.mozilla', 'native-messaging-hosts');
    await mkdir(hosts, { recursive: true });
    await copyFile(hostManifest, join(hosts, 'org.sorvat.host.json'));
    const browser = await puppeteer.launch({
        browser: 'firefox',
        executablePath: FIREFOX,
        headless: process.env.SORVAT_HEADFUL !== '1',
        defaultViewport: { width: 900, height: 600 },
        env: { ...process.env, HOME: home },
        extraPrefsFirefox: {
            'network.dns.localDomains': HOST_NAMES.join(','),
            'intl.locale.requested': process.env.SORVAT_LANG ?? 'en-US',
        },
    });
    await browser.installExtension(extensionDir);
    return {
        browser,
        async fill(page, frame) {
            return relay(frame ?? page.mainFrame(), { op: 'fill', withFrame: frame !== undefined });
        },
        fillAsked(page) {
            return relay(page.mainFrame(), { op: 'fillAsked' });
        },
        fillAndReport(page) {
            return relay(page.mainFrame(), { op: 'fillAndReport' });
        },
        surfaces(page) {
            return relay(page.mainFrame(), { op: 'surfaces' });
        },
        // Puts TEXT on the clipboard, rings the alarm that empties it, and resolves to what the clipboard then holds.
        clipboardAfterAlarm(page, text) {
            return relay(page.mainFrame(), { op: 'ringClipboardAlarm', text });
        },
        closeQuestions(page) {
            return relay(page.mainFrame(), { op: 'closeQuestions' });
        },
        // The relay lives in web pages, so this goes through one of the suite's.
        async setDefaultRules(page, text) {
            await relay(page.mainFrame(), { op: 'defaultRules', rules: text ?? null });
        },
        async close() {
            await browser.close();
            await rm(home, { recursive: true, force: true });
        },
    };
}
