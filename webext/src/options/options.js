import { api } from '../common/api.js';
import { BUILT_IN_DEFAULT_RULES, loadDefaultRules, resetDefaultRules, saveDefaultRules } from '../common/settings.js';
import { checkDefaultRules } from '../background/native.js';
import { localize } from '../common/i18n.js';
import { showShortcut } from '../common/shortcut.js';

const text = document.getElementById('defaultRules');
const status = document.getElementById('status');

function say(messageName, substitutions = []) {
    status.textContent = api.i18n.getMessage(messageName, substitutions);
}

async function show() {
    const own = await loadDefaultRules();
    text.value = own ?? BUILT_IN_DEFAULT_RULES;
    say(own === undefined ? 'optionsBuiltIn' : 'optionsCustom');
}

// Rules the host cannot read are not kept: the text stays in the box, with the reason, to be mended.
document.getElementById('save').addEventListener('click', async () => {
    const trimmed = text.value.trim();
    const problem = trimmed === '' || trimmed === BUILT_IN_DEFAULT_RULES ? null : await checkDefaultRules(trimmed);
    if (problem) {
        say('optionsMalformed', [problem]);
        return;
    }
    await saveDefaultRules(text.value);
    await show();
    say(problem === undefined ? 'optionsSavedUnchecked' : 'optionsSaved');
});

document.getElementById('reset').addEventListener('click', async () => {
    await resetDefaultRules();
    await show();
    say('optionsResetDone');
});

localize(document);
show();
showShortcut(document);
