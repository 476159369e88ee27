// The steps the background asks a frame for. The fields found by prepare() wait in the isolated world, under the
// fill's token, while the host draws the password, and are filled by complete() if they are still as they were.
(function (ns) {
    'use strict';

    function prepare(token, doc = document, win = window) {
        ns.pending = null;
        const site = ns.rules.frameSite(win);
        const target = site.siteless ? null : ns.fields.findTarget(doc);
        if (!target) {
            return { found: false, ...site };
        }
        const confirmation = ns.fields.confirmationOf(target);
        const fields = confirmation ? [target, confirmation] : [target];
        const byFocus = ns.walk.deepActiveElement(doc) === target;
        ns.pending = { token, fields, types: fields.map((field) => field.type), byFocus };
        return { found: true, ...site, ...ns.rules.readFieldRules(fields) };
    }

    // Why the fields can no longer take the password (a message name), or null: the page changed them while the
    // password was drawn or the user was asked about it. A field disabled or hidden loses the focus too, and is
    // named for what happened to it.
    function changedSince({ fields, types, byFocus }, doc) {
        if (!fields.every((field) => field.isConnected)) return 'errorFieldGone';
        if (fields.some((field, i) => field.type !== types[i] || field.disabled || field.readOnly)) {
            return 'errorFieldChanged';
        }
        if (!fields.every(ns.visible.isVisible)) return 'errorFieldHidden';
        if (byFocus && ns.walk.deepActiveElement(doc) !== fields[0]) return 'errorFieldUnfocused';
        return null;
    }

    // Fills what prepare() found under TOKEN; a document that holds no such fields is not the one prepared.
    function complete(token, password, noticeText, doc = document) {
        const pending = ns.pending;
        if (pending?.token !== token) {
            return { filled: 0, refused: 'errorFrameNavigated' };
        }
        const refused = changedSince(pending, doc);
        if (refused) {
            return { filled: 0, refused };
        }
        const placed = ns.fill.place(pending.fields, password);
        if (placed.filled > 0) {
            ns.pending = null;
            ns.notice.show(doc, noticeText, { anchor: pending.fields.at(-1) });
        }
        return placed;
    }

    // Whether the fields' patterns keep PASSWORD, nothing filled.
    function check(token, password) {
        if (ns.pending?.token !== token) {
            return { refused: 'errorFrameNavigated' };
        }
        return { kept: ns.fill.fits(ns.pending.fields, password) };
    }

    function notify(text, doc = document) {
        ns.notice.show(doc, text, { error: true, anchor: ns.pending?.fields[0] ?? null });
    }

    ns.operations = { prepare, check, complete, notify };
})((globalThis.sorvatContent ??= {}));
