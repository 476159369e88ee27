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

function noAccess(error) {
    return new Refusal('errorNoAccess', { detail: String(error?.message ?? error) });
}

// Runs in every frame: does its document hold the focus, and is the focused element its own, a frame's inside it,
// or none (the body)? The element is looked for through shadow roots, closed ones too where the browser shows them
// to an extension, and read through the platform's prototypes, which no element the page names can shadow. For a
// frame's element, CHILD is the frame it holds where the browser says (Firefox's runtime.getFrameId).
//
// Where the browser does not say, a token names the frame (see tokenHolder): every frame listens for one from its
// parent and acknowledges it; given TOKEN, the frame hands it to the frame its focused element holds and waits for
// the acknowledgement, at most WAITMS (a frame closed to the extension never sends one). (Pages without a secure
// context have no crypto.randomUUID: the background makes the token.)
async function focusProbe(token, waitMs) {
    const getter = (proto, name) => Object.getOwnPropertyDescriptor(proto, name).get;
    const activeOf = (root) =>
        getter(root instanceof ShadowRoot ? ShadowRoot.prototype : Document.prototype, 'activeElement').call(root);
    const shadowRootOf = (element) =>
        globalThis.chrome?.dom?.openOrClosedShadowRoot?.(element) ??
        element.openOrClosedShadowRoot ??
        getter(Element.prototype, 'shadowRoot').call(element);
    let active = activeOf(document);
    for (let root = active && shadowRootOf(active); root && activeOf(root); root = shadowRootOf(active)) {
        active = activeOf(root);
    }
    const name = active ? getter(Element.prototype, 'localName').call(active) : null;
    let holds = 'own';
    let child;
    if (['iframe', 'frame', 'object', 'embed'].includes(name)) {
        holds = 'frame';
        const id = (globalThis.browser ?? globalThis.chrome)?.runtime?.getFrameId?.(active);
        if (Number.isInteger(id) && id >= 0) child = id;
    } else if (!active || name === 'body' || active === getter(Document.prototype, 'documentElement').call(document)) {
        holds = 'none';
    }
    const state = (globalThis.sorvatFocus ??= {});
    if (!state.listening) {
        state.listening = true;
        addEventListener('message', (event) => {
            const { sorvatFocusToken: handed, sorvatFocusAck: ack } = event.data ?? {};
            if (!event.isTrusted) return;
            if (event.source === parent && event.source !== window && typeof handed === 'string') {
                state.fromParent = handed;
                event.source.postMessage({ sorvatFocusAck: handed }, '*');
            } else if (state.waiting && event.source === state.waiting.window && ack === state.waiting.token) {
                state.waiting.done();
            }
        });
    }
    if (!token) {
        state.fromParent = null;
    } else if (holds === 'frame' && active.contentWindow) {
        await new Promise((resolve) => {
            const timer = setTimeout(resolve, waitMs);
            state.waiting = { token, window: active.contentWindow, done: () => (clearTimeout(timer), resolve()) };
            active.contentWindow.postMessage({ sorvatFocusToken: token }, '*');
        });
    }
    return { focused: Document.prototype.hasFocus.call(document), holds, child };
}

// Runs in every frame: the token its parent handed it since the probe, or null.
function tokenFromParent() {
    return globalThis.sorvatFocus?.fromParent ?? null;
}

// How long a frame waits for the frame its element holds to acknowledge a token.
const ACK_MS = 3000;

async function allFrames(tabId, func, args = []) {
    try {
        return await api.scripting.executeScript({ target: { tabId, allFrames: true }, func, args });
    } catch (error) {
        throw noAccess(error);
    }
}

// The frame that FRAMEID's focused frame element holds, where the browser does not say: FRAMEID hands that frame a
// token through the page, and the frame that got it answers. Undefined when no frame did (one the extension cannot
// reach).
async function tokenHolder(tabId, frameId) {
    const token = crypto.randomUUID();
    try {
        const target = { tabId, frameIds: [frameId] };
        await api.scripting.executeScript({ target, func: focusProbe, args: [token, ACK_MS] });
    } catch {
        return undefined;
    }
    const answers = await allFrames(tabId, tokenFromParent);
    return answers.find((answer) => answer.result === token)?.frameId;
}

// The frame whose document holds the focus: the one focused that does not pass it on to a frame inside it. When
// the window itself has lost the focus (to the toolbar's popup), the focus each frame last had is followed from the
// top frame down, each step to the very frame its element holds (CHILD, else HELDBY(frameId) resolves to it), never
// to a frame guessed from those left. A focus that leads into a frame that did not answer (another site's, closed
// to the extension) is refused: never another frame in its place.
export async function frameOfFocus(answers, heldBy) {
    const focused = answers.filter((answer) => answer.result?.focused);
    const innermost = focused.find((answer) => answer.result.holds !== 'frame');
    if (innermost) return innermost.frameId;
    if (focused.length > 0) throw new Refusal('errorFocusUnreachable');
    const results = new Map(answers.map((answer) => [answer.frameId, answer.result]));
    let frameId = 0;
    for (let depth = 0; results.get(frameId)?.holds === 'frame'; depth++) {
        const next = results.get(frameId).child ?? (await heldBy(frameId));
        if (!results.get(next) || next === 0 || depth >= answers.length) throw new Refusal('errorFocusUnreachable');
        frameId = next;
    }
    return frameId;
}

// The frame that holds the focus.
export async function focusedFrame(tabId) {
    const answers = await allFrames(tabId, focusProbe);
    return frameOfFocus(answers, (frameId) => tokenHolder(tabId, frameId));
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
