import { api } from '../common/api.js';
import { WEAK_BITS } from '../common/strength.js';

export { WEAK_BITS };

const WINDOW = { width: 480, height: 340 };

// Questions waiting for their answer, by id: {details, windowId, resolve}.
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

// What holds the password down, in the user's words: its length and, for the page's own rules, its characters.
export function limitTexts({ length, maxlength, rules, passwordrules }) {
    const limits = [];
    if (Number.isInteger(maxlength) && length >= maxlength) {
        limits.push(say('limitMaxlength', [String(maxlength)]));
    } else if (Number.isInteger(length)) {
        limits.push(say('limitLength', [String(length)]));
    }
    const sets = rules === 'page' ? allowedSets(passwordrules) : [];
    if (sets.length > 0) limits.push(say('limitCharacters', [sets.join(', ')]));
    return limits;
}

// What the question window shows: the site, the figure, where the rules came from and what limits them.
export function questionText(details) {
    return {
        title: say('questionTitle', [details.host]),
        strength: say('questionStrength', [String(details.bits), String(WEAK_BITS)]),
        source: say('questionSource', [details.sourceText]),
        limits: limitTexts(details),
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
export async function askToFill(details) {
    const id = crypto.randomUUID();
    const answer = new Promise((resolve) => pending.set(id, { details, resolve }));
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
        return question ? questionText(question.details) : null;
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
