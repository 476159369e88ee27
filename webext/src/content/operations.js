// The steps the background asks a frame for. The fields found by prepare() wait in the isolated world while the
// host draws the password, and are filled by complete().
(function (ns) {
    'use strict';

    function prepare(doc = document, win = window) {
        ns.pending = null;
        const site = ns.rules.frameSite(win);
        const target = site.siteless ? null : ns.fields.findTarget(doc);
        if (!target) {
            return { found: false, ...site };
        }
        const confirmation = ns.fields.confirmationOf(target);
        const fields = confirmation ? [target, confirmation] : [target];
        ns.pending = fields;
        return { found: true, ...site, ...ns.rules.readFieldRules(fields) };
    }

    function complete(password, noticeText, doc = document) {
        const fields = ns.pending ?? [];
        // Removed or hidden while the password was drawn (or while the user was asked about it).
        if (fields.length === 0 || !fields.every(ns.visible.isVisible)) {
            return { filled: 0, gone: true };
        }
        const placed = ns.fill.place(fields, password);
        if (placed.filled > 0) {
            ns.pending = null;
            ns.notice.show(doc, noticeText, { anchor: fields[fields.length - 1] });
        }
        return placed;
    }

    function notify(text, doc = document) {
        ns.notice.show(doc, text, { error: true, anchor: ns.pending?.[0] ?? null });
    }

    ns.operations = { prepare, complete, notify };
})((globalThis.sorvatContent ??= {}));
