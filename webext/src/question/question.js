import { api } from '../common/api.js';
import { localize } from '../common/i18n.js';

const id = location.hash.slice(1);

// "Fill anyway" takes no click for this long after the window first shows, as browsers' own prompts do: a click
// meant for the page, or the second click of a double click, cannot land on it as it appears. Enter and Escape
// answer from the start; Enter presses "Don't fill", which holds the focus.
const CLICK_DELAY_MS = 500;

async function answer(fill) {
    await api.runtime.sendMessage({ sorvat: 'questionAnswer', id, fill });
    window.close();
}

async function show() {
    const text = await api.runtime.sendMessage({ sorvat: 'questionText', id });
    if (!text) {
        // The question was already answered, or the browser restarted the background since: nothing waits.
        window.close();
        return;
    }
    document.getElementById('title').textContent = text.title;
    document.getElementById('strength').textContent = text.strength;
    document.getElementById('source').textContent = text.source;
    document.getElementById('limits').replaceChildren(
        ...text.limits.map((limit) => Object.assign(document.createElement('li'), { textContent: limit })),
    );
}

const fillButton = document.getElementById('fill');
fillButton.addEventListener('click', () => answer(true));
requestAnimationFrame(() => setTimeout(() => (fillButton.disabled = false), CLICK_DELAY_MS));
document.getElementById('cancel').addEventListener('click', () => answer(false));
document.addEventListener('keydown', (event) => {
    if (event.key === 'Escape') answer(false);
});
// Each ask also tells the background that the question still waits, so that the browser does not stop it meanwhile.
const WAITING_PING_MS = 20000;
setInterval(show, WAITING_PING_MS);
localize(document);
show();
