import { api } from '../common/api.js';
import { Refusal } from './refusal.js';

export const CONTENT_FILES = [
    'content/dom.js',
    'content/walk.js',
    'content/visible.js',
    'content/fields.js',
    'content/rules.js',
    'content/fill.js',
    'content/notice.js',
    'content/operations.js',
];

// The browser keeps the extension out of the page or frame.
export function noAccess(error) {
    return new Refusal('errorNoAccess', { detail: String(error?.message ?? error) });
}

// Runs one of a frame's operations (see content/operations.js) on what was injected there; null in a document that
// holds none, one the frame navigated to since.
function runOperation(name, values) {
    return globalThis.sorvatContent?.operations?.[name]?.(...values) ?? null;
}

// Puts the content modules into the frame and finds its fields there under TOKEN, which the filling call must show
// again. Resolves to what the frame found, and the document's id where the browser gives one.
export async function prepareFrame(tabId, frameId, token) {
    try {
        const target = { tabId, frameIds: [frameId] };
        await api.scripting.executeScript({ target, files: CONTENT_FILES });
        const [injection] = await api.scripting.executeScript({ target, func: runOperation, args: ['prepare', [token]] });
        if (!injection?.result) {
            throw new Error(injection?.error?.message ?? 'the frame gave no answer');
        }
        return { ...injection.result, documentId: injection.documentId };
    } catch (error) {
        throw noAccess(error);
    }
}

// Shows TEXT in the notice of the frame's document, whichever it now is.
export async function notifyFrame(tabId, frameId, text) {
    await api.scripting.executeScript({ target: { tabId, frameIds: [frameId] }, files: CONTENT_FILES });
    await inFrame({ tabId, frameId }, 'notify', text);
}

// Calls an operation in PLACE ({tabId, frameId, documentId}): the document prepared, by its id where the browser
// gives one, so that a frame that navigated since is not even sent the call; else the frame's document, where the
// token tells. A tab or frame gone since took its fields with it.
export async function inFrame({ tabId, frameId, documentId }, operation, ...args) {
    const target = documentId ? { tabId, documentIds: [documentId] } : { tabId, frameIds: [frameId] };
    try {
        const [injection] = await api.scripting.executeScript({ target, func: runOperation, args: [operation, args] });
        return injection?.result;
    } catch (error) {
        const key = documentId ? 'errorFrameNavigated' : 'errorFieldGone';
        throw new Refusal(key, { detail: String(error?.message ?? error) });
    }
}
