import { api } from '../common/api.js';
import { loadDefaultRules } from '../common/settings.js';
import { focusedFrame, inFrame, notifyFrame, prepareFrame } from './frames.js';
import { openHost } from './native.js';
import { Refusal } from './refusal.js';

// How often a password is drawn again when the field's pattern refuses it, before giving up.
export const PATTERN_ATTEMPTS = 12;
// Below this many bits a password is weak, as the window's strength bar has it.
export const WEAK_BITS = 40;

// Refusals the user is told of in the top frame: the frame itself is closed to the extension.
const SHOWN_ON_TOP = new Set(['errorNoAccess', 'errorFocusUnreachable']);
// Refusals of the user's own choosing, which the page need not hear of.
const NOT_SHOWN = new Set(['errorWeakDeclined']);

// Tabs with a fill under way: a second request meanwhile changes nothing.
const running = new Set();

function message(key, substitutions = []) {
    return api.i18n.getMessage(key, substitutions) || key;
}

// "163.com's rules", "this page's rules" or "Sorvat's default".
export function sourceText(rules, domain) {
    if (rules === 'site') return message('rulesSite', [domain ?? '']);
    if (rules === 'page') return message('rulesPage');
    return message('rulesDefault');
}

// The host's figure is a lower bound on what it drew. A field's pattern keeps only the draws it matches, so the
// filled password has at most that many bits, and fewer the fewer it keeps: the share it kept of this fill's draws
// lowers the figure by log2(draws ÷ kept).
export function strengthOf(bits, pattern, draws, kept = 1) {
    if (!pattern) return { bits, bound: 'lower' };
    return { bits: Math.floor(bits - Math.log2(draws / kept)), bound: 'upper' };
}

function noticeText(strength, source) {
    const key = strength.bound === 'upper' ? 'noticeFilledPattern' : 'noticeFilled';
    return message(key, [String(strength.bits), source]);
}

// What the field and the rules allow, for a question about a weak password: where the rules came from, and the
// field's own limits.
function weakInfo(outcome, found, password) {
    return {
        bits: outcome.bits,
        bound: outcome.bound,
        rules: outcome.rules,
        domain: outcome.domain,
        source: outcome.source,
        length: password.length,
        limits: {
            passwordrules: found.passwordrules ?? null,
            minlength: found.minlength ?? null,
            maxlength: found.maxlength ?? null,
            pattern: Boolean(found.pattern),
        },
        site: outcome.site,
        origin: outcome.origin,
        tabId: outcome.tabId,
        frameId: outcome.frameId,
    };
}

async function fillFrame(outcome, confirmWeak) {
    const { tabId, frameId } = outcome;
    const token = crypto.randomUUID();
    const found = await prepareFrame(tabId, frameId, token);
    const place = { tabId, frameId, documentId: found.documentId };
    outcome.site = found.host ?? null;
    outcome.origin = found.origin ?? null;
    if (found.siteless) {
        throw new Refusal('errorNoSite');
    }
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
    const host = openHost();
    try {
        const { reply, draws } = await drawKept(host, request, place, token, found.pattern);
        Object.assign(outcome, strengthOf(reply.bits, found.pattern, draws), {
            draws,
            rules: reply.rules,
            domain: reply.domain,
            source: sourceText(reply.rules, reply.domain),
        });
        const weak = outcome.bits < WEAK_BITS && confirmWeak;
        if (weak && !(await confirmWeak(weakInfo(outcome, found, reply.password)))) {
            throw new Refusal('errorWeakDeclined');
        }
        const notice = noticeText(outcome, outcome.source);
        const placed = await inPrepared(place, 'complete', token, reply.password, notice);
        if (!(placed.filled > 0)) {
            // The pattern kept this password a moment ago: the page has changed the field since.
            throw new Refusal('errorFieldChanged');
        }
        return Object.assign(outcome, { filled: placed.filled, password: reply.password });
    } finally {
        host.close();
    }
}

// An operation in the prepared document; a refusal where the frame says why it cannot (a document that holds no
// fields of this fill is one the frame navigated to).
async function inPrepared(place, operation, ...args) {
    const answer = (await inFrame(place, operation, ...args)) ?? { refused: 'errorFrameNavigated' };
    if (answer.refused) throw new Refusal(answer.refused);
    return answer;
}

// A password the field's pattern keeps, drawn again from the one host while it refuses: {reply, draws}. Each draw
// is tried in the frame, where the fields take it and give it back at once with no event, before the user is asked
// or anything is filled.
async function drawKept(host, request, place, token, pattern) {
    for (let draws = 1; draws <= PATTERN_ATTEMPTS; draws++) {
        const reply = await host.generate(request);
        if (!pattern || (await inPrepared(place, 'check', token, reply.password)).kept) return { reply, draws };
    }
    throw new Refusal('errorPattern', { substitutions: [String(PATTERN_ATTEMPTS)] });
}

// Tells the page why nothing was filled: in the frame itself, or, when the browser keeps the extension out of the
// frame, in the top frame, which the user's click opened to it.
async function showRefusal(tabId, frameId, refusal, text) {
    if (NOT_SHOWN.has(refusal.key)) return;
    try {
        if (!SHOWN_ON_TOP.has(refusal.key)) {
            await notifyFrame(tabId, frameId, text);
        } else if (frameId !== 0) {
            await notifyFrame(tabId, 0, text);
        }
    } catch {
        // A page the extension cannot reach at all (a browser page) has no notice; the outcome still says why.
    }
}

async function fillInTab(outcome, confirmWeak) {
    try {
        outcome.frameId ??= await focusedFrame(outcome.tabId);
        return await fillFrame(outcome, confirmWeak);
    } catch (error) {
        if (!(error instanceof Refusal)) {
            throw error;
        }
        const text = message(error.key, error.substitutions);
        console.warn(`Sorvat: nothing filled: ${error.message}`);
        await showRefusal(outcome.tabId, outcome.frameId, error, text);
        delete outcome.password;
        return Object.assign(outcome, { frameId: outcome.frameId ?? null, filled: 0, error: text, reason: error.key });
    }
}

// The one entry of the menu, the shortcut and the toolbar button: fills the password field the user picked in
// FRAMEID (the focused frame when absent) of TABID with a password its site accepts, one fill per tab at a time.
//
// OPTIONS.confirmWeak(info), when given, is awaited after the host's reply and before the page is touched when the
// password has fewer than WEAK_BITS bits; the fill goes on only when it resolves to true. INFO: {bits, bound,
// rules, domain, source, length, limits: {passwordrules, minlength, maxlength, pattern}, site, origin, tabId,
// frameId}, the password itself left out.
//
// Resolves to the outcome, filled or not, and never rejects for a reason the user is told of:
//   tabId, frameId (null when the focus's frame was not found), time (Date.now() at the request), filled (fields
//   filled, 0 when none); when nothing was filled, reason (a message name: errorBusy when another fill of the tab
//   was running, errorWeakDeclined when confirmWeak said no) and error (its text); once the host answered, bits,
//   bound ('lower', or 'upper' when the field's pattern filtered the draws: see strengthOf), rules ('page', 'site',
//   'default'),
//   domain, source (the rules' origin in words), draws (how many passwords the host drew); once the frame answered,
//   site (its host name) and origin; when filled, password.
export async function fill(tabId, frameId, { confirmWeak } = {}) {
    const outcome = { tabId, frameId, time: Date.now(), filled: 0 };
    if (running.has(tabId)) {
        return Object.assign(outcome, { frameId: frameId ?? null, error: message('errorBusy'), reason: 'errorBusy' });
    }
    running.add(tabId);
    try {
        return await fillInTab(outcome, confirmWeak);
    } finally {
        running.delete(tabId);
    }
}
