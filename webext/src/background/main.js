// The background's listeners: the context menu, the shortcut and the popup's button all fill through one function;
// the popup, the question window and the clipboard's alarm ask through messages.
import { api } from '../common/api.js';
import { FILL_COMMAND } from '../common/shortcut.js';
import { emptyClipboardLater, onAlarm } from './clipboard.js';
import { fill } from './fill.js';
import { drop } from './keeper.js';
import { askToFill, onQuestionMessage, onWindowRemoved } from './question.js';
import { reportOutcome } from './report.js';

const MENU_ID = 'sorvat-fill';

// Every way in fills alike: a weak password waits for the user's answer, and the outcome shows outside the page.
async function fillAndReport(tabId, frameId) {
    const outcome = await fill(tabId, frameId, { confirmWeak: askToFill });
    await reportOutcome(outcome);
    return outcome;
}

// fill is the bare fill, as the page tests call it; fillAndReport is what the menu, the shortcut and the popup call.
globalThis.sorvat = { fill, fillAndReport };

// Firefox can offer the entry on password fields alone; Chromium knows editable fields only.
function menuContexts() {
    return api.contextMenus.ContextType?.PASSWORD ? ['password'] : ['editable'];
}

api.runtime.onInstalled.addListener(() => {
    api.contextMenus.removeAll().then(() =>
        api.contextMenus.create({ id: MENU_ID, title: api.i18n.getMessage('menuFill'), contexts: menuContexts() }),
    );
});

api.contextMenus.onClicked.addListener((info, tab) => {
    if (info.menuItemId === MENU_ID && tab?.id !== undefined) {
        fillAndReport(tab.id, info.frameId);
    }
});

// Older browsers hand the shortcut no tab: then it is the active tab of the current window.
async function tabOf(tab) {
    if (tab?.id !== undefined) return tab;
    const [active] = await api.tabs.query({ active: true, currentWindow: true });
    return active;
}

api.commands.onCommand.addListener(async (command, tab) => {
    const target = command === FILL_COMMAND ? await tabOf(tab) : undefined;
    if (target?.id !== undefined) {
        await fillAndReport(target.id);
    }
});

// What the extension's own pages may ask. The toolbar button opens the popup, whose first button fills: opening
// it grants activeTab as a click on the button does.
const REQUESTS = {
    fill: (message) => (Number.isInteger(message.tabId) ? fillAndReport(message.tabId) : { filled: 0 }),
    emptyClipboardLater: () => emptyClipboardLater(),
    forget: (message) => (typeof message.id === 'string' ? drop(message.id).then(() => true) : false),
    questionText: onQuestionMessage,
    questionAnswer: onQuestionMessage,
};

// Only the extension's own pages are answered; a content script's sender is the page it runs in.
function fromOwnPage(sender) {
    return sender.id === api.runtime.id && String(sender.url ?? '').startsWith(api.runtime.getURL(''));
}

api.runtime.onMessage.addListener((message, sender, reply) => {
    const handler = REQUESTS[message?.sorvat];
    if (!handler || !fromOwnPage(sender)) return undefined;
    Promise.resolve(handler(message)).then(reply, (error) => {
        console.warn(`Sorvat: ${message.sorvat} failed: ${error?.message ?? error}`);
        reply(undefined);
    });
    return true;
});

api.alarms.onAlarm.addListener(onAlarm);
api.windows.onRemoved.addListener(onWindowRemoved);
