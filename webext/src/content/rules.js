// What the fields say about the password they take.
(function (ns) {
    'use strict';

    // minlength and maxlength as the browser parsed them: a missing or invalid attribute reads as -1.
    function lengthLimit(field, property) {
        const value = field[property];
        return Number.isInteger(value) && value >= 0 ? value : undefined;
    }

    // The target's passwordrules (else its confirmation's), and the tighter of the two fields' length limits.
    function readFieldRules(fields) {
        const rules = {};
        for (const field of fields) {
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

    // The frame's own host name: an about:blank or srcdoc frame has its creator's origin and an empty location.
    function frameHost(win) {
        if (win.origin && win.origin !== 'null') {
            return new URL(win.origin).hostname;
        }
        return win.location.hostname;
    }

    ns.rules = { readFieldRules, frameHost };
})((globalThis.sorvatContent ??= {}));
