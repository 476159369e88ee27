// The question window as a person meets it: which clicks and keys answer, and when.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { afterEach, beforeEach, mock, test } from 'node:test';

const HTML = readFileSync(new URL('../../src/question/question.html', import.meta.url), 'utf8');
const buttonTag = (id) => new RegExp(`<button id="${id}"[^>]*>`).exec(HTML)[0];

// The background, as the window's modules reach it (once: they keep the namespace they first found), answering the
// window open now.
let current;
globalThis.chrome = {
    i18n: { getMessage: (name) => name },
    runtime: {
        sendMessage: async (message) => {
            if (message.sorvat === 'questionAnswer') current.answers.push(message.fill);
            return message.sorvat === 'questionText' ? { title: 't', strength: 's', source: 'o', limits: [] } : true;
        },
    },
};

// The page's elements as far as question.js reaches them; a button takes no click while disabled, as a browser's.
function fakePage() {
    const page = { answers: [], frames: [], keydown: [], closed: false };
    const button = (disabled) => ({
        disabled,
        listeners: [],
        addEventListener(type, listener) {
            if (type === 'click') this.listeners.push(listener);
        },
        click() {
            if (!this.disabled) this.listeners.forEach((listener) => listener());
        },
    });
    // The buttons as question.html makes them.
    const disabled = (id) => /\sdisabled[\s>]/.test(buttonTag(id));
    page.elements = { fill: button(disabled('fill')), cancel: button(disabled('cancel')) };
    for (const name of ['title', 'strength', 'source', 'limits']) page.elements[name] = { replaceChildren() {} };
    globalThis.document = {
        getElementById: (name) => page.elements[name],
        addEventListener: (type, listener) => type === 'keydown' && page.keydown.push(listener),
        querySelectorAll: () => [],
        createElement: () => ({}),
        documentElement: {},
    };
    globalThis.location = { hash: '#q1' };
    globalThis.window = { close: () => (page.closed = true) };
    globalThis.requestAnimationFrame = (callback) => page.frames.push(callback);
    current = page;
    // The browser paints the window's first frame.
    page.shows = () => page.frames.splice(0).forEach((callback) => callback());
    page.settled = () => new Promise((resolve) => setImmediate(resolve));
    return page;
}

let loads = 0;
async function openQuestion() {
    const page = fakePage();
    await import(`../../src/question/question.js?window=${++loads}`);
    return page;
}

beforeEach(() => mock.timers.enable({ apis: ['setTimeout', 'setInterval'] }));
afterEach(() => mock.timers.reset());

test('"Fill anyway" takes no click until 500 ms after the window shows, then one', async () => {
    const page = await openQuestion();
    page.elements.fill.click();
    page.shows();
    mock.timers.tick(499);
    page.elements.fill.click();
    await page.settled();
    assert.deepEqual(page.answers, []);
    mock.timers.tick(1);
    page.elements.fill.click();
    await page.settled();
    assert.deepEqual(page.answers, [true]);
    assert.equal(page.closed, true);
});

for (const [what, act] of [
    ['Escape', (page) => page.keydown.forEach((listener) => listener({ key: 'Escape' }))],
    ['"Don\'t fill", the default that Enter presses', (page) => page.elements.cancel.click()],
]) {
    test(`${what} says no from the start`, async () => {
        const page = await openQuestion();
        page.shows();
        act(page);
        await page.settled();
        assert.deepEqual(page.answers, [false]);
        assert.match(buttonTag('cancel'), /\sautofocus[\s>]/);
    });
}
