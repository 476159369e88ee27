// Chromium's offscreen document for emptying the clipboard: its service worker has no document to copy from.
import { api } from '../common/api.js';
import { emptyClipboard } from '../common/empty-clipboard.js';

api.runtime.onMessage.addListener((message, _sender, reply) => {
    if (message?.sorvat !== 'emptyClipboard') return undefined;
    reply(emptyClipboard());
    return false;
});
