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
    'content/prepare.js',
];

function noAccess(error) {
    return new Refusal('errorNoAccess', { detail: String(error?.message ?? error) });
}

// Runs in every frame: does its document hold the focus, and is the focused element its own, a frame's inside it,
// or none (the body)? The element is looked for through shadow roots, closed ones too where the browser shows them
// to an extension, and read through the platform's prototypes, which no element the page names can shadow. For a
// frame's element, CHILD is the frame it holds where the browser says (Firefox's runtime.getFrameId). Each frame
// also listens for a token from its parent, which names it where the browser does not (see tokenHolder); given
// TOKEN, the frame hands it to the frame its focused element holds.
function focusProbe(token) {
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
        if (token) active.contentWindow?.postMessage({ sorvatFocusToken: token }, '*');
    } else if (!active || name === 'body' || active === getter(Document.prototype, 'documentElement').call(document)) {
        holds = 'none';
    }
    const state = (globalThis.sorvatFocus ??= {});
    if (!state.listening) {
        state.listening = true;
        addEventListener('message', (event) => {
            if (!event.isTrusted) return;
            if (event.source === parent && event.source !== window && typeof event.data?.sorvatFocusToken === 'string') {
                state.fromParent = event.data.sorvatFocusToken;
            } else if (event.source === window && event.data?.sorvatFocusFlush === state.flush?.nonce) {
                state.flush.done();
            }
        });
    }
    if (!token) state.fromParent = null;
    return { focused: Document.prototype.hasFocus.call(document), holds, child };
}

// Runs in every frame after a token was handed down: the token this frame's parent handed it, or null. Messages on
// their way arrive in order, so the frame first sends itself NONCE and reads the token once that is in; a page that
// keeps messages from the extension is given FLUSHMS and then answers null. (Pages without a secure context have no
// crypto.randomUUID: the background makes the values.)
async function tokenFromParent(nonce, flushMs) {
    const state = globalThis.sorvatFocus;
    if (!state) return null;
    await new Promise((resolve) => {
        const timer = setTimeout(resolve, flushMs);
        state.flush = { nonce, done: () => (clearTimeout(timer), resolve()) };
        postMessage({ sorvatFocusFlush: nonce }, '*');
    });
    return state.fromParent ?? null;
}

const FLUSH_MS = 2000;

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
        await api.scripting.executeScript({ target: { tabId, frameIds: [frameId] }, func: focusProbe, args: [token] });
    } catch {
        return undefined;
    }
    const answers = await allFrames(tabId, tokenFromParent, [crypto.randomUUID(), FLUSH_MS]);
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

// Calls one of the frame's operations (see content/operations.js) on what prepareFrame left there. A frame or tab
// that has gone away since (closed, navigated) took its fields with it.
export async function inFrame(tabId, frameId, operation, ...args) {
    try {
        const [injection] = await api.scripting.executeScript({
            target: { tabId, frameIds: [frameId] },
            func: (name, values) => globalThis.sorvatContent.operations[name](...values),
            args: [operation, args],
        });
        return injection?.result;
    } catch (error) {
        throw new Refusal('errorFieldGone', { detail: String(error?.message ?? error) });
    }
}
