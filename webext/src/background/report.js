import { keep } from '../common/kept.js';
import { showOutcome } from './badge.js';

// After every fill, outside the page: the outcome on the toolbar button, and a filled password in the kept list,
// so that a hidden notice hides nothing and a password the browser does not save is not lost.
export async function reportOutcome(tabId, outcome) {
    await showOutcome(tabId, outcome);
    if (outcome.filled > 0 && outcome.password) {
        await keep({
            password: outcome.password,
            site: outcome.host,
            bits: outcome.bits,
            upperBound: outcome.upperBound === true,
            rules: outcome.rules,
            domain: outcome.domain ?? null,
        });
    }
}
