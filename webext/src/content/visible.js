// Whether a person can see a field: rendered, not hidden, of some size, not clipped away and not placed where no
// scrolling reaches. A page can hide a field by any of these; a fill goes only into one the user sees.
(function (ns) {
    'use strict';

    // Below this many pixels wide or high a field shows nothing a person could read or click.
    const MIN_SIZE = 2;

    function hasSize(rect) {
        return rect.right - rect.left >= MIN_SIZE && rect.bottom - rect.top >= MIN_SIZE;
    }

    function intersect(a, b) {
        return {
            left: Math.max(a.left, b.left),
            top: Math.max(a.top, b.top),
            right: Math.min(a.right, b.right),
            bottom: Math.min(a.bottom, b.bottom),
        };
    }

    // The area `clip: rect(...)` leaves of a box, in its own coordinates; null when it clips nothing.
    function clipRect(style, rect) {
        const match = /^rect\(([^)]*)\)$/.exec(style.clip ?? 'auto');
        if (!match) return null;
        const [top, right, bottom, left] = match[1].split(/[\s,]+/).map((part) => parseFloat(part));
        if ([top, right, bottom, left].some(Number.isNaN)) return null;
        return { left: rect.left + left, top: rect.top + top, right: rect.left + right, bottom: rect.top + bottom };
    }

    function clipsOverflow(style) {
        return ['hidden', 'clip'].includes(style.overflowX) || ['hidden', 'clip'].includes(style.overflowY);
    }

    // What of the field its ancestors leave showing: clipped by an ancestor that hides its overflow (one that
    // scrolls still lets the user reach it), or by `clip`. The root and the body clip the viewport, handled apart.
    function shownPart(field, view, doc) {
        let shown = field.getBoundingClientRect();
        const top = [ns.dom.documentElement(doc), ns.dom.bodyOf(doc)];
        for (let node = field; node && !top.includes(node); node = ns.walk.layoutParent(node)) {
            const style = view.getComputedStyle(node);
            const rect = node.getBoundingClientRect();
            const clip = clipRect(style, rect);
            if (clip) shown = intersect(shown, clip);
            if (node !== field && clipsOverflow(style)) {
                const inner = {
                    left: rect.left + node.clientLeft,
                    top: rect.top + node.clientTop,
                    right: rect.left + node.clientLeft + node.clientWidth,
                    bottom: rect.top + node.clientTop + node.clientHeight,
                };
                shown = intersect(shown, inner);
            }
            if (!hasSize(shown)) break;
        }
        return shown;
    }

    function isVisible(field) {
        if (!field.isConnected) return false;
        const options = { opacityProperty: true, visibilityProperty: true, contentVisibilityAuto: true };
        if (typeof field.checkVisibility === 'function' && !field.checkVisibility(options)) return false;
        const doc = field.ownerDocument;
        const view = ns.dom.viewOf(doc);
        const style = view.getComputedStyle(field);
        if (style.display === 'none' || style.visibility !== 'visible' || Number(style.opacity) === 0) return false;
        const shown = shownPart(field, view, doc);
        if (!hasSize(shown)) return false;
        // Left of or above the page's start no scrolling reaches, nor past its end.
        const page = ns.dom.documentElement(doc);
        const left = shown.left + view.scrollX;
        const top = shown.top + view.scrollY;
        return (
            shown.right + view.scrollX > 0 &&
            shown.bottom + view.scrollY > 0 &&
            left < Math.max(page.scrollWidth, view.innerWidth) &&
            top < Math.max(page.scrollHeight, view.innerHeight)
        );
    }

    ns.visible = { isVisible };
})((globalThis.sorvatContent ??= {}));
