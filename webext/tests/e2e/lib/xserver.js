// A display of the test's own and a person's hands on it: Xvfb, xdotool and ImageMagick's import.
import { execFileSync, spawn } from 'node:child_process';

// Starts Xvfb on a display number it picks itself, and resolves to {display, close()}.
export async function startXvfb({ width = 1280, height = 800 } = {}) {
    const server = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', `${width}x${height}x24`, '-nolisten', 'tcp'], {
        stdio: ['ignore', 'ignore', 'ignore', 'pipe'],
    });
    const display = await new Promise((resolve, reject) => {
        let text = '';
        server.stdio[3].on('data', (chunk) => {
            text += chunk;
            if (text.includes('\n')) resolve(`:${text.trim()}`);
        });
        server.on('exit', (code) => reject(new Error(`Xvfb ended with status ${code}`)));
        server.on('error', reject);
    });
    return {
        display,
        close: () =>
            new Promise((resolve) => {
                server.once('exit', resolve);
                server.kill();
            }),
    };
}

export function hands(display) {
    const env = { ...process.env, DISPLAY: display };
    const xdotool = (...args) => execFileSync('xdotool', args, { env });
    return {
        click: (x, y, button = 1) => xdotool('mousemove', String(Math.round(x)), String(Math.round(y)), 'click', String(button)),
        keys: (...keys) => xdotool('key', ...keys),
        screenshot: (path) => execFileSync('import', ['-window', 'root', path], { env }),
        // The screen's pixels in a box, as [{x, y, r, g, b}], from ImageMagick's text format.
        pixels(box) {
            const text = execFileSync(
                'import',
                ['-window', 'root', '-crop', `${box.width}x${box.height}+${box.x}+${box.y}`, '-depth', '8', 'txt:-'],
                { env, encoding: 'utf8', maxBuffer: 64 * 1024 * 1024 },
            );
            const pixels = [];
            for (const line of text.split('\n')) {
                const match = /^(\d+),(\d+):\s*\((\d+),(\d+),(\d+)/.exec(line);
                if (match) {
                    const [x, y, r, g, b] = match.slice(1).map(Number);
                    pixels.push({ x: box.x + x, y: box.y + y, r, g, b });
                }
            }
            return pixels;
        },
    };
}

// Where ELEMENT (a selector in PAGE's top frame) is on the screen: its centre.
export async function onScreen(page, selector) {
    return page.$eval(selector, (element) => {
        const rect = element.getBoundingClientRect();
        const top = window.screenY + window.outerHeight - window.innerHeight;
        return { x: window.screenX + rect.x + rect.width / 2, y: top + rect.y + rect.height / 2 };
    });
}
