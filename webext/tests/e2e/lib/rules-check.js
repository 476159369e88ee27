// An independent reading of a passwordrules text, enough to check a filled password against it: character
// classes, custom sets, minlength, maxlength and max-consecutive.
const CLASSES = {
    upper: 'ABCDEFGHIJKLMNOPQRSTUVWXYZ',
    lower: 'abcdefghijklmnopqrstuvwxyz',
    digit: '0123456789',
    special: '-~!@#$%^&*_+=`|(){}[:;"\'<>,.?] ',
};
const ASCII_PRINTABLE = Array.from({ length: 95 }, (_, i) => String.fromCharCode(32 + i)).join('');

// Where the custom set opening at START ends: a ']' just before the closing one belongs to the set.
function setEnd(text, start) {
    let end = text.indexOf(']', start + 2);
    while (text[end + 1] === ']') end++;
    return end;
}

// The rule text cut at the semicolons that stand outside custom sets.
function splitRules(text) {
    const parts = [];
    let from = 0;
    for (let i = 0; i < text.length; i++) {
        if (text[i] === '[') i = setEnd(text, i);
        else if (text[i] === ';') {
            parts.push(text.slice(from, i));
            from = i + 1;
        }
    }
    parts.push(text.slice(from));
    return parts;
}

function parseClasses(text) {
    const sets = [];
    let rest = text.trim();
    while (rest !== '') {
        let set;
        if (rest.startsWith('[')) {
            const end = setEnd(rest, 0);
            set = rest.slice(1, end);
            rest = rest.slice(end + 1);
        } else {
            const [name] = rest.split(',', 1);
            const key = name.trim();
            set = key === 'ascii-printable' || key === 'unicode' ? ASCII_PRINTABLE : CLASSES[key];
            if (set === undefined) throw new Error(`unknown class ${key}`);
            rest = rest.slice(name.length);
        }
        sets.push(set);
        rest = rest.replace(/^\s*,\s*/, '');
    }
    return sets;
}

export function parseRules(text) {
    const rules = { required: [], allowed: '', minlength: 0, maxlength: Infinity, maxConsecutive: Infinity };
    for (const part of splitRules(text)) {
        const colon = part.indexOf(':');
        if (colon < 0) continue;
        const name = part.slice(0, colon).trim();
        const value = part.slice(colon + 1).trim();
        if (name === 'required') rules.required.push(parseClasses(value).join(''));
        else if (name === 'allowed') rules.allowed += parseClasses(value).join('');
        else if (name === 'minlength') rules.minlength = Number(value);
        else if (name === 'maxlength') rules.maxlength = Number(value);
        else if (name === 'max-consecutive') rules.maxConsecutive = Number(value);
    }
    return rules;
}

// Every way PASSWORD breaks the rules of TEXT; empty when it meets them.
export function problemsWith(password, text) {
    const rules = parseRules(text);
    const allowed = rules.allowed + rules.required.join('') || ASCII_PRINTABLE;
    const problems = [];
    const length = [...password].length;
    if (length < rules.minlength) problems.push(`shorter than ${rules.minlength}`);
    if (length > rules.maxlength) problems.push(`longer than ${rules.maxlength}`);
    for (const set of rules.required) {
        if (![...password].some((c) => set.includes(c))) problems.push(`lacks one of ${set}`);
    }
    const stray = [...password].filter((c) => !allowed.includes(c));
    if (stray.length) problems.push(`has characters not allowed: ${stray.join('')}`);
    let run = 1;
    for (let i = 1; i < password.length; i++) {
        run = password[i] === password[i - 1] ? run + 1 : 1;
        if (run > rules.maxConsecutive) problems.push(`more than ${rules.maxConsecutive} in a row`);
    }
    return problems;
}
