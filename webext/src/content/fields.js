// Which fields to fill: the new password and its confirmation, never the current password.
(function (ns) {
    'use strict';

    function autocompleteTokens(field) {
        return (field.getAttribute('autocomplete') ?? '').toLowerCase().split(/\s+/);
    }

    function isPasswordField(element) {
        return element?.localName === 'input' && element.type === 'password';
    }

    function isWritable(field) {
        return !field.disabled && !field.readOnly;
    }

    function passwordFieldsOf(scope) {
        return [...scope.querySelectorAll('input')].filter(isPasswordField);
    }

    // Marked as the current password, or, in a form of three or more password fields that marks none, its first:
    // the layout of a change-password form.
    function isCurrentPassword(field) {
        const tokens = autocompleteTokens(field);
        if (tokens.includes('current-password')) {
            return true;
        }
        if (tokens.includes('new-password') || !field.form) {
            return false;
        }
        const inForm = [...field.form.elements].filter(isPasswordField);
        return inForm.length >= 3 && inForm[0] === field;
    }

    function isNewPasswordField(element) {
        return (
            element.localName === 'input' &&
            (element.type === 'password' || element.type === 'text') &&
            autocompleteTokens(element).includes('new-password')
        );
    }

    // The next password field after FIELD in its form, else in its own document or shadow root.
    function confirmationOf(field) {
        const scope = field.form
            ? [...field.form.elements].filter(isPasswordField)
            : passwordFieldsOf(field.getRootNode());
        const next = scope[scope.indexOf(field) + 1];
        return next && isWritable(next) && !isCurrentPassword(next) ? next : null;
    }

    // The focused password field, else the frame's first new-password field; null when there is none.
    function findTarget(doc) {
        const focused = ns.walk.deepActiveElement(doc);
        if (isPasswordField(focused) && isWritable(focused) && !isCurrentPassword(focused)) {
            return focused;
        }
        for (const element of ns.walk.elementsOf(doc)) {
            if (isNewPasswordField(element) && isWritable(element)) {
                return element;
            }
        }
        return null;
    }

    ns.fields = { findTarget, confirmationOf, isCurrentPassword };
})((globalThis.sorvatContent ??= {}));
