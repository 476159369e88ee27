// Injected last: its value is what executeScript hands back to the background.
globalThis.sorvatContent.operations.prepare();
