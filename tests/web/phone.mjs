// A phone's browser for the web version's tests and benchmark: this machine's Chromium with a phone's screen and
// touch, driven through playwright-core, against our own server on 127.0.0.1.
import { execFileSync } from 'node:child_process';
import { mkdirSync, writeFileSync } from 'node:fs';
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

/// Nothing but our own server is reached: no updates, sync or lookups in the background.
export const chromiumFlags = [
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--autoplay-policy=user-gesture-required',
];

export async function launch({ headless = true } = {}) {
    return chromium.launch({
        executablePath: findChromium(),
        headless,
        args: chromiumFlags,
    });
}

/// A fresh phone: nothing stored, touch and a mobile viewport at a fractional pixel ratio. `options` are the
/// browser context's own besides, and may set another `deviceScaleFactor`.
export async function phone(browser, viewport = landscape, options = {}) {
    const context = await browser.newContext({
        viewport,
        screen: viewport,
        deviceScaleFactor: 2.625,
        ...options,
        isMobile: true,
        hasTouch: true,
        userAgent:
            'Mozilla/5.0 (Linux; Android 14; Pixel 7) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0.0.0 Mobile Safari/537.36',
    });
    const page = await context.newPage();
    return { context, page };
}

/// The built web folder: the one that QUILLMOOR_SITE names, or the release build's.
export const siteFolder = resolve(process.env.QUILLMOOR_SITE ?? join(top, 'build', 'web', 'site'));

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

/// The stage's box on the page, in CSS pixels: 1280x720 units kept in shape, in the middle of the canvas.
export async function stageBox(page) {
    return page.evaluate(() => {
        const box = document.getElementById('stage').getBoundingClientRect();
        const scale = Math.min(box.width / 1280, box.height / 720);
        return {
            left: box.left + (box.width - 1280 * scale) / 2,
            top: box.top + (box.height - 720 * scale) / 2,
            scale,
        };
    });
}

/// Plays bare taps and waits, as `quillmoor-replay --taps` writes them, by touch.
export async function playTaps(page, lines) {
    const box = await stageBox(page);
    const at = (x, y) => ({ x: box.left + Number(x) * box.scale, y: box.top + Number(y) * box.scale });
    const cdp = await page.context().newCDPSession(page);
    const touch = (type, points) =>
        cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points.map((p) => ({ ...p, id: 1 })) });
    for (const line of lines) {
        const [verb, ...words] = line.trim().split(/\s+/);
        if (verb === 'tap') {
            const { x, y } = at(words[0], words[1]);
            await page.touchscreen.tap(x, y);
        } else if (verb === 'drag') {
            const points = [];
            for (let i = 0; i + 1 < words.length; i += 2) points.push(at(words[i], words[i + 1]));
            await touch('touchStart', [points[0]]);
            for (let i = 1; i < points.length; ++i) {
                // Through the way between the points, as a finger goes, a move every few pixels.
                const steps = Math.max(1, Math.ceil(Math.hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y) / 4));
                for (let s = 1; s <= steps; ++s) {
                    const t = s / steps;
                    await touch('touchMove', [{ x: points[i - 1].x + (points[i].x - points[i - 1].x) * t, y: points[i - 1].y + (points[i].y - points[i - 1].y) * t }]);
                }
            }
            await touch('touchEnd', []);
        } else if (verb === 'wait') {
            await page.waitForTimeout(Number(words[0]));
        } else if (verb && verb !== 'level' && !verb.startsWith('#')) {
            throw new Error(`cannot play '${line}' by touch`);
        }
    }
    await cdp.detach();
}

/// How far the stage on the page is from a picture of the desktop build, as the mean difference of a channel
/// (0 to 255) over a coarse grid; the banner is left out, since its advertisement may differ. `region`, in stage
/// units, compares only that part of the stage, on a grid as fine.
export async function distanceFrom(page, referencePng, region = null) {
    const box = await stageBox(page);
    const part = region ?? { x: 0, y: 0, width: 1280, height: 720 };
    const shot = await page.screenshot({
        clip: { x: box.left + part.x * box.scale, y: box.top + part.y * box.scale, width: part.width * box.scale, height: part.height * box.scale },
    });
    return page.evaluate(
        async ([a, b, part, whole]) => {
            const grid = async (data, cut) => {
                const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${data}`)).blob());
                const canvas = new OffscreenCanvas(64, 36);
                const pen = canvas.getContext('2d');
                pen.imageSmoothingQuality = 'high';
                if (cut) pen.drawImage(bitmap, part.x, part.y, part.width, part.height, 0, 0, 64, 36);
                else pen.drawImage(bitmap, 0, 0, 64, 36);
                return pen.getImageData(0, 0, 64, 36).data;
            };
            const [one, other] = [await grid(a, false), await grid(b, !whole)];
            let sum = 0,
                count = 0;
            for (let y = 0; y < 36; ++y) {
                for (let x = 0; x < 64; ++x) {
                    if (whole && y >= 31 && x >= 13 && x <= 50) continue;
                    const i = (y * 64 + x) * 4;
                    for (let c = 0; c < 3; ++c) sum += Math.abs(one[i + c] - other[i + c]);
                    count += 3;
                }
            }
            return sum / count;
        },
        [shot.toString('base64'), referencePng.toString('base64'), part, !region],
    );
}

/// Waits until the stage shows what the desktop build shows in `referencePng`, and, if `unlikePng` is given, is
/// nearer to it than to that picture of a screen much like it.
export async function waitToLookLike(page, referencePng, what, timeout = 20_000, unlikePng = null) {
    const until = Date.now() + timeout;
    let distance;
    do {
        distance = await distanceFrom(page, referencePng);
        if (distance < 12 && (!unlikePng || distance < (await distanceFrom(page, unlikePng)))) return distance;
        await page.waitForTimeout(250);
    } while (Date.now() < until);
    const name = `not ${what}`.replace(/[^a-z0-9]+/gi, '-');
    mkdirSync(shotsFolder, { recursive: true });
    await page.screenshot({ path: join(shotsFolder, `${name}.png`) });
    writeFileSync(join(shotsFolder, `${name}.expected.png`), referencePng);
    throw new Error(`the page does not show ${what}: ${distance.toFixed(1)} from the desktop's picture, in ${shotsFolder}`);
}
