// What a browser suite sets up, in the describe() that calls it: the test pages served and one browser session for
// the whole suite, and the pages a test opened closed after it. LAUNCH resolves to the session ({browser, close()}
// and whatever the suite calls). CLEAN_UP(session, pages), when given, runs after each test that opened a page,
// before its pages close.
import { after, afterEach, before } from 'node:test';
import { servePages } from './server.js';

export function setUpSuite(launch, { cleanUp } = {}) {
    let server;
    let session;
    const pages = [];

    before(async () => {
        server = await servePages();
        session = await launch();
    });
    after(async () => {
        await session?.close();
        await server?.close();
    });
    afterEach(async () => {
        if (cleanUp && pages.length > 0) await cleanUp(session, pages);
        await Promise.all(pages.splice(0).map((page) => page.close()));
    });

    return {
        // The session, once the suite has begun.
        get session() {
            return session;
        },
        // FILE of the test pages in a new page, as HOST serves it.
        async open(host, file) {
            const page = await session.browser.newPage();
            pages.push(page);
            await page.goto(`http://${host}:${server.port}/${file}`);
            return page;
        },
        // A page the test opened some other way, closed after it all the same.
        closeAfterTest(page) {
            pages.push(page);
            return page;
        },
    };
}
