// A phone's browser for the web version's tests and benchmark: this machine's Chromium with a phone's screen and
// touch, driven through playwright-core, against our own server on 127.0.0.1.
import { execFileSync } from 'node:child_process';
import { chromium } from 'playwright-core';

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
