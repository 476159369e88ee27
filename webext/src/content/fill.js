// Putting a password into the fields so that the page's own code sees it as typed.
(function (ns) {
    'use strict';

    // The prototype's setter: React and Vue put their own setter on the element to track the value, which would
    // swallow the change.
    function setValue(field, value) {
        const view = ns.dom.viewOf(field.ownerDocument);
        const setter = Object.getOwnPropertyDescriptor(view.HTMLInputElement.prototype, 'value').set;
        setter.call(field, value);
    }

    // As a typed value fires them: `input` crosses shadow boundaries, `change` does not.
    function announce(field) {
        const view = ns.dom.viewOf(field.ownerDocument);
        field.dispatchEvent(new view.Event('input', { bubbles: true, composed: true }));
        field.dispatchEvent(new view.Event('change', { bubbles: true }));
    }

    // Whether every field's pattern keeps PASSWORD: each takes it and gives it back within this one task, with no
    // event, so the page sees nothing. validity is read rather than checkValidity(), which fires `invalid` at the
    // page.
    function fits(fields, password) {
        const before = fields.map((field) => field.value);
        fields.forEach((field) => setValue(field, password));
        const refused = fields.some((field) => field.validity.patternMismatch);
        fields.forEach((field, i) => setValue(field, before[i]));
        return !refused;
    }

    // Fills every field, or none: the pattern is tried on all of them before any event is sent. Then each field is
    // set and announced in turn, since a controlled form re-renders at the first field's event and puts back the
    // values it holds in the others.
    function place(fields, password) {
        if (!fits(fields, password)) {
            return { filled: 0, patternMismatch: true };
        }
        for (const field of fields) {
            setValue(field, password);
            announce(field);
        }
        return { filled: fields.length };
    }

    ns.fill = { fits, place };
})((globalThis.sorvatContent ??= {}));
