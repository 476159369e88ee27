import { keep } from './keeper.js';
import { showOutcome } from './badge.js';
import { WEAK_BITS } from './fill.js';

// After every fill, outside the page: the outcome on the toolbar button, and a filled password in the kept list,
// so that a hidden notice hides nothing and a password the browser does not save is not lost. A request turned
// away while another fill of the tab runs says nothing: the running fill's outcome follows.
export async function reportOutcome(outcome) {
    if (outcome.reason === 'errorBusy') return;
    await showOutcome(outcome.tabId, outcome);
    if (outcome.filled > 0 && outcome.password) {
        await keep({
            password: outcome.password,
            site: outcome.site,
            bits: outcome.bits,
            upperBound: outcome.bound === 'upper',
            weak: outcome.bits < WEAK_BITS,
            source: outcome.source,
        });
    }
}
