// Putting a password into the fields so that the page's own code sees it as typed.
(function (ns) {
    'use strict';

    // The prototype's setter: React and Vue put their own setter on the element to track the value, which would
    // swallow the change.
    function setValue(field, value) {
        const view = field.ownerDocument.defaultView;
        const setter = Object.getOwnPropertyDescriptor(view.HTMLInputElement.prototype, 'value').set;
        setter.call(field, value);
    }

    // As a typed value fires them: `input` crosses shadow boundaries, `change` does not.
    function announce(field) {
        const view = field.ownerDocument.defaultView;
        field.dispatchEvent(new view.Event('input', { bubbles: true, composed: true }));
        field.dispatchEvent(new view.Event('change', { bubbles: true }));
    }

    // Fills every field, or none: a value that a field's pattern refuses is taken back before any event is sent.
    // validity is read rather than checkValidity(), which would fire `invalid` at the page.
    function place(fields, password) {
        const before = fields.map((field) => field.value);
        for (const field of fields) {
            setValue(field, password);
        }
        if (fields.some((field) => field.validity.patternMismatch)) {
            fields.forEach((field, i) => setValue(field, before[i]));
            return { filled: 0, patternMismatch: true };
        }
        fields.forEach(announce);
        return { filled: fields.length };
    }

    ns.fill = { place };
})((globalThis.sorvatContent ??= {}));
