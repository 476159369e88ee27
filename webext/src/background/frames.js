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
// to an extension, and read through the platform's prototypes, which no element the page names can shadow.
function focusProbe() {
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
    if (['iframe', 'frame', 'object', 'embed'].includes(name)) {
        holds = 'frame';
    } else if (!active || name === 'body' || active === getter(Document.prototype, 'documentElement').call(document)) {
        holds = 'none';
    }
    return { focused: Document.prototype.hasFocus.call(document), holds };
}

// The frame whose document holds the focus: the one focused that does not pass it on to a frame inside it. When
// the window itself has lost the focus (to the browser's own toolbar), the top frame's last focus is followed. A
// focus that leads into a frame that did not answer (another site's, closed to the extension) is refused: never
// another frame in its place.
export function frameOfFocus(answers) {
    const focused = answers.filter((answer) => answer.result?.focused);
    const innermost = focused.find((answer) => answer.result.holds !== 'frame');
    if (innermost) return innermost.frameId;
    if (focused.length > 0) throw new Refusal('errorFocusUnreachable');
    const top = answers.find((answer) => answer.frameId === 0)?.result;
    if (top?.holds !== 'frame') return 0;
    const inner = answers.filter((answer) => answer.frameId !== 0 && answer.result?.holds === 'own');
    if (inner.length === 1) return inner[0].frameId;
    throw new Refusal('errorFocusUnreachable');
}

// The frame that holds the focus.
export async function focusedFrame(tabId) {
    let answers;
    try {
        answers = await api.scripting.executeScript({ target: { tabId, allFrames: true }, func: focusProbe });
    } catch (error) {
        throw noAccess(error);
    }
    return frameOfFocus(answers);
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
