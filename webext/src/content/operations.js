// The steps the background asks a frame for. The fields found by prepare() wait in the isolated world while the
// host draws the password, and are filled by complete().
(function (ns) {
    'use strict';

    function prepare(doc = document, win = window) {
        const target = ns.fields.findTarget(doc);
        const host = ns.rules.frameHost(win);
        if (!target) {
            ns.pending = null;
            return { found: false, host };
        }
        const confirmation = ns.fields.confirmationOf(target);
        const fields = confirmation ? [target, confirmation] : [target];
        ns.pending = fields;
        return { found: true, host, ...ns.rules.readFieldRules(fields) };
    }

    function complete(password, noticeText, doc = document) {
        const fields = ns.pending ?? [];
        if (fields.length === 0 || !fields.every((field) => field.isConnected)) {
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
