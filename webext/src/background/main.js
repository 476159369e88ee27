// The background's listeners: the context menu, the shortcut and the toolbar button all fill through one function.
import { api } from '../common/api.js';
import { fill } from './fill.js';

const MENU_ID = 'sorvat-fill';

globalThis.sorvat = { fill };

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
        fill(tab.id, info.frameId);
    }
});

// Older browsers hand the shortcut no tab: then it is the active tab of the current window.
async function tabOf(tab) {
    if (tab?.id !== undefined) return tab;
    const [active] = await api.tabs.query({ active: true, currentWindow: true });
    return active;
}

api.commands.onCommand.addListener(async (command, tab) => {
    const target = command === 'fill-password' ? await tabOf(tab) : undefined;
    if (target?.id !== undefined) {
        await fill(target.id);
    }
});

api.action.onClicked.addListener((tab) => {
    if (tab.id !== undefined) {
        fill(tab.id);
    }
});
