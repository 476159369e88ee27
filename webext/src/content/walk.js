// Walking a frame's DOM through open shadow roots. Injected first; every content module adds its part to the one
// namespace of the extension's isolated world, `sorvatContent`.
(function (ns) {
    'use strict';

    // The element that holds the focus, looked for inside open shadow roots.
    function deepActiveElement(doc) {
        let active = doc.activeElement;
        while (active?.shadowRoot?.activeElement) {
            active = active.shadowRoot.activeElement;
        }
        return active ?? null;
    }

    // Every element of ROOT in document order, an open shadow root's elements in place of its host's.
    function* elementsOf(root) {
        for (const element of root.querySelectorAll('*')) {
            yield element;
            if (element.shadowRoot) {
                yield* elementsOf(element.shadowRoot);
            }
        }
    }

    ns.walk = { deepActiveElement, elementsOf };
})((globalThis.sorvatContent ??= {}));
