import { api } from '../common/api.js';
import { emptyClipboard } from '../common/empty-clipboard.js';

export const CLEAR_AFTER_SECONDS = 30;
const ALARM = 'sorvat-empty-clipboard';
const OFFSCREEN_PAGE = 'clipboard/clear.html';

// An alarm rather than a timer: the browser may stop the background before the time has come, and the alarm
// starts it again. A later copy moves the time on.
export async function emptyClipboardLater() {
    try {
        await api.alarms.create(ALARM, { delayInMinutes: CLEAR_AFTER_SECONDS / 60 });
        return true;
    } catch (error) {
        console.warn(`Sorvat: cannot empty the clipboard later: ${error?.message ?? error}`);
        return false;
    }
}

// Firefox's background is a document and may write to the clipboard itself; Chromium's service worker asks an
// offscreen document to.
async function emptyNow() {
    if (!api.offscreen) return emptyClipboard();
    await api.offscreen.createDocument({
        url: OFFSCREEN_PAGE,
        reasons: ['CLIPBOARD'],
        justification: 'Empty the clipboard 30 seconds after the user copied a password.',
    });
    try {
        return await api.runtime.sendMessage({ sorvat: 'emptyClipboard' });
    } finally {
        await api.offscreen.closeDocument();
    }
}

export async function onAlarm(alarm) {
    if (alarm.name !== ALARM) return;
    try {
        await emptyNow();
    } catch (error) {
        console.warn(`Sorvat: cannot empty the clipboard: ${error?.message ?? error}`);
    }
}
