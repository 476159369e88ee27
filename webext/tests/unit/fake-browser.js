// The focus probe's answers with the window focused: FOCUSED holds the focus itself, the top frame passes it on.
function focusedAnswers(focused) {
    return [0, 3, 7].map((frameId) => {
        const own = frameId === focused;
        return { frameId, result: { focused: own || frameId === 0, holds: own ? 'own' : frameId === 0 ? 'frame' : 'none' } };
    });
}

// A scripted stand-in for the browser's extension APIs, installed as globalThis.chrome before the background's
// modules load. `frame` answers the content operations; `host` answers each native message in turn.
export function installFakeBrowser() {
    const fake = {
        calls: { native: [], scripts: [], ports: [] },
        stored: {},
        host: [],
        frame: { focused: 0, prepared: { found: true, host: 'apple.com' }, complete: [], checks: [], unreachable: [] },
    };
    globalThis.chrome = {
        i18n: {
            getMessage: (name, substitutions = []) => [name, ...substitutions].join('|'),
        },
        storage: {
            local: {
                get: async (key) => (key in fake.stored ? { [key]: fake.stored[key] } : {}),
                set: async (values) => Object.assign(fake.stored, values),
                remove: async (key) => delete fake.stored[key],
            },
        },
        runtime: {
            lastError: undefined,
            // A port as the browser gives one: each message is answered in turn from `host`; an Error there ends
            // the host as the browser reports it, with runtime.lastError set while onDisconnect runs.
            connectNative: (name) => {
                const port = { name, open: true, messages: [], disconnects: [] };
                fake.calls.ports.push(port);
                const reply = async (request) => {
                    await null;
                    const next = fake.host.shift();
                    if (next instanceof Error) {
                        port.open = false;
                        globalThis.chrome.runtime.lastError = { message: next.message };
                        port.disconnects.forEach((listener) => listener(port));
                        globalThis.chrome.runtime.lastError = undefined;
                    } else {
                        port.messages.forEach((listener) => listener(next, port));
                    }
                    return request;
                };
                return {
                    onMessage: { addListener: (listener) => port.messages.push(listener) },
                    onDisconnect: { addListener: (listener) => port.disconnects.push(listener) },
                    postMessage(request) {
                        if (!port.open) throw new Error('Attempting to use a disconnected port object');
                        fake.calls.native.push({ name, request, port: fake.calls.ports.indexOf(port) });
                        reply(request);
                    },
                    disconnect() {
                        port.open = false;
                    },
                };
            },
        },
        scripting: {
            executeScript: async ({ target, files, func, args }) => {
                const frameIds = target.allFrames ? [0, 3, 7] : (target.frameIds ?? []);
                // The focus probe in every frame, and the token a frame hands down where the browser names no frame.
                if (func?.name === 'focusProbe' || func?.name === 'tokenFromParent') {
                    if (fake.frame.unreachable.includes(frameIds[0])) throw new Error('Cannot access contents of the page.');
                    fake.calls.scripts.push({ target, func: func.name });
                    if (!target.allFrames) {
                        fake.frame.token = args[0];
                        return [{ frameId: frameIds[0], result: undefined }];
                    }
                    if (func.name === 'tokenFromParent') {
                        return frameIds.map((frameId) => ({
                            frameId,
                            result: frameId === fake.frame.tokenTaker ? fake.frame.token : null,
                        }));
                    }
                    return fake.frame.probe?.() ?? focusedAnswers(fake.frame.focused);
                }
                // `gate` holds the operations after the fields were found until it resolves.
                if (args && args[0] !== 'prepare') await fake.frame.gate?.();
                // A document the frame has left (`navigated`) is no longer there to call.
                if (target.documentIds && fake.frame.navigated) {
                    throw new Error(`No document with id ${target.documentIds[0]} in tab with id ${target.tabId}`);
                }
                // Only the calls that reach a frame are kept.
                if (fake.frame.unreachable.includes(frameIds[0])) {
                    throw new Error('Cannot access contents of the page.');
                }
                fake.calls.scripts.push({ target, files, args });
                if (files) {
                    return [{ frameId: frameIds[0], result: undefined }];
                }
                // The operations: prepare answers what the frame found, from the document fake.frame.documentId.
                const [operation] = args;
                if (operation === 'prepare') {
                    return [{ frameId: frameIds[0], documentId: fake.frame.documentId, result: fake.frame.prepared }];
                }
                if (operation === 'check') {
                    return [{ result: fake.frame.checks.shift() ?? { kept: true } }];
                }
                return [{ result: operation === 'complete' ? fake.frame.complete.shift() : undefined }];
            },
        },
    };
    return fake;
}
