import { copyFile, mkdir, mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { setTimeout as pause } from 'node:timers/promises';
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
            ...(headful ? [] : ['--headless=new']),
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
    // The worker's target shows before its module has run: wait for the background to be there.
    while (!(await worker.evaluate(() => typeof globalThis.sorvat?.fill === 'function').catch(() => false))) {
        await pause(50);
    }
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
        // Fills as fill does without a frame, answering the question about a weak password with yes once the page has
        // done what it does while a person reads the question (its top frame's window.whileAsked()).
        async fillAsked(page) {
            return worker.evaluate(async (pageUrl) => {
                const tab = (await chrome.tabs.query({})).find((t) => t.url === pageUrl);
                const target = { tabId: tab.id };
                const confirmWeak = async () => {
                    await chrome.scripting.executeScript({ target, world: 'MAIN', func: () => window.whileAsked() });
                    return true;
                };
                return globalThis.sorvat.fill(tab.id, undefined, { confirmWeak });
            }, page.url());
        },
        // Fills as the menu, the shortcut and the popup do: a weak password waits for its question's answer, and
        // the outcome goes to the toolbar button and the kept list.
        async fillAndReport(page) {
            return worker.evaluate(async (pageUrl) => {
                const tab = (await chrome.tabs.query({})).find((t) => t.url === pageUrl);
                return globalThis.sorvat.fillAndReport(tab.id);
            }, page.url());
        },
        // What the extension shows outside the page: {shortcut, kept, badge: {text, title}, questions} (the
        // number of question windows open); the badge is PAGE's tab's.
        async surfaces(page) {
            return worker.evaluate(async (pageUrl) => {
                const tab = (await chrome.tabs.query({})).find((t) => t.url === pageUrl);
                const commands = await chrome.commands.getAll();
                return {
                    shortcut: commands.find((c) => c.name === 'fill-password')?.shortcut,
                    kept: (await chrome.storage.session.get('kept')).kept ?? [],
                    badge: tab && {
                        text: await chrome.action.getBadgeText({ tabId: tab.id }),
                        title: await chrome.action.getTitle({ tabId: tab.id }),
                    },
                    questions: (await chrome.windows.getAll({ windowTypes: ['popup'] })).length,
                };
            }, page?.url());
        },
        // The question window the extension opened, as a page to read and click.
        async questionPage() {
            const url = `chrome-extension://${CHROMIUM_EXTENSION_ID}/question/question.html#`;
            const target = await browser.waitForTarget((t) => t.url().startsWith(url));
            const page = await target.asPage();
            await page.waitForFunction(() => document.getElementById('strength').textContent !== '');
            return page;
        },
        // One of the extension's pages (popup/popup.html) in a tab of its own.
        async extensionPage(path) {
            const page = await browser.newPage();
            await page.goto(`chrome-extension://${CHROMIUM_EXTENSION_ID}/${path}`);
            return page;
        },
        // Lets PAGE (an extension page) read the clipboard, as the test must and the extension never does.
        async allowClipboard(page) {
            // Node's URL gives a chrome-extension: address no origin of its own.
            const origin = page.url().split('/').slice(0, 3).join('/');
            await browser.defaultBrowserContext().overridePermissions(origin, ['clipboard-read', 'clipboard-write']);
        },
        // The alarm that empties the clipboard, as set ({scheduledTime, setAt}), then moved to ring at once: an
        // unpacked copy may set an alarm that soon, which saves the test its 30 seconds.
        async ringClipboardAlarm() {
            return worker.evaluate(async () => {
                const alarm = await chrome.alarms.get('sorvat-empty-clipboard');
                const setAt = Date.now();
                await chrome.alarms.create('sorvat-empty-clipboard', { when: Date.now() + 50 });
                return { scheduledTime: alarm?.scheduledTime, setAt };
            });
        },
        // Closes the question windows, as a person closes a window they do not want to answer.
        async closeQuestions() {
            await worker.evaluate(async () => {
                for (const window of await chrome.windows.getAll({ windowTypes: ['popup'] })) {
                    await chrome.windows.remove(window.id);
                }
            });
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
