#!/usr/bin/env node
// Measures the web version in this machine's Chromium, as a phone in landscape, served from 127.0.0.1, beside the
// same figures of the desktop build in the same run. Prints a `name value` line for each figure, as
// quillmoor-bench does. Run it on a quiet machine, after `./play web` has built the web folder.
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { cp, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { unzipSync } from 'fflate';
import { serve } from '../web/serve.mjs';
import { launch, phone, playTaps, siteFolder, waitToLookLike } from '../../tests/web/phone.mjs';
import { bareBrowser } from './bare.mjs';

const top = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
const build = join(top, 'build');
const report = (name, value) => console.log(`${name} ${Math.round(value * 100) / 100}`);
const percentile = (values, share) => values.sort((a, b) => a - b)[Math.floor(share * (values.length - 1))];

// The desktop build's figures first, on the same machine in the same run.
process.stdout.write(execFileSync(join(build, 'quillmoor-bench'), ['--beside-web'], { encoding: 'utf8' }));

// Pictures of the desktop build at the moments to wait for, and the taps of level 13's route.
const work = await mkdtemp(join(tmpdir(), 'quillmoor-bench-'));
async function desktop(name, text, extra = []) {
    const route = join(work, `${name}.route`);
    await writeFile(route, text);
    execFileSync(join(build, 'quillmoor-replay'), [route, '--taps', join(work, `${name}.taps`), ...extra]);
    return (await readFile(join(work, `${name}.taps`), 'utf8')).split('\n').filter(Boolean);
}
const shot = async (name, text) => {
    await desktop(name, text, ['--last', join(work, `${name}.png`)]);
    return readFile(join(work, `${name}.png`));
};
const title = await shot('title', 'wait 6000\n');
// The preloader shows the title's art without its buttons.
const preloader = await shot('preloader', 'wait 1500\n');
const select = await shot('select', 'wait 6000\npress play_btn\nwait 1000\n');
const back = 'wait 300\nclick options\nwait 500\nclick levelSelectBtn\nwait 1000\n';
const selectAgain = await shot('again', `level 13\n${back}`);
const leave = (await desktop('leave', `level 13\n${back}`)).slice(1);
const rooms = { 13: await shot('room13', 'level 13\nwait 10\n'), 14: await shot('room14', 'level 14\nwait 10\n') };
const level13 = (await desktop('level13', readFileSync(join(top, 'tests/routes/level13.route'), 'utf8'))).slice(1);

// The folder as built, without the advertisement cards, of which a route knows nothing.
const site = join(work, 'site');
await cp(siteFolder, site, { recursive: true, dereference: true });
const settings = join(site, 'data/settings.json');
await writeFile(settings, (await readFile(settings, 'utf8')).replace(/"house-(interstitial|video)"/g, '""'));
const { server, url } = await serve(site);
const browser = await launch();
const { context, page } = await phone(browser);
await page.addInitScript({ path: join(top, 'tests/web/watch.js') });
const seen = () => page.evaluate(() => ({ pictures: window.quillmoorSeen.pictures, touches: window.quillmoorSeen.touches }));
/// The last picture finished before now: once a screen is seen, the one that finished it.
const lastPicture = async () => (await seen()).pictures.at(-1);
/// Waits until the page has drawn a picture after `since` and then nothing for a second, without looking at it
/// meanwhile: a screenshot, and comparing it in the page, holds the page's thread for a tenth of a second or more,
/// and would hold back the very picture being timed.
async function settled(since = 0) {
    const until = Date.now() + 30_000;
    while (Date.now() < until) {
        const { last, now } = await page.evaluate(() => ({ last: window.quillmoorSeen.pictures.at(-1), now: performance.now() }));
        if (last > since && now - last > 1000) return;
        await page.waitForTimeout(100);
    }
    throw new Error('the page did not come to rest');
}

// Load to the game's first picture, the preloader, and to the title's, from the start of the navigation. The
// preloader is looked at once its first picture is in, well before the title is due.
await page.goto(url);
await page.waitForFunction(() => window.quillmoorSeen.pictures.length > 0, null, { timeout: 30_000, polling: 50 });
report('web_first_picture_ms', (await seen()).pictures[0]);
await waitToLookLike(page, preloader, 'the preloader', 30_000);
await settled();
await waitToLookLike(page, title, 'the title', 1000, preloader);
report('web_title_first_picture_ms', await lastPicture());
await page.waitForTimeout(500);

// Choosing level 13: its package fetched from the server and its first view shown.
await playTaps(page, ['tap 546 480']);
await waitToLookLike(page, select, 'the level select');
await playTaps(page, ['tap 406 350']);
const chosen = (await seen()).touches.at(-1).at;
await settled(chosen);
await waitToLookLike(page, rooms[13], "level 13's first view", 1000);
report('web_level_first_view_ms', (await lastPicture()) - chosen);

// Each tap of level 13's route, from the finger down to the end of the first picture after it is lifted.
const times = [];
for (const line of level13) {
    const before = (await seen()).touches.length;
    await playTaps(page, [line]);
    if (line.startsWith('wait')) continue;
    await page.waitForTimeout(250);
    const { pictures, touches } = await seen();
    const [down, up] = [touches[before], touches.at(-1)];
    const picture = pictures.find((at) => at >= up.at);
    if (down && picture !== undefined) times.push(picture - down.at);
}
report('web_level13_tap_p95_ms', percentile(times, 0.95));

// One picture that fills the screen, decoded by this browser: the largest of level 6's, the median of five.
const pack = unzipSync(readFileSync(join(siteFolder, 'data/level6.pack')));
const largest = Object.entries(pack)
    .filter(([name]) => name.endsWith('.webp'))
    .sort((a, b) => b[1].length - a[1].length)[0][1];
report(
    'web_one_picture_ms',
    await page.evaluate(async (data) => {
        const blob = new Blob([Uint8Array.from(atob(data), (c) => c.charCodeAt(0))], { type: 'image/webp' });
        const times = [];
        for (let i = 0; i < 5; ++i) {
            const start = performance.now();
            (await createImageBitmap(blob)).close();
            times.push(performance.now() - start);
        }
        return times.sort((a, b) => a - b)[2];
    }, Buffer.from(largest).toString('base64')),
);

await browser.close();

// The tab's memory, in a browser where nothing watches the page (see bare.mjs): its JavaScript heap, the program's
// memory, the pictures that the page holds decoded, and what its processes hold resident, after one level start and
// after fifty.
const bare = await bareBrowser();
const tab = await bare.phone();
await tab.send('Performance.enable');
async function memory(name) {
    await tab.send('HeapProfiler.collectGarbage');
    const { metrics } = await tab.send('Performance.getMetrics');
    report(`web_js_heap_mb_${name}`, metrics.find((m) => m.name === 'JSHeapUsedSize').value / 2 ** 20);
    report(`web_program_memory_mb_${name}`, (await tab.evaluate(() => Module.HEAP8?.length ?? 0)) / 2 ** 20);
    const held = await tab.evaluate(() =>
        [...Object.values(browser.images), ...Object.values(browser.fitted).flatMap((fitted) => fitted.parts.map((part) => part.image))].reduce(
            (sum, image) => sum + image.width * image.height * 4,
            0,
        ),
    );
    report(`web_pictures_mb_${name}`, held / 2 ** 20);
    // The renderer holds the pictures that the page decoded; the GPU process, what it drew them into.
    const { processInfo } = await bare.send('SystemInfo.getProcessInfo');
    // Resident memory counts the program's code and libraries, which every process of the browser shares; the
    // private figure is what the process holds of its own.
    const resident = { renderer: 0, GPU: 0 };
    const own = { renderer: 0, GPU: 0 };
    for (const { type, id } of processInfo) {
        if (!(type in resident)) continue;
        const status = readFileSync(`/proc/${id}/status`, 'utf8');
        resident[type] += Number(/VmRSS:\s+(\d+)/.exec(status)[1]) / 1024;
        own[type] += Number(/RssAnon:\s+(\d+)/.exec(status)[1]) / 1024;
    }
    report(`web_renderer_rss_mb_${name}`, resident.renderer);
    report(`web_renderer_private_mb_${name}`, own.renderer);
    report(`web_gpu_rss_mb_${name}`, resident.GPU);
    report(`web_gpu_private_mb_${name}`, own.GPU);
}

await tab.goto(url);
await waitToLookLike(tab, title, 'the title', 30_000, preloader);
await tab.waitForTimeout(3000);
await playTaps(tab, ['tap 546 480']);
await waitToLookLike(tab, select, 'the level select');
// Fifty level starts, 13 and 14 in turn, each left by the options panel for the level select.
for (let start = 0; start < 50; ++start) {
    const level = start % 2 ? 13 : 14;
    await waitToLookLike(tab, start ? selectAgain : select, 'the level select');
    await playTaps(tab, [level === 13 ? 'tap 406 360' : 'tap 874 360']);
    await waitToLookLike(tab, rooms[level], `level ${level}'s first view`, 30_000);
    await playTaps(tab, leave);
    if (start === 0) await memory('one_start');
}
await memory('fifty_starts');

await bare.close();
server.close();
await rm(work, { recursive: true });
