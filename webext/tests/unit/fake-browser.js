// A scripted stand-in for the browser's extension APIs, installed as globalThis.chrome before the background's
// modules load. `frame` answers the content operations; `host` answers each native message in turn.
export function installFakeBrowser() {
    const fake = {
        calls: { native: [], scripts: [] },
        stored: {},
        host: [],
        frame: { focused: 0, prepared: { found: true, host: 'apple.com' }, complete: [], unreachable: [] },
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
                if (fake.frame.unreachable.includes(target.frameIds?.[0] ?? 0)) {
                    throw new Error('Cannot access contents of the page.');
                }
                if (target.allFrames) {
                    return [0, 3, 7].map((frameId) => ({ frameId, result: frameId === fake.frame.focused }));
                }
                if (files) {
                    const prepared = files.at(-1) === 'content/prepare.js' ? fake.frame.prepared : undefined;
                    return [{ frameId: target.frameIds[0], result: prepared }];
                }
                const [operation] = args;
                return [{ result: operation === 'complete' ? fake.frame.complete.shift() : undefined }];
            },
        },
    };
    return fake;
}
