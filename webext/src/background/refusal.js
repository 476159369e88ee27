// A reason not to fill, carried up to the one place that words it. `key` names a message in _locales; `detail` is
// English for the console and never holds a password.
export class Refusal extends Error {
    constructor(key, { substitutions = [], detail = '' } = {}) {
        super(detail || key);
        this.name = 'Refusal';
        this.key = key;
        this.substitutions = substitutions;
        this.detail = detail;
    }
}
