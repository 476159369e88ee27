import { api } from '../common/api.js';
import { localize, messagesLanguage } from '../common/i18n.js';
import { forget, KEPT_KEY, keptPasswords } from '../common/kept.js';
import { showShortcut } from '../common/shortcut.js';

const say = (key, substitutions = []) => api.i18n.getMessage(key, substitutions);
const status = document.getElementById('status');
const HIDDEN = '••••••••••••';

function timeText(time) {
    const when = new Date(time);
    const today = when.toDateString() === new Date().toDateString();
    const style = today ? { timeStyle: 'short' } : { dateStyle: 'short', timeStyle: 'short' };
    return new Intl.DateTimeFormat(messagesLanguage(), style).format(when);
}

function strengthText(entry) {
    const text = say(entry.upperBound ? 'strengthBitsAtMost' : 'strengthBits', [String(entry.bits)]);
    return entry.weak ? say('popupWeak', [text]) : text;
}

async function copy(entry) {
    try {
        await navigator.clipboard.writeText(entry.password);
    } catch {
        status.textContent = say('popupCopyFailed');
        return;
    }
    const emptied = await api.runtime.sendMessage({ sorvat: 'emptyClipboardLater' }).catch(() => false);
    status.textContent = say(emptied ? 'popupCopied' : 'popupCopiedNotEmptied');
}

function row(entry) {
    const item = document.getElementById('entry').content.firstElementChild.cloneNode(true);
    localize(item);
    item.querySelector('.site').textContent = entry.site;
    item.querySelector('.time').textContent = timeText(entry.time);
    const strength = item.querySelector('.strength');
    strength.textContent = strengthText(entry);
    strength.classList.toggle('weak', entry.weak === true);
    const password = item.querySelector('.password');
    password.textContent = HIDDEN;
    const show = item.querySelector('.show');
    show.addEventListener('click', () => {
        const hidden = password.textContent === HIDDEN;
        password.textContent = hidden ? entry.password : HIDDEN;
        show.textContent = say(hidden ? 'popupHide' : 'popupShow');
    });
    item.querySelector('.copy').addEventListener('click', () => copy(entry));
    item.querySelector('.forget').addEventListener('click', () => forget(entry.id));
    return item;
}

async function list() {
    const entries = await keptPasswords();
    document.getElementById('kept').replaceChildren(...entries.map(row));
    document.getElementById('empty').hidden = entries.length > 0;
}

// The fill runs in the background, so that it goes on when this popup closes (a question window takes the focus).
document.getElementById('fill').addEventListener('click', async () => {
    status.textContent = '';
    const [tab] = await api.tabs.query({ active: true, currentWindow: true });
    const outcome = await api.runtime.sendMessage({ sorvat: 'fill', tabId: tab?.id });
    if (outcome?.filled > 0) {
        window.close();
    } else {
        status.textContent = outcome?.error ?? say('popupNothingFilled');
    }
});

api.storage.onChanged.addListener((changes, area) => {
    if (area === 'session' && KEPT_KEY in changes) list();
});

localize(document);
list();
showShortcut(document);
