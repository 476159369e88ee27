// Test copy only: answers the relay as the entry points call the background, with the sender's frame (as the
// context menu gives it) or without one (as the shortcut and the toolbar button), and tells what the extension
// shows outside the page.
async function surfaces(tabId) {
    const commands = await browser.commands.getAll();
    return {
        shortcut: commands.find((c) => c.name === 'fill-password')?.shortcut,
        kept: (await browser.storage.session.get('kept')).kept ?? [],
        badge: {
            text: await browser.action.getBadgeText({ tabId }),
            title: await browser.action.getTitle({ tabId }),
        },
        questions: (await browser.windows.getAll({ windowTypes: ['popup'] })).length,
    };
}

async function closeQuestions() {
    for (const window of await browser.windows.getAll({ windowTypes: ['popup'] })) {
        await browser.windows.remove(window.id);
    }
    return true;
}

// The clipboard-emptying alarm of a copy, moved to ring at once (a temporary add-on may set one that soon); resolves
// to the alarm as set and to what the clipboard holds once it has rung. The test copy alone may read the clipboard.
async function ringClipboardAlarm(text) {
    await navigator.clipboard.writeText(text);
    const rung = new Promise((resolve) => browser.alarms.onAlarm.addListener(resolve));
    await browser.alarms.create('sorvat-empty-clipboard', { when: Date.now() + 50 });
    await rung;
    // The extension's own listener runs beside this one: wait until the clipboard changes.
    let held = await navigator.clipboard.readText();
    while (held === text) {
        await new Promise((resolve) => setTimeout(resolve, 100));
        held = await navigator.clipboard.readText();
    }
    return held;
}

// A fill whose question about a weak password is answered yes once the page has done what it does while a person
// reads the question (its top frame's window.whileAsked()).
function fillAsked(tabId) {
    const confirmWeak = async () => {
        await browser.scripting.executeScript({ target: { tabId }, world: 'MAIN', func: () => window.whileAsked() });
        return true;
    };
    return globalThis.sorvat.fill(tabId, undefined, { confirmWeak });
}

browser.runtime.onMessage.addListener((message, sender) => {
    if (message?.sorvatTest === 'fill') {
        return globalThis.sorvat.fill(sender.tab.id, message.withFrame ? sender.frameId : undefined);
    }
    if (message?.sorvatTest === 'fillAsked') {
        return fillAsked(sender.tab.id);
    }
    if (message?.sorvatTest === 'fillAndReport') {
        return globalThis.sorvat.fillAndReport(sender.tab.id);
    }
    if (message?.sorvatTest === 'surfaces') {
        return surfaces(sender.tab.id);
    }
    if (message?.sorvatTest === 'ringClipboardAlarm') {
        return ringClipboardAlarm(message.text);
    }
    if (message?.sorvatTest === 'closeQuestions') {
        return closeQuestions();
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
