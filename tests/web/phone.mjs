// A phone's browser for the web version's tests and benchmark: this machine's Chromium with a phone's screen and
// touch, driven through playwright-core, against our own server on 127.0.0.1.
import { execFileSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const top = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');

/// A phone held in landscape: about the screen of a common 6.4-inch phone.
export const landscape = { width: 915, height: 412 };
export const portrait = { width: 412, height: 915 };

/// The browser on PATH, or the one that QUILLMOOR_CHROMIUM names.
export function findChromium() {
    if (process.env.QUILLMOOR_CHROMIUM) return process.env.QUILLMOOR_CHROMIUM;
    for (const name of ['chromium', 'chromium-browser']) {
        try {
            return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
        } catch {}
    }
    throw new Error('no chromium on PATH: install the chromium package, or set QUILLMOOR_CHROMIUM');
}

export async function launch({ headless = true } = {}) {
    return chromium.launch({
        executablePath: findChromium(),
        headless,
        // Nothing but our own server is reached: no updates, sync or lookups in the background.
        args: [
            '--disable-gpu',
            '--disable-quic',
            '--no-first-run',
            '--disable-background-networking',
            '--disable-component-update',
            '--disable-sync',
            '--autoplay-policy=user-gesture-required',
        ],
    });
}

/// A fresh phone: nothing stored, touch and a mobile viewport at a fractional pixel ratio.
export async function phone(browser, viewport = landscape) {
    const context = await browser.newContext({
        viewport,
        screen: viewport,
        deviceScaleFactor: 2.625,
        isMobile: true,
        hasTouch: true,
        userAgent:
            'Mozilla/5.0 (Linux; Android 14; Pixel 7) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0.0.0 Mobile Safari/537.36',
    });
    const page = await context.newPage();
    return { context, page };
}

/// The built web folder: the one that QUILLMOOR_SITE names, or the release build's.
export const siteFolder = resolve(process.env.QUILLMOOR_SITE ?? join(top, 'build', 'site'));

/// Where pictures of the tests are kept, for a person to look at when one fails.
export const shotsFolder = resolve(process.env.QUILLMOOR_SHOTS ?? join(top, 'build', 'web-shots'));

/// Saves a screenshot under `name` and tells how rich a picture it is: its distinct colours, and the share of its
/// pixels that are all but black.
export async function picture(page, name) {
    mkdirSync(shotsFolder, { recursive: true });
    const png = await page.screenshot({ path: join(shotsFolder, `${name}.png`) });
    return page.evaluate(async (data) => {
        const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${data}`)).blob());
        const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
        const pen = canvas.getContext('2d');
        pen.drawImage(bitmap, 0, 0);
        const { data: pixels } = pen.getImageData(0, 0, bitmap.width, bitmap.height);
        const colours = new Set();
        let dark = 0;
        for (let i = 0; i < pixels.length; i += 4) {
            colours.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
            if (pixels[i] + pixels[i + 1] + pixels[i + 2] < 30) ++dark;
        }
        return { colours: colours.size, dark: dark / (pixels.length / 4) };
    }, png.toString('base64'));
}

/// A real picture, not a blank or black screen.
export function assertPicture(assert, { colours, dark }, what) {
    assert.ok(colours > 2000, `${what} has only ${colours} colours`);
    assert.ok(dark < 0.5, `${what} is ${Math.round(dark * 100)}% black`);
}
