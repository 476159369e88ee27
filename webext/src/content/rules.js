// What the fields say about the password they take.
(function (ns) {
    'use strict';

    // minlength and maxlength as the browser parsed them: a missing or invalid attribute reads as -1.
    function lengthLimit(field, property) {
        const value = field[property];
        return Number.isInteger(value) && value >= 0 ? value : undefined;
    }

    // The target's passwordrules (else its confirmation's), the tighter of the two fields' length limits, and
    // whether a pattern will filter the passwords drawn.
    function readFieldRules(fields) {
        const rules = {};
        for (const field of fields) {
            if ((field.getAttribute('pattern') ?? '') !== '') {
                rules.pattern = true;
            }
            const passwordrules = field.getAttribute('passwordrules');
            if (passwordrules !== null && rules.passwordrules === undefined) {
                rules.passwordrules = passwordrules;
            }
            const minlength = lengthLimit(field, 'minLength');
            if (minlength !== undefined) {
                rules.minlength = Math.max(rules.minlength ?? 0, minlength);
            }
            const maxlength = lengthLimit(field, 'maxLength');
            if (maxlength !== undefined) {
                rules.maxlength = Math.min(rules.maxlength ?? Infinity, maxlength);
            }
        }
        return rules;
    }

    // The frame's own site: its host name and origin. A frame with an opaque origin (sandboxed, data:) or one it
    // takes from its creator (about:blank, srcdoc) has none: {siteless: true}.
    function frameSite(win) {
        const origin = win.origin;
        if (!origin || origin === 'null' || win.location.protocol === 'about:') {
            return { siteless: true, host: '', origin: origin ?? null };
        }
        return { host: new URL(origin).hostname, origin };
    }

    ns.rules = { readFieldRules, frameSite };
})((globalThis.sorvatContent ??= {}));
