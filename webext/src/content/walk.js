// Walking a frame's DOM through open shadow roots.
(function (ns) {
    'use strict';

    // The element that holds the focus, looked for inside open shadow roots.
    function deepActiveElement(doc) {
        let active = ns.dom.activeElement(doc);
        for (let root = active && ns.dom.shadowRootOf(active); root; root = ns.dom.shadowRootOf(active)) {
            const inner = ns.dom.activeElement(root);
            if (!inner) break;
            active = inner;
        }
        return active ?? null;
    }

    // Every element of ROOT in document order, an open shadow root's elements in place of its host's.
    function* elementsOf(root) {
        for (const element of ns.dom.queryAll(root, '*')) {
            yield element;
            const shadow = ns.dom.shadowRootOf(element);
            if (shadow) {
                yield* elementsOf(shadow);
            }
        }
    }

    // The element that lays out ELEMENT: its slot, its parent, or a shadow root's host.
    function layoutParent(element) {
        return element.assignedSlot ?? element.parentElement ?? element.getRootNode().host ?? null;
    }

    ns.walk = { deepActiveElement, elementsOf, layoutParent };
})((globalThis.sorvatContent ??= {}));
