// What the page's own code would see: every input and change event on a field, with the value at that moment.
window.seen = [];
const counted = new WeakSet();
// ROOT: the document, or a shadow root, whose events (change does not leave one) the document would not see.
window.recordEvents = (root) => {
    for (const type of ['input', 'change']) {
        root.addEventListener(
            type,
            (event) => {
                if (counted.has(event)) return;
                counted.add(event);
                const field = event.composedPath()[0];
                window.seen.push({ type, id: field.id, value: field.value, bubbles: event.bubbles });
            },
            true,
        );
    }
};
window.recordEvents(document);
