// The content modules as the browser injects them (plain scripts sharing one namespace), run here against small
// hand-made elements: what they read from a field, and how they fill it.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { describe, test } from 'node:test';
import vm from 'node:vm';

// The platform's interfaces as far as the modules read them: each getter reads the object's `_name`, as a browser's
// reads its internal slot whatever the object's own properties say.
function platform() {
    const types = {
        Node: ['nodeType'],
        Element: ['shadowRoot', 'localName'],
        Document: ['activeElement', 'documentElement', 'body', 'defaultView'],
        DocumentFragment: [],
        ShadowRoot: ['activeElement'],
        HTMLFormElement: ['elements'],
        HTMLInputElement: ['form'],
    };
    const globals = {};
    for (const [name, getters] of Object.entries(types)) {
        const prototype = {};
        for (const getter of getters) {
            Object.defineProperty(prototype, getter, {
                get() {
                    return this[`_${getter}`];
                },
            });
        }
        prototype.querySelectorAll = function (selector) {
            return this._all.filter((element) => selector === '*' || element.localName === selector);
        };
        // Hit testing: the last laid out of the boxes that hold the point is on top.
        prototype.elementsFromPoint = function (x, y) {
            const holds = (box) => x >= box.left && x < box.right && y >= box.top && y < box.bottom;
            return this._laidOut.filter((element) => holds(element.getBoundingClientRect())).reverse();
        };
        globals[name] = { prototype };
    }
    return globals;
}

function loadContent() {
    const context = vm.createContext({ URL, ...platform() });
    for (const file of ['dom', 'walk', 'visible', 'fields', 'rules', 'fill', 'operations']) {
        const url = new URL(`../../src/content/${file}.js`, import.meta.url);
        vm.runInContext(readFileSync(url, 'utf8'), context, { filename: url.pathname });
    }
    return context.sorvatContent;
}
const content = loadContent();

// A window whose input prototype records what its value setter was given, as a browser's does.
function fakeWindow() {
    class FakeEvent {
        constructor(type, init = {}) {
            Object.assign(this, { type, bubbles: false, composed: false }, init);
        }
    }
    const prototype = {};
    Object.defineProperty(prototype, 'value', {
        get() {
            return this._value;
        },
        set(value) {
            this._value = value;
            this.setterCalls = (this.setterCalls ?? 0) + 1;
        },
    });
    // Every element is laid out as the field's own `style` and `rect` say.
    const win = {
        HTMLInputElement: { prototype },
        Event: FakeEvent,
        scrollX: 0,
        scrollY: 0,
        innerWidth: 1000,
        innerHeight: 800,
        getComputedStyle: (element) => ({
            display: 'inline-block',
            visibility: 'visible',
            opacity: '1',
            overflowX: 'visible',
            overflowY: 'visible',
            clip: 'auto',
            ...element.style,
        }),
    };
    const page = { scrollWidth: 1000, scrollHeight: 800 };
    win.document = { _nodeType: 9, _defaultView: win, _documentElement: page, _body: {}, _laidOut: [] };
    return win;
}

// An input field; PATTERN, when given, decides patternMismatch from the value as the browser would.
// STYLE and RECT lay it out (by default a visible 200 by 24 box).
function field(
    win,
    { attributes = {}, minLength = -1, maxLength = -1, pattern, value = '', style = {}, rect = [10, 10, 200, 24] } = {},
) {
    const element = Object.create(win.HTMLInputElement.prototype);
    const [left, top, width, height] = rect;
    Object.assign(element, {
        _value: value,
        events: [],
        minLength,
        maxLength,
        style,
        isConnected: true,
        parentElement: null,
        getRootNode: () => win.document,
        getBoundingClientRect: () => ({ left, top, right: left + width, bottom: top + height }),
        ownerDocument: win.document,
        getAttribute: (name) => attributes[name] ?? null,
        dispatchEvent(event) {
            const { type, bubbles, composed } = event;
            this.events.push({ type, bubbles, composed, value: this._value });
            this.onEvent?.(event);
            return true;
        },
    });
    win.document._laidOut.push(element);
    Object.defineProperty(element, 'validity', {
        get: () => ({ patternMismatch: pattern !== undefined && !new RegExp(`^(?:${pattern})$`).test(element._value) }),
    });
    return element;
}

describe('readFieldRules', () => {
    const win = fakeWindow();
    for (const [what, fields, expected] of [
        ['a field that says nothing', [{}], {}],
        ['no limits as -1', [{ minLength: -1, maxLength: -1 }], {}],
        ['zero is a limit', [{ minLength: 0, maxLength: 0 }], { minlength: 0, maxlength: 0 }],
        [
            "the target's attribute, the tighter of two fields' limits",
            [
                { attributes: { passwordrules: 'minlength: 8;' }, minLength: 10, maxLength: 40 },
                { attributes: { passwordrules: 'maxlength: 9;' }, minLength: 12, maxLength: 30 },
            ],
            { passwordrules: 'minlength: 8;', minlength: 12, maxlength: 30 },
        ],
        [
            "the confirmation's attribute when the target has none",
            [{}, { attributes: { passwordrules: 'required: digit;' } }],
            { passwordrules: 'required: digit;' },
        ],
        ['an empty attribute still speaks', [{ attributes: { passwordrules: '' } }], { passwordrules: '' }],
        ["the confirmation's pattern filters too", [{}, { attributes: { pattern: '[a-c].*' } }], { pattern: true }],
        ['an empty pattern does not', [{ attributes: { pattern: '' } }], {}],
    ]) {
        test(what, () => {
            const read = content.rules.readFieldRules(fields.map((f) => field(win, f)));
            assert.deepEqual({ ...read }, expected);
        });
    }
});

describe('frameSite', () => {
    const at = (origin, href) => ({ origin, location: { protocol: new URL(href).protocol } });
    const none = (origin) => ({ siteless: true, host: '', origin });
    for (const [what, win, expected] of [
        [
            'an ordinary frame',
            at('http://www.apple.com:8123', 'http://www.apple.com:8123/a'),
            { host: 'www.apple.com', origin: 'http://www.apple.com:8123' },
        ],
        ['an about:blank frame of its creator', at('https://163.com', 'about:blank'), none('https://163.com')],
        ['a srcdoc frame', at('https://163.com', 'about:srcdoc'), none('https://163.com')],
        ['a sandboxed frame', at('null', 'https://163.com/x'), none('null')],
    ]) {
        test(what, () => assert.deepEqual({ ...content.rules.frameSite(win) }, expected));
    }
});

describe('place', () => {
    test("fills every field through the prototype's setter, then sends input and change", () => {
        const win = fakeWindow();
        const fields = [field(win), field(win)];
        // A page framework's own setter on the element, as React installs one: it must be passed by.
        let tracked = 0;
        Object.defineProperty(fields[0], 'value', {
            get: () => fields[0]._value,
            set: () => {
                tracked++;
            },
        });
        assert.deepEqual({ ...content.fill.place(fields, 'S3cret!') }, { filled: 2 });
        assert.equal(tracked, 0);
        for (const f of fields) {
            assert.equal(f._value, 'S3cret!');
            assert.deepEqual(f.events, [
                { type: 'input', bubbles: true, composed: true, value: 'S3cret!' },
                { type: 'change', bubbles: true, composed: false, value: 'S3cret!' },
            ]);
        }
    });

    test("a form that puts back its own values at the first field's event still ends with both filled", () => {
        const win = fakeWindow();
        const fields = [field(win), field(win)];
        // As a controlled form re-renders: every field shows the state, which only its own event changes.
        const state = ['', ''];
        fields.forEach((f, i) => {
            f.onEvent = () => {
                state[i] = f._value;
                fields.forEach((other, j) => (other._value = state[j]));
            };
        });
        content.fill.place(fields, 'S3cret!');
        assert.deepEqual(state, ['S3cret!', 'S3cret!']);
    });

    test('a value the pattern refuses is taken back from every field, and no event is sent', () => {
        const win = fakeWindow();
        const fields = [field(win, { value: 'typed' }), field(win, { pattern: '[a-z]+', value: 'old' })];
        assert.deepEqual({ ...content.fill.place(fields, 'Abc123') }, { filled: 0, patternMismatch: true });
        assert.deepEqual(
            fields.map((f) => f._value),
            ['typed', 'old'],
        );
        assert.deepEqual(
            fields.flatMap((f) => f.events),
            [],
        );
    });
});

// Fields of one form, in order; each is {type, autocomplete, readOnly, style, rect}. The form's own `elements`
// and the fields' `form` are a page's named controls, which the modules must pass by.
function form(specs) {
    const win = fakeWindow();
    const owner = { _elements: [], elements: { name: 'elements' } };
    for (const [row, spec] of specs.entries()) {
        const attributes = spec.autocomplete ? { autocomplete: spec.autocomplete } : {};
        const element = field(win, { attributes, style: spec.style, rect: spec.rect ?? [10, 10 + row * 30, 200, 24] });
        Object.assign(element, {
            localName: 'input',
            type: spec.type ?? 'password',
            _form: owner,
            form: { name: 'form' },
            disabled: false,
        });
        element.readOnly = spec.readOnly ?? false;
        owner._elements.push(element);
    }
    return owner._elements;
}

// The e-mail and one new-password field.
function signUpForm() {
    return form([{ type: 'email' }, { autocomplete: 'new-password' }]);
}

describe('what a person can see', () => {
    // The field lies at [10, 10, 200, 24]. ANCESTORS: its parents' styles, innermost first; COVER: a box laid over
    // it, [left, top, width, height].
    const clear = 'rgba(0, 0, 0, 0)';
    for (const [what, { style = {}, ancestors = [], cover, ownNotice = false }, visible] of [
        ['a plain field', {}, true],
        ['faint: opacity 0.05', { style: { opacity: '0.05' } }, false],
        ['at the line: opacity 0.1', { style: { opacity: '0.1' } }, true],
        ['faded by two ancestors, each above the line', { ancestors: [{ opacity: '0.3' }, { opacity: '0.3' }] }, false],
        ['an opacity(0) filter', { style: { filter: 'opacity(0)' } }, false],
        ['an opacity filter of 5%', { style: { filter: 'blur(1px) opacity(5%)' } }, false],
        ['under a mask', { ancestors: [{ maskImage: 'linear-gradient(transparent, transparent)' }] }, false],
        ['transparent text on a transparent background', { style: { color: clear, backgroundColor: clear } }, false],
        ['transparent text on a background', { style: { color: clear, backgroundColor: 'rgb(255, 255, 255)' } }, true],
        ['covered by another element', { cover: [0, 0, 400, 100] }, false],
        ['covered at its centre only', { cover: [100, 15, 30, 10] }, false],
        ['covered halfway to its left edge only', { cover: [55, 15, 20, 10] }, false],
        ['a box beside it', { cover: [300, 10, 50, 24] }, true],
        ["Sorvat's own notice over it", { cover: [0, 0, 400, 100], ownNotice: true }, true],
    ]) {
        test(what, () => {
            const win = fakeWindow();
            const element = field(win, { style });
            let child = element;
            for (const parentStyle of ancestors) {
                child.parentElement = {
                    style: parentStyle,
                    parentElement: null,
                    getRootNode: () => win.document,
                    getBoundingClientRect: () => ({ left: 0, top: 0, right: 400, bottom: 100 }),
                };
                child = child.parentElement;
            }
            if (cover) {
                const [left, top, width, height] = cover;
                const box = { left, top, right: left + width, bottom: top + height };
                const element = { getBoundingClientRect: () => box };
                win.document._laidOut.push(element);
                content.notice = { shown: () => (ownNotice ? element : null) };
            }
            assert.equal(content.visible.isVisible(element), visible);
        });
    }
});

describe('which password fields', () => {

    for (const [what, specs, current] of [
        ['marked current-password', [{ autocomplete: 'current-password' }, {}], [true, false]],
        ['marked among other tokens', [{ autocomplete: 'section-a current-password' }], [true]],
        ['the first of three unmarked', [{}, {}, {}], [true, false, false]],
        ['none of two unmarked (a sign-up form)', [{}, {}], [false, false]],
        ['not the first of three marked new', [{ autocomplete: 'new-password' }, {}, {}], [false, false, false]],
        ['text fields do not count', [{ type: 'text' }, {}, {}], [false, false, false]],
    ]) {
        test(`current password: ${what}`, () => {
            assert.deepEqual(form(specs).map(content.fields.isCurrentPassword), current);
        });
    }

    // FOCUS: the index of the focused field, 'body', or 'button' (an element that is no field).
    for (const [what, specs, focus, expected] of [
        ['the focused password field', [{ type: 'email' }, {}, {}], 1, 1],
        ['from the current password, the new one after it', [{ autocomplete: 'current-password' }, {}, {}], 0, 1],
        [
            "from the account's name, the form's first new-password field the user sees",
            [{ type: 'email' }, { autocomplete: 'new-password', style: { display: 'none' } }, { autocomplete: 'new-password' }],
            0,
            2,
        ],
        [
            "from the account's name, none when the only new-password field is off-screen",
            [{ type: 'email' }, { autocomplete: 'new-password', rect: [10, -900, 200, 24] }],
            0,
            null,
        ],
        ["from the account's name, never a password field not marked new", [{ type: 'email' }, {}], 0, null],
        ['a focused field the user cannot see is not taken', [{ style: { opacity: '0' } }, {}], 0, null],
        ['nothing focused: the first new-password field', [{}, { autocomplete: 'new-password' }], 'body', 1],
        ['a button focused: the first new-password field', [{}, { autocomplete: 'new-password' }], 'button', 1],
    ]) {
        test(`target: ${what}`, () => {
            const fields = form(specs);
            const doc = fields[0].ownerDocument;
            const button = { localName: 'button' };
            doc._all = [...fields, button];
            doc._activeElement = focus === 'body' ? doc._body : focus === 'button' ? button : fields[focus];
            assert.equal(content.fields.findTarget(doc), expected === null ? null : fields[expected]);
        });
    }

    for (const [what, specs, from, expected] of [
        ['the next password field', [{ type: 'text' }, {}, { type: 'text' }, {}], 1, 3],
        ['none after the last', [{}, {}], 1, null],
        ['never the current one', [{ autocomplete: 'new-password' }, { autocomplete: 'current-password' }], 0, null],
        ['never a read-only field', [{}, { readOnly: true }], 0, null],
        ['past one not displayed', [{}, { style: { display: 'none' } }, {}], 0, 2],
        ['past one placed off-screen', [{}, { rect: [-5000, 10, 200, 24] }, {}], 0, 2],
        ['past one of no size', [{}, { rect: [10, 40, 0, 0] }], 0, null],
        ['past one hidden', [{}, { style: { visibility: 'hidden' } }], 0, null],
        ['past one clipped away', [{}, { style: { clip: 'rect(0px, 0px, 0px, 0px)' } }, {}], 0, 2],
    ]) {
        test(`confirmation: ${what}`, () => {
            const fields = form(specs);
            const confirmation = content.fields.confirmationOf(fields[from]);
            assert.equal(confirmation, expected === null ? null : fields[expected]);
        });
    }
});

describe('the moment of filling', () => {
    // A sign-up form whose new-password field the user focused; CHANGE(fields, doc) is what the page does to it while
    // the password is drawn or the user is asked. REFUSED: the reason nothing is filled, or null when it is.
    for (const [what, change, refused] of [
        ['nothing changed', () => {}, null],
        ['the focus moved to the e-mail field', (fields, doc) => (doc._activeElement = fields[0]), 'errorFieldUnfocused'],
        ['its type became text', (fields) => (fields[1].type = 'text'), 'errorFieldChanged'],
        ['it became read-only', (fields) => (fields[1].readOnly = true), 'errorFieldChanged'],
        ['it was disabled', (fields) => (fields[1].disabled = true), 'errorFieldChanged'],
        ['it faded', (fields) => (fields[1].style = { opacity: '0.05' }), 'errorFieldHidden'],
        ['it was removed', (fields) => (fields[1].isConnected = false), 'errorFieldGone'],
    ]) {
        test(what, () => {
            const fields = signUpForm();
            const doc = fields[0].ownerDocument;
            const win = doc._defaultView;
            Object.assign(win, { origin: 'https://163.com', location: { protocol: 'https:' } });
            doc._all = fields;
            doc._activeElement = fields[1];
            content.notice = { show() {}, shown: () => null };
            assert.equal(content.operations.prepare('token-1', doc, win).found, true);
            change(fields, doc);
            const placed = content.operations.complete('token-1', 'S3cret!', 'filled', doc);
            assert.deepEqual({ ...placed }, refused ? { filled: 0, refused } : { filled: 1 });
            assert.equal(fields[1]._value, refused ? '' : 'S3cret!');
        });
    }

    test('a call that does not show the token the fields were found under fills nothing', () => {
        const fields = signUpForm();
        const doc = fields[0].ownerDocument;
        Object.assign(doc._defaultView, { origin: 'https://163.com', location: { protocol: 'https:' } });
        doc._all = fields;
        doc._activeElement = fields[1];
        content.operations.prepare('token-1', doc, doc._defaultView);
        const placed = content.operations.complete('token-2', 'S3cret!', 'filled', doc);
        assert.deepEqual({ ...placed }, { filled: 0, refused: 'errorFrameNavigated' });
        assert.equal(fields[1]._value, '');
    });
});
