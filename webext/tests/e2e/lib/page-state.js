// What a test page shows after a fill: field values, the events its code saw, and Sorvat's notice.
export async function fieldValues(frame, ids, rootSelector) {
    return frame.evaluate(
        (wanted, hostSelector) => {
            const root = hostSelector ? document.querySelector(hostSelector).shadowRoot : document;
            return Object.fromEntries(wanted.map((id) => [id, root.getElementById(id).value]));
        },
        ids,
        rootSelector ?? null,
    );
}

export async function eventsSeen(frame) {
    return frame.evaluate(() => window.seen);
}

export async function notice(frame) {
    return frame.evaluate(() => {
        const host = document.querySelector('[data-sorvat-notice]');
        if (!host) return null;
        return { kind: host.dataset.sorvatNotice, text: host.shadowRoot.querySelector('div').textContent };
    });
}
