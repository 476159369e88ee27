// Test copy only: answers the relay as the entry points call the background, with the sender's frame (as the
// context menu gives it) or without one (as the shortcut and the toolbar button).
browser.runtime.onMessage.addListener((message, sender) => {
    if (message?.sorvatTest === 'fill') {
        return globalThis.sorvat.fill(sender.tab.id, message.withFrame ? sender.frameId : undefined);
    }
    if (message?.sorvatTest === 'defaultRules') {
        const done =
            message.rules === null
                ? browser.storage.local.remove('defaultRules')
                : browser.storage.local.set({ defaultRules: message.rules });
        return done.then(() => true);
    }
    return undefined;
});
