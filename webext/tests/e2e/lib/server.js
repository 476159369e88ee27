import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';
import { fileURLToPath } from 'node:url';

const PAGES = fileURLToPath(new URL('../pages/', import.meta.url));
const MODULES = fileURLToPath(new URL('../../../node_modules/', import.meta.url));
// React's UMD builds from npm, for a form the way a React site builds it.
const VENDOR = {
    '/vendor/react.js': 'react/umd/react.production.min.js',
    '/vendor/react-dom.js': 'react-dom/umd/react-dom.production.min.js',
};
const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8' };

async function body(pathname) {
    if (VENDOR[pathname]) return readFile(join(MODULES, VENDOR[pathname]));
    const path = normalize(join(PAGES, pathname));
    if (!path.startsWith(PAGES)) throw new Error('outside the pages');
    return readFile(path);
}

// The test pages on 127.0.0.1, whatever host name the browser asked for. Resolves to {port, close()}.
export async function servePages() {
    const server = createServer(async (request, response) => {
        const { pathname } = new URL(request.url, 'http://pages');
        try {
            const content = await body(pathname);
            response.writeHead(200, { 'content-type': TYPES[extname(pathname)] ?? 'application/octet-stream' });
            response.end(content);
        } catch {
            response.writeHead(404).end();
        }
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    return {
        port: server.address().port,
        close: () => new Promise((resolve) => server.close(resolve)),
    };
}
