// Whether a person can see a field: rendered, not hidden, not too faint, of some size, not clipped away, not covered
// and not placed where no scrolling reaches. A page can hide a field by any of these; a fill goes only into one the
// user sees.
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

    // Below this share of its light, multiplied down from every ancestor, a field is too faint to see.
    const MIN_OPACITY = 0.1;

    // The alpha of a computed colour ("rgb(1, 2, 3)", "rgba(1, 2, 3, 0.5)", "rgb(1 2 3 / 0.5)"); 1 when unread.
    function alphaOf(colour) {
        const parts = /\(([^)]*)\)/.exec(colour ?? '')?.[1].split(/[\s,/]+/).filter(Boolean) ?? [];
        if (parts.length < 4) return 1;
        const alpha = parseFloat(parts[3]);
        return parts[3].endsWith('%') ? alpha / 100 : alpha;
    }

    // How much of the field shows through: its opacity and every ancestor's, opacity() filters included. A mask
    // anywhere above it counts as hiding it: what a mask lets through cannot be read from the style.
    function opacityOf(field, view) {
        let opacity = 1;
        for (let node = field; node && opacity > 0; node = ns.walk.layoutParent(node)) {
            const style = view.getComputedStyle(node);
            opacity *= Number(style.opacity ?? 1);
            for (const [, value, percent] of String(style.filter ?? '').matchAll(/opacity\(([\d.]+)(%?)\)/g)) {
                opacity *= percent ? Number(value) / 100 : Number(value);
            }
            if (![undefined, '', 'none'].includes(style.maskImage ?? style.webkitMaskImage)) opacity = 0;
        }
        return opacity;
    }

    // Text and background both transparent: a box of nothing.
    function isTransparent(style) {
        const text = style.webkitTextFillColor || style.color;
        const plain = [undefined, 'none'].includes(style.backgroundImage);
        return plain && alphaOf(text) === 0 && alphaOf(style.backgroundColor) === 0;
    }

    // The topmost element at (X, Y) of ROOT, Sorvat's own notice passed by: it lies beside the field it speaks of.
    function topmost(root, x, y) {
        const notice = ns.notice?.shown();
        return ns.dom.elementsFromPoint(root, x, y).find((element) => element !== notice) ?? null;
    }

    // Whether a click at (X, Y) reaches FIELD itself: the topmost element there, looked for through open shadow roots.
    function hitsField(field, doc, x, y) {
        let hit = topmost(doc, x, y);
        for (let root = hit && ns.dom.shadowRootOf(hit); root; root = ns.dom.shadowRootOf(hit)) {
            const inner = topmost(root, x, y);
            if (!inner || inner === hit) break;
            hit = inner;
        }
        return hit === field;
    }

    // The centre of what shows of the field and a point halfway to its left edge must each reach the field: nothing
    // covers it there, no clip-path takes it away. Points outside the frame's viewport cannot be tested; a field the
    // user has not scrolled to yet is judged by its style alone.
    function isUncovered(field, shown, view, doc) {
        const y = (shown.top + shown.bottom) / 2;
        const centre = (shown.left + shown.right) / 2;
        const points = [centre, (shown.left + centre) / 2].map((x) => [x, y]);
        return points
            .filter(([x]) => x >= 0 && x < view.innerWidth && y >= 0 && y < view.innerHeight)
            .every(([x]) => hitsField(field, doc, x, y));
    }

    function isVisible(field) {
        if (!field.isConnected) return false;
        const options = { opacityProperty: true, visibilityProperty: true, contentVisibilityAuto: true };
        if (typeof field.checkVisibility === 'function' && !field.checkVisibility(options)) return false;
        const doc = field.ownerDocument;
        const view = ns.dom.viewOf(doc);
        const style = view.getComputedStyle(field);
        if (style.display === 'none' || style.visibility !== 'visible' || Number(style.opacity) === 0) return false;
        if (isTransparent(style) || opacityOf(field, view) < MIN_OPACITY) return false;
        const shown = shownPart(field, view, doc);
        if (!hasSize(shown) || !isUncovered(field, shown, view, doc)) return false;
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
