import { api } from './api.js';

// Every password the extension filled, newest first, for as long as the browser runs: storage.session lives in
// memory only, so nothing of it reaches the disk, and the browser forgets it on closing. Only the background writes
// the list (background/keeper.js); the extension's pages read it and ask the background for a change.
export const KEPT_KEY = 'kept';
export const KEPT_MAX = 20;

export async function keptPasswords() {
    const stored = await api.storage.session.get(KEPT_KEY);
    return Array.isArray(stored[KEPT_KEY]) ? stored[KEPT_KEY] : [];
}

// A page's "Forget": the background drops the entry in its one queue of changes, so that a fill ending meanwhile
// neither loses its password nor brings the forgotten one back.
export function forget(id) {
    return api.runtime.sendMessage({ sorvat: 'forget', id });
}
