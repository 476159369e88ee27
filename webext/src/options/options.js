import { api } from '../common/api.js';
import { BUILT_IN_DEFAULT_RULES, loadDefaultRules, resetDefaultRules, saveDefaultRules } from '../common/settings.js';
import { localize } from './i18n.js';

const text = document.getElementById('defaultRules');
const status = document.getElementById('status');

function say(messageName) {
    status.textContent = api.i18n.getMessage(messageName);
}

async function show() {
    const own = await loadDefaultRules();
    text.value = own ?? BUILT_IN_DEFAULT_RULES;
    say(own === undefined ? 'optionsBuiltIn' : 'optionsCustom');
}

document.getElementById('save').addEventListener('click', async () => {
    await saveDefaultRules(text.value);
    await show();
    say('optionsSaved');
});

document.getElementById('reset').addEventListener('click', async () => {
    await resetDefaultRules();
    await show();
    say('optionsResetDone');
});

localize(document);
show();
