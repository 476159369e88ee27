import { api } from '../common/api.js';
import { WEAK_BITS } from './fill.js';

const WINDOW = { width: 480, height: 340 };

// Questions waiting for their answer, by id: {info, windowId, resolve}.
const pending = new Map();

function say(key, substitutions = []) {
    return api.i18n.getMessage(key, substitutions) || key;
}

// The character sets a passwordrules text allows ("allowed: digit; required: [-_]" gives "digit, [-_]").
function allowedSets(passwordrules) {
    const sets = [];
    for (const part of String(passwordrules ?? '').split(';')) {
        const match = /^\s*(allowed|required)\s*:(.*)$/i.exec(part);
        if (match) sets.push(...match[2].split(',').map((set) => set.trim()).filter(Boolean));
    }
    return [...new Set(sets)];
}

// What holds the password down, in the user's words: its length, the page's characters, the field's pattern.
// INFO is the fill's: {length, rules, limits: {passwordrules, maxlength, pattern}}.
export function limitTexts({ length, rules, limits }) {
    const texts = [];
    if (Number.isInteger(limits?.maxlength) && length >= limits.maxlength) {
        texts.push(say('limitMaxlength', [String(limits.maxlength)]));
    } else if (Number.isInteger(length)) {
        texts.push(say('limitLength', [String(length)]));
    }
    const sets = rules === 'page' ? allowedSets(limits?.passwordrules) : [];
    if (sets.length > 0) texts.push(say('limitCharacters', [sets.join(', ')]));
    if (limits?.pattern) texts.push(say('limitPattern'));
    return texts;
}

// What the question window shows: the site, the figure, where the rules came from and what limits them.
export function questionText(info) {
    const strength = say(info.bound === 'upper' ? 'strengthBitsAtMost' : 'strengthBits', [String(info.bits)]);
    return {
        title: say('questionTitle', [info.site ?? '']),
        strength: say('questionStrength', [strength, String(WEAK_BITS)]),
        source: say('questionSource', [info.source ?? '']),
        limits: limitTexts(info),
    };
}

function settle(id, answer) {
    const question = pending.get(id);
    if (!question) return;
    pending.delete(id);
    question.resolve(answer);
}

// Asks, in a window of the extension's own that no page can style, hide or click, whether to fill a weak
// password. Resolves to true on "Fill anyway"; false on "Don't fill" or when the window is closed.
export async function askToFill(info) {
    const id = crypto.randomUUID();
    const answer = new Promise((resolve) => pending.set(id, { info, resolve }));
    try {
        const window = await api.windows.create({
            url: api.runtime.getURL(`question/question.html#${id}`),
            type: 'popup',
            focused: true,
            ...WINDOW,
        });
        const question = pending.get(id);
        if (question) question.windowId = window.id;
    } catch (error) {
        // No window, no question: a weak password is never filled unasked.
        console.warn(`Sorvat: cannot ask about a weak password: ${error?.message ?? error}`);
        settle(id, false);
    }
    return answer;
}

// The question window's requests: its text, and the answer.
export function onQuestionMessage(message) {
    const question = pending.get(message.id);
    if (message.sorvat === 'questionText') {
        return question ? questionText(question.info) : null;
    }
    if (message.sorvat === 'questionAnswer') {
        settle(message.id, message.fill === true);
        return true;
    }
    return undefined;
}

// A question window closed without an answer is a no.
export function onWindowRemoved(windowId) {
    for (const [id, question] of pending) {
        if (question.windowId === windowId) settle(id, false);
    }
}
