import { api } from '../common/api.js';
import { KEPT_KEY, KEPT_MAX, keptPasswords } from '../common/kept.js';

// Every change to the kept list runs here, one after another: two fills that end together, or a fill and a
// page's "Forget", must not drop each other's change.
let queue = Promise.resolve();
function change(edit) {
    const done = queue.then(async () => {
        const list = edit(await keptPasswords());
        await api.storage.session.set({ [KEPT_KEY]: list });
        return list;
    });
    queue = done.catch(() => {});
    return done;
}

// Keeps one filled password: {password, site, bits, upperBound, weak, source}. The oldest beyond KEPT_MAX are
// dropped.
export function keep(entry, now = Date.now()) {
    const id = `${now}-${Math.random().toString(36).slice(2, 10)}`;
    return change((list) => [{ id, time: now, ...entry }, ...list].slice(0, KEPT_MAX));
}

export function drop(id) {
    return change((list) => list.filter((entry) => entry.id !== id));
}
