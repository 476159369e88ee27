import { api } from './api.js';

// The host's own default, shown on the options page while the user has not changed it. Keep it equal to the host's.
export const BUILT_IN_DEFAULT_RULES = 'required: upper; required: lower; required: digit; required: [-_.!@#];';

const KEY = 'defaultRules';

// The user's default rule text, or undefined while the built-in one applies (then the host is sent none).
export async function loadDefaultRules() {
    const stored = await api.storage.local.get(KEY);
    const text = stored[KEY];
    return typeof text === 'string' && text.trim() !== '' ? text : undefined;
}

// An empty text, or the built-in one, means the built-in default: nothing is kept, so a later change of the
// host's default reaches the user.
export async function saveDefaultRules(text) {
    const trimmed = text.trim();
    if (trimmed === '' || trimmed === BUILT_IN_DEFAULT_RULES) {
        await api.storage.local.remove(KEY);
    } else {
        await api.storage.local.set({ [KEY]: trimmed });
    }
}

export async function resetDefaultRules() {
    await api.storage.local.remove(KEY);
}
