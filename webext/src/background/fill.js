import { api } from '../common/api.js';
import { loadDefaultRules } from '../common/settings.js';
import { focusedFrame, inFrame, notifyFrame, prepareFrame } from './frames.js';
import { generate } from './native.js';
import { Refusal } from './refusal.js';

// How often a password is drawn again when the field's pattern refuses it, before giving up.
export const PATTERN_ATTEMPTS = 12;

function message(key, substitutions = []) {
    return api.i18n.getMessage(key, substitutions) || key;
}

// "163.com's rules", "this page's rules" or "Sorvat's default".
export function sourceText(rules, domain) {
    if (rules === 'site') return message('rulesSite', [domain ?? '']);
    if (rules === 'page') return message('rulesPage');
    return message('rulesDefault');
}

function noticeText(reply) {
    return message('noticeFilled', [String(reply.bits), sourceText(reply.rules, reply.domain)]);
}

async function fillFrame(tabId, frameId) {
    const found = await prepareFrame(tabId, frameId);
    if (!found.found) {
        throw new Refusal('errorNoField');
    }
    const request = {
        host: found.host,
        passwordrules: found.passwordrules,
        minlength: found.minlength,
        maxlength: found.maxlength,
        defaultRules: await loadDefaultRules(),
    };
    for (let attempt = 0; attempt < PATTERN_ATTEMPTS; attempt++) {
        const reply = await generate(request);
        const placed = await inFrame(tabId, frameId, 'complete', reply.password, noticeText(reply));
        if (placed?.filled > 0) {
            return { filled: placed.filled, rules: reply.rules, domain: reply.domain, bits: reply.bits };
        }
        if (!placed?.patternMismatch) {
            throw new Refusal('errorFieldGone');
        }
    }
    throw new Refusal('errorPattern', { substitutions: [String(PATTERN_ATTEMPTS)] });
}

// Tells the page why nothing was filled: in the frame itself, or, when the browser keeps the extension out of a
// frame of another site, in the top frame, which the user's click opened to it.
async function showRefusal(tabId, frameId, refusal, text) {
    try {
        if (refusal.key !== 'errorNoAccess') {
            await inFrame(tabId, frameId, 'notify', text);
        } else if (frameId !== 0) {
            await notifyFrame(tabId, 0, text);
        }
    } catch {
        // A page the extension cannot reach at all (a browser page) has no notice; the result still says why.
    }
}

// The one entry of the menu, the shortcut and the toolbar button: fills the new-password field of FRAMEID (the
// focused frame when absent) in TABID with a password its site accepts.
export async function fill(tabId, frameId) {
    let frame = frameId;
    try {
        frame ??= await focusedFrame(tabId);
        return await fillFrame(tabId, frame);
    } catch (error) {
        if (!(error instanceof Refusal)) {
            throw error;
        }
        const text = message(error.key, error.substitutions);
        console.warn(`Sorvat: nothing filled: ${error.message}`);
        if (frame !== undefined) {
            await showRefusal(tabId, frame, error, text);
        }
        return { filled: 0, error: text, reason: error.key };
    }
}
