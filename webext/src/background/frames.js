import { api } from '../common/api.js';
import { Refusal } from './refusal.js';

export const CONTENT_FILES = [
    'content/walk.js',
    'content/fields.js',
    'content/rules.js',
    'content/fill.js',
    'content/notice.js',
    'content/operations.js',
    'content/prepare.js',
];

function noAccess(error) {
    return new Refusal('errorNoAccess', { detail: String(error?.message ?? error) });
}

// Runs in every frame: does this frame hold the focus itself, rather than through a frame inside it?
function focusProbe() {
    const active = document.activeElement;
    return document.hasFocus() && !(active && (active.localName === 'iframe' || active.localName === 'frame'));
}

// The frame that holds the focus; the top frame when none says so (a page that never had the focus).
export async function focusedFrame(tabId) {
    let results;
    try {
        results = await api.scripting.executeScript({ target: { tabId, allFrames: true }, func: focusProbe });
    } catch (error) {
        throw noAccess(error);
    }
    return results.find((result) => result.result === true)?.frameId ?? 0;
}

// Puts the content modules into the frame and finds its fields there.
export async function prepareFrame(tabId, frameId) {
    try {
        const [injection] = await api.scripting.executeScript({
            target: { tabId, frameIds: [frameId] },
            files: CONTENT_FILES,
        });
        if (!injection?.result) {
            throw new Error(injection?.error?.message ?? 'the frame gave no answer');
        }
        return injection.result;
    } catch (error) {
        throw noAccess(error);
    }
}

// Shows TEXT in the frame's notice, with no fields looked for.
export async function notifyFrame(tabId, frameId, text) {
    await api.scripting.executeScript({
        target: { tabId, frameIds: [frameId] },
        files: CONTENT_FILES.filter((file) => file !== 'content/prepare.js'),
    });
    await inFrame(tabId, frameId, 'notify', text);
}

// Calls one of the frame's operations (see content/operations.js) on what prepareFrame left there.
export async function inFrame(tabId, frameId, operation, ...args) {
    const [injection] = await api.scripting.executeScript({
        target: { tabId, frameIds: [frameId] },
        func: (name, values) => globalThis.sorvatContent.operations[name](...values),
        args: [operation, args],
    });
    return injection?.result;
}
