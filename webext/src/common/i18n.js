import { api } from './api.js';

// Fills every element under ROOT (a document or an element) that carries a data-i18n attribute with the message it
// names, in the browser's language.
export function localize(root) {
    for (const element of root.querySelectorAll('[data-i18n]')) {
        element.textContent = api.i18n.getMessage(element.dataset.i18n);
    }
    if (root.documentElement) root.documentElement.lang = messagesLanguage();
}

// The language the messages came in, which may differ from the browser's own (@@ui_locale says the browser's).
export function messagesLanguage() {
    return api.i18n.getMessage('languageTag') || 'en';
}
