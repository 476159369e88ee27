import js from '@eslint/js';
import globals from 'globals';

export default [
    { ignores: ['node_modules/'] },
    js.configs.recommended,
    {
        rules: {
            eqeqeq: 'error',
            'no-var': 'error',
            'prefer-const': 'error',
            'no-unused-vars': ['error', { argsIgnorePattern: '^_' }],
            'max-len': ['error', { code: 120, ignoreStrings: true, ignoreTemplateLiterals: true, ignoreRegExpLiterals: true }],
        },
    },
    {
        // The background and the extension's own pages: ES modules.
        files: ['src/background/**', 'src/common/**', 'src/options/**', 'src/popup/**', 'src/question/**', 'src/clipboard/**'],
        languageOptions: { sourceType: 'module', globals: { ...globals.browser, ...globals.webextensions } },
    },
    {
        // Content modules are plain scripts injected one after another into a frame.
        files: ['src/content/**', 'tests/firefox-relay/**'],
        languageOptions: { sourceType: 'script', globals: { ...globals.browser, ...globals.webextensions } },
    },
    {
        files: ['tests/e2e/pages/**'],
        languageOptions: {
            sourceType: 'script',
            globals: { ...globals.browser, React: 'readonly', ReactDOM: 'readonly' },
        },
    },
    {
        files: ['tests/**/*.js', 'eslint.config.js'],
        ignores: ['tests/e2e/pages/**', 'tests/firefox-relay/**'],
        languageOptions: { sourceType: 'module', globals: { ...globals.node } },
    },
    {
        // Functions handed to the browser run there, not in node.
        files: ['tests/e2e/**'],
        ignores: ['tests/e2e/pages/**'],
        languageOptions: { globals: { ...globals.browser, chrome: 'readonly' } },
    },
];
