// A short notice in the page: what was filled and by whose rules, or why nothing was.
(function (ns) {
    'use strict';

    const SHOWN_FOR_MS = 8000;
    const STYLE = `
        :host { all: initial; }
        div {
            position: fixed; z-index: 2147483647; max-width: 320px; box-sizing: border-box;
            padding: 8px 12px; border-radius: 6px; border: 1px solid #1f6f43;
            background: #f3fbf6; color: #123; box-shadow: 0 2px 8px rgba(0, 0, 0, 0.25);
            font: 13px/1.4 system-ui, sans-serif; cursor: default;
        }
        div.error { border-color: #a33; background: #fff5f5; }
    `;

    const WIDTH = 320;

    // Beside the field, where it hides neither the field nor the form's button below it; below the field where the
    // frame is too narrow; in the frame's top right corner when the field cannot be seen.
    function placeNear(box, anchor, win) {
        const rect = anchor?.isConnected ? anchor.getBoundingClientRect() : null;
        const visible = rect && rect.bottom > 0 && rect.top < win.innerHeight && rect.right > 0;
        if (visible && rect.right + 8 + WIDTH <= win.innerWidth) {
            box.style.top = `${Math.max(0, Math.round(rect.top - 4))}px`;
            box.style.left = `${Math.round(rect.right + 8)}px`;
        } else if (visible && rect.bottom + 48 <= win.innerHeight) {
            box.style.top = `${Math.round(rect.bottom + 4)}px`;
            box.style.left = `${Math.round(Math.max(0, Math.min(rect.left, win.innerWidth - WIDTH)))}px`;
        } else {
            box.style.top = '12px';
            box.style.right = '12px';
        }
    }

    // The notice on show, the very element this frame's Sorvat made (the page may copy its marks), or null. Kept in
    // the namespace, which outlives the modules' injection again at the next fill.
    function shown() {
        return ns.shownNotice?.isConnected ? ns.shownNotice : null;
    }

    // One notice at a time, in a shadow root of its own so that the page's style cannot reach it.
    function show(doc, text, { error = false, anchor = null } = {}) {
        ns.dom.queryAll(doc, '[data-sorvat-notice]').forEach((old) => old.remove());
        const host = ns.dom.createElement(doc, 'div');
        host.dataset.sorvatNotice = error ? 'error' : 'filled';
        const root = host.attachShadow({ mode: 'open' });
        const style = ns.dom.createElement(doc, 'style');
        style.textContent = STYLE;
        const box = ns.dom.createElement(doc, 'div');
        box.setAttribute('role', error ? 'alert' : 'status');
        box.className = error ? 'error' : 'filled';
        box.textContent = text;
        root.append(style, box);
        const view = ns.dom.viewOf(doc);
        placeNear(box, anchor, view);
        ns.dom.documentElement(doc).append(host);
        host.addEventListener('click', () => host.remove());
        view.setTimeout(() => host.remove(), SHOWN_FOR_MS);
        ns.shownNotice = host;
        return host;
    }

    ns.notice = { show, shown };
})((globalThis.sorvatContent ??= {}));
