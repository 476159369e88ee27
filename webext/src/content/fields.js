// Which fields to fill: the password field the user picked and its confirmation, never the current password, never
// a field the user cannot see.
(function (ns) {
    'use strict';

    function autocompleteTokens(field) {
        return (field.getAttribute('autocomplete') ?? '').toLowerCase().split(/\s+/);
    }

    function isInput(element) {
        return element?.localName === 'input';
    }

    function isPasswordField(element) {
        return isInput(element) && element.type === 'password';
    }

    function isWritable(field) {
        return !field.disabled && !field.readOnly;
    }

    function isNewPasswordField(element) {
        return (
            isInput(element) &&
            (element.type === 'password' || element.type === 'text') &&
            autocompleteTokens(element).includes('new-password')
        );
    }

    // The controls of FIELD's form, else those of its document or shadow root that belong to no form.
    function formControlsOf(field) {
        const form = ns.dom.formOf(field);
        if (form) return ns.dom.formElements(form);
        return ns.dom.queryAll(field.getRootNode(), 'input').filter((input) => !ns.dom.formOf(input));
    }

    // Marked as the current password, or, in a form of three or more password fields that marks none, its first:
    // the layout of a change-password form.
    function isCurrentPassword(field) {
        const tokens = autocompleteTokens(field);
        if (tokens.includes('current-password')) {
            return true;
        }
        if (tokens.includes('new-password') || !ns.dom.formOf(field)) {
            return false;
        }
        const inForm = formControlsOf(field).filter(isPasswordField);
        return inForm.length >= 3 && inForm[0] === field;
    }

    function canTake(field) {
        return isWritable(field) && !isCurrentPassword(field) && ns.visible.isVisible(field);
    }

    // The first field after FIELD in its form, among those PICK allows, that the user can see.
    function nextVisible(field, pick) {
        const controls = formControlsOf(field);
        return controls.slice(controls.indexOf(field) + 1).find((c) => pick(c) && ns.visible.isVisible(c)) ?? null;
    }

    // The next visible password field after FIELD in its form; none when that one is read-only or the current
    // password.
    function confirmationOf(field) {
        const next = nextVisible(field, isPasswordField);
        return next && isWritable(next) && !isCurrentPassword(next) ? next : null;
    }

    function firstNewPassword(candidates) {
        return candidates.find((element) => isNewPasswordField(element) && canTake(element)) ?? null;
    }

    // The field the user picked: the focused password field; from the current password, the new one after it; from
    // the account's name or another field of the form, the form's first new-password field; with nothing in a form
    // focused (a button, the page itself), the frame's first. Only fields the user can see; null when none is.
    function findTarget(doc) {
        const focused = ns.walk.deepActiveElement(doc);
        if (isPasswordField(focused) && isCurrentPassword(focused)) {
            const next = nextVisible(focused, isPasswordField);
            return next && canTake(next) ? next : null;
        }
        if (isPasswordField(focused) || isNewPasswordField(focused)) {
            return canTake(focused) ? focused : null;
        }
        return firstNewPassword(isInput(focused) ? formControlsOf(focused) : [...ns.walk.elementsOf(doc)]);
    }

    ns.fields = { findTarget, confirmationOf, isCurrentPassword };
})((globalThis.sorvatContent ??= {}));
