import { api } from '../common/api.js';
import { Refusal } from './refusal.js';

export const HOST_NAME = 'org.sorvat.host';
export const PROTOCOL_VERSION = 1;

// The host's error codes: appended to, never renumbered.
export const HOST_ERROR_MESSAGES = Object.freeze({
    1: 'errorMessageTooLarge',
    2: 'errorNotUtf8',
    3: 'errorMalformedRequest',
    4: 'errorUnknownAction',
    5: 'errorWrongCaller',
    6: 'errorBadField',
    7: 'errorRulesUnmet',
    8: 'errorDefaultRulesMalformed',
    9: 'errorHostInternal',
});

const RULE_SOURCES = new Set(['page', 'site', 'default']);

// Chromium says "Specified native messaging host not found.", Firefox "No such native application org.sorvat.host".
function isHostMissing(message) {
    return /not found|no such native application/i.test(message);
}

function refusalForCode(code, error) {
    const key = HOST_ERROR_MESSAGES[code];
    const detail = String(error ?? `host error ${code}`);
    if (key) {
        return new Refusal(key, { detail });
    }
    return new Refusal('errorHostUnknownCode', { substitutions: [String(code)], detail });
}

// Checks a reply against the protocol; anything else is refused rather than filled.
export function readReply(reply) {
    if (reply === null || typeof reply !== 'object' || reply.version !== PROTOCOL_VERSION) {
        const version = reply && typeof reply === 'object' ? reply.version : undefined;
        throw new Refusal('errorHostVersion', { detail: `reply version ${version}, expected ${PROTOCOL_VERSION}` });
    }
    if (reply.ok === false) {
        throw refusalForCode(reply.code, reply.error);
    }
    const wellFormed =
        reply.ok === true &&
        typeof reply.password === 'string' &&
        reply.password !== '' &&
        Number.isInteger(reply.bits) &&
        RULE_SOURCES.has(reply.rules) &&
        (reply.domain === null || typeof reply.domain === 'string');
    if (!wellFormed) {
        throw new Refusal('errorHostReply', { detail: 'the reply lacks a password, its strength or its rules' });
    }
    return { password: reply.password, bits: reply.bits, rules: reply.rules, domain: reply.domain };
}

// The request the protocol defines, with the members that have no value left out.
export function generateRequest({ host, passwordrules, minlength, maxlength, defaultRules }) {
    const request = { action: 'generate', host };
    if (passwordrules !== undefined) request.passwordrules = passwordrules;
    if (minlength !== undefined) request.minlength = minlength;
    if (maxlength !== undefined) request.maxlength = maxlength;
    if (defaultRules !== undefined) request.defaultRules = defaultRules;
    return request;
}

function hostFailure(message) {
    return new Refusal(isHostMissing(message) ? 'errorHostMissing' : 'errorHostFailed', { detail: message });
}

// One host process for one fill: every password of a fill, the pattern's draws again included, comes from it, one
// request at a time, and close() ends it. A second process never runs beside it.
export function openHost() {
    let port;
    try {
        port = api.runtime.connectNative(HOST_NAME);
    } catch (error) {
        const failure = hostFailure(String(error?.message ?? error));
        return { generate: async () => Promise.reject(failure), close() {} };
    }
    let waiting = null;
    let ended = null;
    port.onMessage.addListener((reply) => {
        const answer = waiting;
        waiting = null;
        answer?.resolve(reply);
    });
    // Chromium says why in runtime.lastError, Firefox in port.error.
    port.onDisconnect.addListener((gone) => {
        const message = String(gone?.error?.message ?? api.runtime.lastError?.message ?? 'the host ended');
        ended = hostFailure(message);
        const answer = waiting;
        waiting = null;
        answer?.reject(ended);
    });
    return {
        async generate(fields) {
            if (ended) throw ended;
            if (waiting) throw new Error('one request at a time');
            const reply = await new Promise((resolve, reject) => {
                waiting = { resolve, reject };
                port.postMessage(generateRequest(fields));
            });
            return readReply(reply);
        },
        close() {
            if (!ended) {
                ended = hostFailure('closed');
                port.disconnect();
            }
        },
    };
}

// One password from a host started for it alone.
export async function generate(fields) {
    const host = openHost();
    try {
        return await host.generate(fields);
    } finally {
        host.close();
    }
}

// Whether the host can read TEXT as default rules: null when it can, the host's reason (English, with the
// position) when it cannot, undefined when the host could not be asked.
export async function checkDefaultRules(text) {
    try {
        await generate({ host: 'localhost', defaultRules: text });
        return null;
    } catch (error) {
        return error.key === 'errorDefaultRulesMalformed' ? error.detail : undefined;
    }
}
