import { api } from './api.js';

export const FILL_COMMAND = 'fill-password';

// The key the browser gave the fill command, or '' when it left it unset (a browser keeps its own keys).
export async function fillShortcut() {
    const commands = await api.commands.getAll();
    return commands.find((command) => command.name === FILL_COMMAND)?.shortcut ?? '';
}

// The browser's own page for extension shortcuts: Firefox opens its add-ons manager there, Chromium has a page.
export async function openShortcutSettings() {
    if (api.commands.openShortcutSettings) {
        await api.commands.openShortcutSettings();
    } else {
        await api.tabs.create({ url: 'chrome://extensions/shortcuts' });
    }
}

// Fills the element with id shortcut with the key, or says that none is set; the button with id
// change-shortcut opens the browser's page to change it.
export async function showShortcut(doc) {
    const key = await fillShortcut();
    doc.getElementById('shortcut').textContent = key
        ? api.i18n.getMessage('shortcutIs', [key])
        : api.i18n.getMessage('shortcutNone');
    doc.getElementById('change-shortcut').addEventListener('click', () => openShortcutSettings());
}
