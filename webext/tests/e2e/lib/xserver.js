// A display of the test's own and a person's hands on it: Xvfb, xdotool and ImageMagick's import.
import assert from 'node:assert/strict';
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
        // The whole screen, or the part of it in BOX ({x, y, width, height}).
        screenshot: (path, box) =>
            execFileSync(
                'import',
                ['-window', 'root', ...(box ? ['-crop', `${box.width}x${box.height}+${box.x}+${box.y}`] : []), path],
                { env },
            ),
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

// Where ELEMENT (a selector in FRAME, which the element FRAMESELECTOR of PAGE's top frame holds) is on the screen.
export async function onScreenInFrame(page, frameSelector, frame, selector) {
    const [outer, inner] = await Promise.all([
        onScreen(page, frameSelector),
        frame.$eval(selector, (element) => {
            const rect = element.getBoundingClientRect();
            return { x: rect.x + rect.width / 2 - innerWidth / 2, y: rect.y + rect.height / 2 - innerHeight / 2 };
        }),
    ]);
    return { x: outer.x + inner.x, y: outer.y + inner.y };
}

// The colour of the middle of Sorvat's icon, and how far a drawn pixel of it may stray.
const ICON_BLUE = { r: 57, g: 120, b: 205 };
const NEAR = 24;

// The extension's button on the toolbar, found where the browser drew its icon: the middle of the icon's blue.
export async function toolbarButton(person, page) {
    const bounds = await page.evaluate(() => ({
        x: window.screenX,
        y: window.screenY,
        width: window.outerWidth,
        top: window.outerHeight - window.innerHeight,
    }));
    const half = Math.round(bounds.width / 2);
    const strip = { x: bounds.x + half, y: bounds.y, width: bounds.width - half, height: bounds.top };
    const blue = person
        .pixels(strip)
        .filter((p) => Math.abs(p.r - ICON_BLUE.r) + Math.abs(p.g - ICON_BLUE.g) + Math.abs(p.b - ICON_BLUE.b) < NEAR);
    // Other blue things on the toolbar (the profile button) stand apart: keep the largest group of columns.
    const groups = [];
    for (const pixel of blue.sort((a, b) => a.x - b.x)) {
        const group = groups.at(-1);
        if (group && pixel.x - group.at(-1).x <= 4) group.push(pixel);
        else groups.push([pixel]);
    }
    const icon = groups.sort((a, b) => b.length - a.length)[0] ?? [];
    assert.ok(icon.length > 10, 'no Sorvat icon on the toolbar');
    const middle = (values) => (Math.min(...values) + Math.max(...values)) / 2;
    return { x: middle(icon.map((p) => p.x)), y: middle(icon.map((p) => p.y)) };
}
