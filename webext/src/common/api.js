// Firefox's `browser` namespace and Chromium's `chrome` both return promises under Manifest V3.
export const api = globalThis.browser ?? globalThis.chrome;
