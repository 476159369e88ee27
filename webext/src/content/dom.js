// Reading the page through the platform's own prototypes. A form's and a document's own properties can be shadowed
// by an element the page names (<input name="elements">, <img name="activeElement">); the prototypes' getters and
// methods cannot. Injected first; every content module adds its part to the one namespace of the extension's
// isolated world, `sorvatContent`.
(function (ns) {
    'use strict';

    const ROOT_TYPES = { 1: 'Element', 9: 'Document', 11: 'DocumentFragment' };

    function getter(type, name) {
        return Object.getOwnPropertyDescriptor(globalThis[type].prototype, name).get;
    }

    // 'Document', 'DocumentFragment' (a shadow root) or 'Element'.
    function rootType(node) {
        return ROOT_TYPES[getter('Node', 'nodeType').call(node)];
    }

    // A document's or a shadow root's focused element.
    function activeElement(root) {
        return getter(rootType(root) === 'Document' ? 'Document' : 'ShadowRoot', 'activeElement').call(root);
    }

    // Every element of a document, a shadow root or an element that matches SELECTOR, as an array.
    function queryAll(root, selector) {
        return Array.from(globalThis[rootType(root)].prototype.querySelectorAll.call(root, selector));
    }

    // The form's controls, whatever the controls are named.
    function formElements(form) {
        return Array.from(getter('HTMLFormElement', 'elements').call(form));
    }

    function formOf(field) {
        return getter('HTMLInputElement', 'form').call(field);
    }

    function shadowRootOf(element) {
        return getter('Element', 'shadowRoot').call(element);
    }

    function documentElement(doc) {
        return getter('Document', 'documentElement').call(doc);
    }

    function bodyOf(doc) {
        return getter('Document', 'body').call(doc);
    }

    function viewOf(doc) {
        return getter('Document', 'defaultView').call(doc);
    }

    // The elements at a point of a document's or a shadow root's viewport, topmost first, as hit testing finds them.
    function elementsFromPoint(root, x, y) {
        const type = rootType(root) === 'Document' ? 'Document' : 'ShadowRoot';
        return globalThis[type].prototype.elementsFromPoint.call(root, x, y);
    }

    function createElement(doc, name) {
        return globalThis.Document.prototype.createElement.call(doc, name);
    }

    ns.dom = {
        activeElement,
        queryAll,
        formElements,
        formOf,
        shadowRootOf,
        documentElement,
        bodyOf,
        viewOf,
        elementsFromPoint,
        createElement,
    };
})((globalThis.sorvatContent ??= {}));
