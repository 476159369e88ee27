// Test copy only: WebDriver BiDi cannot reach Firefox's background, so a page asks through this relay.
// {sorvatTest: id, op, ...} posted in a frame goes to the background; the answer comes back as a JSON string.
window.addEventListener('message', async (event) => {
    if (event.source !== window || typeof event.data?.sorvatTest !== 'string') return;
    const { sorvatTest: id, op, ...details } = event.data;
    const result = await browser.runtime.sendMessage({ ...details, sorvatTest: op });
    window.postMessage(JSON.stringify({ sorvatTestReply: id, result }), '*');
});
