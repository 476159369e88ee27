import { api } from './api.js';

// Every password the extension filled, newest first, for as long as the browser runs: storage.session lives in
// memory only, so nothing of it reaches the disk, and the browser forgets it on closing.
export const KEPT_KEY = 'kept';
export const KEPT_MAX = 20;

async function read() {
    const stored = await api.storage.session.get(KEPT_KEY);
    return Array.isArray(stored[KEPT_KEY]) ? stored[KEPT_KEY] : [];
}

// Changes to the list run one after another: two fills that end together must not drop each other's password.
let queue = Promise.resolve();
function change(edit) {
    const done = queue.then(async () => {
        const list = edit(await read());
        await api.storage.session.set({ [KEPT_KEY]: list });
        return list;
    });
    queue = done.catch(() => {});
    return done;
}

export function keptPasswords() {
    return read();
}

// Keeps one filled password: {password, site, bits, rules, domain}. The oldest beyond KEPT_MAX are dropped.
export function keep(entry, now = Date.now()) {
    const id = `${now}-${Math.random().toString(36).slice(2, 10)}`;
    return change((list) => [{ id, time: now, ...entry }, ...list].slice(0, KEPT_MAX));
}

export function forget(id) {
    return change((list) => list.filter((entry) => entry.id !== id));
}
