import { api } from '../common/api.js';
import { WEAK_BITS } from './fill.js';

const COLOURS = { strong: '#1f6f43', weak: '#b35c00', none: '#a33' };

function say(key, substitutions = []) {
    return api.i18n.getMessage(key, substitutions) || key;
}

// The outcome of a fill on the toolbar button of its tab, where the page can neither hide nor restyle it: the
// bits, or a cross when nothing was filled, with the words in the button's tooltip.
export async function showOutcome(tabId, outcome) {
    const filled = outcome.filled > 0;
    const text = filled ? String(outcome.bits) : '×';
    const colour = !filled ? COLOURS.none : outcome.bits < WEAK_BITS ? COLOURS.weak : COLOURS.strong;
    const title = filled
        ? say('badgeFilled', [String(outcome.bits), outcome.source ?? ''])
        : say('badgeNothing', [outcome.error ?? '']);
    try {
        await Promise.all([
            api.action.setBadgeText({ tabId, text }),
            api.action.setBadgeBackgroundColor({ tabId, color: colour }),
            api.action.setTitle({ tabId, title }),
        ]);
    } catch {
        // The tab closed meanwhile: there is no button left to mark.
    }
}
