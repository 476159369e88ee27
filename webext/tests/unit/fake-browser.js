// A scripted stand-in for the browser's extension APIs, installed as globalThis.chrome before the background's
// modules load. `frame` answers the content operations; `host` answers each native message in turn.
export function installFakeBrowser() {
    const fake = {
        calls: { native: [], scripts: [] },
        stored: {},
        host: [],
        frame: { focused: 0, prepared: { found: true, host: 'apple.com' }, complete: [], reachable: true },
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
            sendNativeMessage: async (name, request) => {
                fake.calls.native.push({ name, request });
                const next = fake.host.shift();
                if (next instanceof Error) throw next;
                return next;
            },
        },
        scripting: {
            executeScript: async ({ target, files, args }) => {
                fake.calls.scripts.push({ target, files, args });
                if (!fake.frame.reachable) throw new Error('Cannot access contents of the page.');
                if (target.allFrames) {
                    return [0, 3, 7].map((frameId) => ({ frameId, result: frameId === fake.frame.focused }));
                }
                if (files) return [{ frameId: target.frameIds[0], result: fake.frame.prepared }];
                const [operation] = args;
                return [{ result: operation === 'complete' ? fake.frame.complete.shift() : undefined }];
            },
        },
    };
    return fake;
}
