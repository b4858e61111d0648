// The whole game in a phone's browser, played by touch against our own server, and checked against pictures of
// the desktop build playing the same steps.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, readdirSync } from 'node:fs';
import { cp, mkdtemp, readFile, rename, rm, utimes, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, describe, test } from 'node:test';
import { serve } from '../../tools/web/serve.mjs';
import { assertPicture, distanceFrom, landscape, launch, phone, picture, playTaps, portrait, siteFolder, waitToLookLike } from './phone.mjs';

const top = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
const replay = join(top, 'build', 'quillmoor-replay');
const program = existsSync(siteFolder) && readdirSync(siteFolder).some((file) => file.endsWith('.wasm'));

// From a fresh start: the title, the level select, level 13 chosen, and, if its package is refused, the way back
// to the level select by the options panel.
const start = ['wait 6000', 'press play_btn', 'wait 1000', 'tap 406 350', 'wait 3000'];
const leave = ['click options', 'wait 500', 'click levelSelectBtn', 'wait 1000', 'press prevlevel', 'wait 1000'];
// Level 4's laptop, from the level select's first page, with three keys typed: text set by code in a face of its own.
const typing = [
    ...Array(5).fill(['press nextlevel', 'wait 1100']).flat(),
    'press levl4',
    'wait 3000',
    'press hit5',
    'wait 500',
    'press hits3',
    'wait 500',
    'press b10',
    'press b11',
    'press b12',
    'wait 300',
];
/// Where the laptop shows the typed keys, in stage units.
const typed = { x: 440, y: 90, width: 380, height: 76 };

describe('the game in a phone browser', { skip: !program && 'the web folder holds no program yet' }, () => {
    let browser, work, shots, taps;

    /// The desktop build plays a route; what it tapped, and its pictures by line number.
    async function desktop(name, lines, extra = []) {
        const route = join(work, `${name}.route`);
        await writeFile(route, lines.join('\n') + '\n');
        const folder = join(work, name);
        execFileSync(replay, [route, '--shots', folder, '--taps', join(work, `${name}.taps`), ...extra]);
        const picture = (line) => readFile(join(folder, `${String(line).padStart(3, '0')}.png`));
        return { taps: (await readFile(join(work, `${name}.taps`), 'utf8')).split('\n').filter(Boolean), picture };
    }

    before(async () => {
        work = await mkdtemp(join(tmpdir(), 'quillmoor-game-'));
        const way = await desktop('way', [...start, ...leave]);
        const preloader = await desktop('preloader', ['wait 1500']);
        const room = await desktop('room', ['level 13', 'wait 10']);
        const escape = join(work, 'escape.png');
        const keys = join(work, 'keys.png');
        const laptop = await desktop('laptop', [...start.slice(0, 3), ...typing], ['--last', keys]);
        const level13 = await desktop('level13', [await readFile(join(top, 'tests/routes/level13.route'), 'utf8')], ['--last', escape]);
        taps = { way: way.taps, level13: level13.taps.slice(1), laptop: laptop.taps.slice(3) };
        shots = {
            preloader: await preloader.picture(1),
            title: await way.picture(1),
            select: await way.picture(3),
            loading: await way.picture(5),
            selectAgain: await way.picture(9),
            otherPage: await way.picture(11),
            room: await room.picture(2),
            escape: await readFile(escape),
            keys: await readFile(keys),
        };
        browser = await launch();
    });
    after(async () => {
        await browser?.close();
        if (work) await rm(work, { recursive: true });
    });

    /// A copy of the web folder, changed by `change`, which is given the copy's path.
    async function siteCopy(change) {
        const site = await mkdtemp(join(tmpdir(), 'quillmoor-site-'));
        await cp(siteFolder, site, { recursive: true, dereference: true });
        await change(site);
        return site;
    }

    /// The same folder without the advertisement cards, of which a route knows nothing.
    const withoutCards = (site) =>
        readFile(join(site, 'data/settings.json'), 'utf8').then((text) =>
            writeFile(join(site, 'data/settings.json'), text.replace(/"house-(interstitial|video)"/g, '""')),
        );

    /// Something held back until `release` is called.
    function holding() {
        const hold = { released: false };
        hold.held = new Promise((done) => (hold.release = () => done((hold.released = true))));
        return hold;
    }

    /// Serves `folder`, sending only the first half of the shell's pack until `shell` is let through, and nothing of
    /// level 13's pack until `level` is (and until `shell.armed` is true, if it is false). The files that `refused` names are answered 503, as a busy server does,
    /// or their hold's `status`, until their hold is let through; each hold counts the requests in `asked`. With `cut`, the first answer for
    /// the shell's pack breaks off half way, as a weak network does, once `cut.snap` is let through, and each
    /// request for it is kept in `cut.asked` (so the page's own must be the first: a service worker that fetches the
    /// pack to keep it must be blocked); then the server is busy until `cut.again` is let through, and sends, with
    /// `cut.ranges`, the part asked for, and without, the whole again; with `cut.ignoresTag`, as a host that does not
    /// heed If-Range, the part even of another file. `paths` lists every path asked for.
    async function serveHolding(folder, { shell = null, level = null, refused = {}, cut = null } = {}) {
        const { server, url } = await serve(folder);
        const answer = server.listeners('request')[0];
        const pack = await readFile(join(folder, 'data/shell.pack'));
        const tag = (await fetch(new URL('data/shell.pack', url), { method: 'HEAD' })).headers.get('etag');
        const paths = [];
        server.removeAllListeners('request');
        /// Answers 503, or the hold's `status`, until `hold` is let through, and counts the requests.
        const busy = (hold, response) => {
            hold.asked = (hold.asked ?? 0) + 1;
            if (hold.released) return false;
            response.writeHead(hold.status ?? 503, { 'Content-Type': 'text/plain', 'Cache-Control': 'no-store' });
            response.end('busy');
            return true;
        };
        server.on('request', async (request, response) => {
            paths.push(request.url);
            const refusing = Object.entries(refused).find(([name]) => request.url.endsWith(name))?.[1];
            if (refusing && busy(refusing, response)) return;
            if (cut && request.url.endsWith('shell.pack')) {
                cut.asked.push({ range: request.headers.range, ifRange: request.headers['if-range'] });
                if (cut.asked.length === 1) {
                    response.writeHead(200, { 'Content-Type': 'application/octet-stream', 'Content-Length': pack.length, ETag: tag, 'Cache-Control': 'no-cache' });
                    response.write(pack.subarray(0, pack.length >> 1));
                    await cut.snap.held;
                    return response.destroy();
                }
                if (busy(cut.again, response)) return;
                if (!cut.ranges) delete request.headers.range;
                if (cut.ignoresTag) delete request.headers['if-range'];
                return answer(request, response);
            }
            if (level && request.url.endsWith('level13.pack')) return level.held.then(() => answer(request, response));
            if (!shell || shell.armed === false || !request.url.endsWith('shell.pack')) return answer(request, response);
            response.writeHead(200, { 'Content-Type': 'application/octet-stream', 'Content-Length': pack.length, 'Cache-Control': 'no-store' });
            response.write(pack.subarray(0, pack.length >> 1));
            await shell.held;
            response.end(pack.subarray(pack.length >> 1));
        });
        return { server, url, paths };
    }

    /// A fresh phone on the served folder, watched from its first script on, showing the title and ready for taps.
    /// `script` runs in the page before its own; `ratio` is the screen's pixels to a CSS pixel.
    async function atTitle(folder = siteFolder, script = null, ratio = undefined) {
        const { server, url } = await serve(folder);
        const { context, page } = await phone(browser, landscape, ratio ? { deviceScaleFactor: ratio } : {});
        try {
            await page.addInitScript({ path: join(top, 'tests/web/watch.js') });
            if (script) await page.addInitScript(script);
            page.on('console', (message) => (page.lines ??= []).push(message.text()));
            await page.goto(url);
            // The preloader is the title's picture without its buttons, and lasts longer on a slow machine.
            await waitToLookLike(page, shots.title, 'the title', 60_000, shots.preloader);
            await page.waitForTimeout(1500);
        } catch (error) {
            // A server left open would keep the test run from ending.
            await context.close();
            server.close();
            throw error;
        }
        return { server, context, page, url };
    }

    test("the preloader shows while the shell's pack is still coming, and counts it to its end; the copy for offline play and the tune wait for it", { timeout: 120_000 }, async () => {
        const shell = holding();
        const { server, url, paths } = await serveHolding(siteFolder, { shell });
        const { context, page } = await phone(browser);
        try {
            await page.goto(url);
            // Half of the pack holds the preloader's pictures: the game draws it, and holds it past its least time.
            await page.waitForFunction(() => document.documentElement.classList.contains('drawn'), null, { timeout: 30_000 });
            await waitToLookLike(page, shots.preloader, 'the preloader', 30_000, shots.title);
            await page.waitForTimeout(4000);
            assert.ok(
                (await distanceFrom(page, shots.preloader)) < (await distanceFrom(page, shots.title)),
                'the title came before the last of the shell pack',
            );
            // Keeping a copy would share a slow line with the pack.
            const registered = await page.evaluate(async () => !!(await navigator.serviceWorker.getRegistration()));
            assert.ok(!registered, 'the copy for offline play was begun before the shell pack was in');
            assert.ok(!paths.some((path) => path.endsWith('.wav')), 'the tune was fetched before it was asked for');
            // Nor is a font fetched while the pack comes: the page's card, which has a face of its own, is not shown.
            assert.ok(!paths.some((path) => /\.(otf|ttf)$/.test(path)), 'a font was fetched before the shell pack was in');
            shell.release();
            await waitToLookLike(page, shots.title, 'the title', 30_000, shots.preloader);
            const early = await page.evaluate(() => {
                const fetched = performance.getEntriesByType('resource');
                const pack = fetched.find((entry) => entry.name.endsWith('/data/shell.pack'));
                return fetched.filter((entry) => /\.(otf|ttf)$/.test(entry.name) && entry.startTime < pack.responseEnd).map((entry) => entry.name);
            });
            assert.deepEqual(early, [], 'fonts were fetched before the shell pack was in');
            await page.evaluate(() => navigator.serviceWorker.ready);
        } finally {
            shell.release();
            await context.close();
            server.close();
        }
    });

    /// The page's own word over the game, once it says something like `words`.
    const notice = (page, words) =>
        page.waitForFunction(
            (words) => {
                const box = document.getElementById('notice');
                return box && box.checkVisibility() && new RegExp(words, 'i').test(box.textContent);
            },
            words,
            { timeout: 60_000 },
        );

    /// Whether the page's word lies wholly on the screen.
    const noticeFits = (page) =>
        page.evaluate(() => {
            const box = document.getElementById('notice').getBoundingClientRect();
            const inside = (element) => {
                const part = element.getBoundingClientRect();
                return part.top >= box.top && part.bottom <= box.bottom && part.left >= box.left && part.right <= box.right;
            };
            const shown = [...document.querySelectorAll('#notice *')].filter((element) => element.checkVisibility());
            return box.top >= 0 && box.left >= 0 && box.bottom <= innerHeight && box.right <= innerWidth && shown.every(inside);
        });

    /// Pictures of the page's word under `name`, on this phone and on a small one, where it must fit too.
    async function lookAtCard(page, name) {
        await picture(page, name);
        assert.ok(await noticeFits(page), 'the word does not fit the screen');
        await page.setViewportSize({ width: 640, height: 360 });
        await picture(page, `${name}-small`);
        assert.ok(await noticeFits(page), 'the word does not fit a small screen');
        await page.setViewportSize(landscape);
    }

    /// The faces that the text of the page's card is drawn in, as the browser says: each one's family, and whether
    /// the page brought it rather than the phone.
    async function cardFaces(page) {
        const cdp = await page.context().newCDPSession(page);
        try {
            await cdp.send('DOM.enable');
            await cdp.send('CSS.enable');
            const { root } = await cdp.send('DOM.getDocument');
            const faces = [];
            for (const selector of ['#notice .heading', '#notice .detail', '#notice button']) {
                const { nodeId } = await cdp.send('DOM.querySelector', { nodeId: root.nodeId, selector });
                faces.push(...(await cdp.send('CSS.getPlatformFontsForNode', { nodeId })).fonts);
            }
            return faces;
        } finally {
            await cdp.detach();
        }
    }

    /// The card is set in the game's own face, from the game's file: a phone has none of its own by that name.
    async function assertCardInGameFace(page) {
        await page.waitForFunction(
            () => [...document.fonts].some((face) => face.family.replace(/"/g, '') === 'QuillmoorText' && face.status === 'loaded'),
            null,
            { timeout: 30_000 },
        );
        const faces = await cardFaces(page);
        assert.ok(
            faces.length > 0 && faces.every((face) => face.isCustomFont && face.familyName === 'Linux Libertine O'),
            `the card is set in ${JSON.stringify(faces)}`,
        );
    }

    /// A phone whose download of the shell's pack from `folder` has broken off half way, past the preloader, and
    /// whose page says that it waits for the network; the server is busy until `cut.again` is let through, and then
    /// answers as `serveHolding` says of `ranges`. The page's service worker is blocked, so that the request that
    /// breaks is the page's own.
    async function brokenOff(folder, ranges) {
        const cut = { asked: [], ranges, snap: holding(), again: holding() };
        const { server, url } = await serveHolding(folder, { cut });
        const { context, page } = await phone(browser, landscape, { serviceWorkers: 'block' });
        const close = async () => {
            cut.snap.release();
            cut.again.release();
            await context.close();
            server.close();
        };
        try {
            await page.goto(url);
            await waitToLookLike(page, shots.preloader, 'the preloader', 30_000, shots.title);
            cut.snap.release();
            await notice(page, 'waiting for the network');
        } catch (error) {
            await close();
            throw error;
        }
        return { cut, page, close };
    }

    for (const ranges of [true, false]) {
        test(`a shell pack that breaks off half way goes on from where it stopped, ${ranges ? 'in a part' : 'in the whole sent again'}`, { timeout: 120_000 }, async () => {
            const { cut, page, close } = await brokenOff(siteFolder, ranges);
            try {
                // It tries again by itself, and goes on saying so.
                while ((cut.again.asked ?? 0) < 2) await page.waitForTimeout(100);
                await notice(page, 'waiting for the network');
                await picture(page, ranges ? 'notice-over-preloader' : 'notice-over-preloader-whole');
                assert.ok(await noticeFits(page), 'the word does not fit the screen');
                cut.again.release();
                await waitToLookLike(page, shots.title, 'the title', 60_000, shots.preloader);
                assert.ok(!(await page.locator('#notice').isVisible()), 'the word stays over the title');
                const size = (await readFile(join(siteFolder, 'data/shell.pack'))).length;
                const resumed = cut.asked.at(-1);
                assert.equal(resumed.range, `bytes=${size >> 1}-`, 'the pack was not asked for from where it stopped');
                assert.ok(resumed.ifRange, 'the part was asked for without the tag of the first answer');
            } finally {
                await close();
            }
        });
    }

    // How the pack on the server changes while the rest of it is waited for; each gives back a way to mend it, if it
    // needs one before a reload.
    const changes = [
        {
            // A new build of the same pack: the server's tag for it is another, and it sends the whole.
            how: 'a new build of it',
            change: async (pack) => {
                const later = new Date(Date.now() + 60_000);
                await utimes(pack, later, later);
            },
        },
        {
            // One shorter than the part that came, on a host that does not heed the tag: the rest lies past its end.
            how: 'one shorter than what came, whose rest the server refuses',
            change: async (pack, cut) => {
                cut.ignoresTag = true;
                const bytes = await readFile(pack);
                await writeFile(pack, bytes.subarray(0, bytes.length >> 2));
                return () => writeFile(pack, bytes);
            },
        },
    ];
    for (const [index, { how, change }] of changes.entries()) {
        test(`a shell pack that changed on the server after it broke off, to ${how}, is not joined to its first half: the page asks for a reload`, { timeout: 120_000 }, async () => {
            const site = await siteCopy(() => {});
            const { cut, page, close } = await brokenOff(site, true);
            try {
                const mend = await change(join(site, 'data/shell.pack'), cut);
                cut.again.release();
                await notice(page, 'updated on its server.*reload');
                if (index === 0) await picture(page, 'notice-changed');
                assert.ok(await noticeFits(page), 'the word does not fit the screen');
                await mend?.();
                await Promise.all([page.waitForEvent('load'), page.locator('#notice button').tap()]);
                await waitToLookLike(page, shots.title, 'the title', 60_000, shots.preloader);
            } finally {
                await close();
                await rm(site, { recursive: true });
            }
        });
    }

    test("once the page is kept for offline play, the shell's pack still streams in", { timeout: 120_000 }, async () => {
        const shell = holding();
        shell.armed = false;
        const { server, url } = await serveHolding(siteFolder, { shell });
        const { context, page } = await phone(browser);
        try {
            await page.goto(url);
            await page.evaluate(() => navigator.serviceWorker.ready);
            await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
            shell.armed = true;
            await page.reload();
            await waitToLookLike(page, shots.preloader, 'the preloader', 30_000, shots.title);
            shell.release();
            await waitToLookLike(page, shots.title, 'the title', 60_000, shots.preloader);
        } finally {
            shell.release();
            await context.close();
            server.close();
        }
    });

    // A server's passing trouble: busy, asked too often, or tired of waiting for the request. The next try may have it.
    const troubles = [
        { file: 'settings.json', status: 503 },
        { file: 'ads.pack', status: 429 },
        { file: 'shell.pack', status: 408 },
    ];
    for (const [index, { file, status }] of troubles.entries()) {
        test(`while the server answers ${status} for ${file} the page says that it waits, and the game starts once it answers`, { timeout: 120_000 }, async () => {
            const busy = holding();
            busy.status = status;
            const { server, url } = await serveHolding(siteFolder, { refused: { [file]: busy } });
            const { context, page } = await phone(browser);
            try {
                await page.goto(url);
                await notice(page, `waiting for the network.*answered ${status}`);
                while (busy.asked < 2) await page.waitForTimeout(100);
                await notice(page, 'waiting for the network');
                if (index === 0) {
                    await assertCardInGameFace(page);
                    await lookAtCard(page, 'notice-waiting');
                }
                busy.release();
                // Back online, the page tries at once.
                await page.evaluate(() => dispatchEvent(new Event('online')));
                await waitToLookLike(page, shots.title, 'the title', 60_000, shots.preloader);
                assert.ok(!(await page.locator('#notice').isVisible()), 'the word stays over the title');
            } finally {
                busy.release();
                await context.close();
                server.close();
            }
        });
    }

    // A file that the server does not have, or will not send, does not come by waiting: the page says at once which,
    // and that the game cannot start, and asks no more.
    const refusals = [
        { file: 'settings.json', status: 404, words: 'server does not have the game’s settings' },
        { file: 'ads.pack', status: 410, words: 'server does not have the pictures of the game’s banners' },
        { file: 'shell.pack', status: 404, words: 'server does not have the game’s pictures' },
        { file: 'settings.json', status: 403, words: 'server will not send the game’s settings: it answered 403' },
    ];
    for (const [index, { file, status, words }] of refusals.entries()) {
        test(`a ${status} from the server for ${file} is not waited for: the page says that the game cannot start, and why`, { timeout: 120_000 }, async () => {
            const refusal = holding();
            refusal.status = status;
            const { server, url } = await serveHolding(siteFolder, { refused: { [file]: refusal } });
            // Keeping the page for offline play would ask for the file too, once the shell's pack is in.
            const { context, page } = await phone(browser, landscape, { serviceWorkers: 'block' });
            try {
                // The page's clock goes on only as the test says, so that a try after any pause is seen.
                await page.clock.install();
                await page.goto(url);
                await notice(page, `cannot start.*${words}.*reload`);
                assert.ok(await page.locator('#notice button').isVisible(), 'the card has no Reload button');
                await page.clock.runFor(60_000);
                // Anything asked meanwhile reaches the server before this.
                await page.evaluate(() => fetch('index.html', { cache: 'no-store' }));
                assert.equal(refusal.asked, 1, `${file} was asked for again`);
                await notice(page, 'cannot start');
                await assertCardInGameFace(page);
                if (index === 0) {
                    await lookAtCard(page, 'notice-missing');
                }
            } finally {
                await context.close();
                server.close();
            }
        });
    }

    test('a folder put on a host without its data is not waited for, and a reload starts the game once the data is there', { timeout: 120_000 }, async () => {
        const site = await siteCopy((site) => rename(join(site, 'data'), join(site, 'data.away')));
        const { server, url } = await serve(site);
        const { context, page } = await phone(browser);
        try {
            await page.goto(url);
            await notice(page, 'cannot start.*server does not have the game’s.*reload');
            await rename(join(site, 'data.away'), join(site, 'data'));
            await Promise.all([page.waitForEvent('load'), page.locator('#notice button').tap()]);
            await waitToLookLike(page, shots.title, 'the title', 60_000, shots.preloader);
        } finally {
            await context.close();
            server.close();
            await rm(site, { recursive: true });
        }
    });

    test('settings that cannot be read are not fetched again: the page asks for a reload, which starts the game once they are mended', { timeout: 120_000 }, async () => {
        const site = await siteCopy(async (site) => {
            await cp(join(site, 'data/settings.json'), join(site, 'settings.good'));
            await writeFile(join(site, 'data/settings.json'), '{"levelServer": ');
        });
        const { server, url } = await serve(site);
        const { context, page } = await phone(browser);
        try {
            await page.goto(url);
            await notice(page, 'reload');
            await picture(page, 'notice-broken');
            assert.ok(await noticeFits(page), 'the word does not fit the screen');
            await cp(join(site, 'settings.good'), join(site, 'data/settings.json'));
            await Promise.all([page.waitForEvent('load'), page.locator('#notice button').tap()]);
            await waitToLookLike(page, shots.title, 'the title', 60_000, shots.preloader);
        } finally {
            await context.close();
            server.close();
            await rm(site, { recursive: true });
        }
    });

    test('from a fresh page, taps reach the title and the level select; level 13 is played to its score', { timeout: 240_000 }, async () => {
        const site = await siteCopy(withoutCards);
        const { server, context, page } = await atTitle(site);
        try {
            assertPicture(assert, await picture(page, 'title'), 'the title');
            await playTaps(page, taps.way.slice(1, 3));
            await waitToLookLike(page, shots.select, 'the level select');
            await playTaps(page, taps.way.slice(3, 4));
            await waitToLookLike(page, shots.room, "level 13's first view", 30_000);
            assertPicture(assert, await picture(page, 'room'), 'the room');

            await playTaps(page, taps.level13);
            await waitToLookLike(page, shots.escape, 'the escape and its score');
            await page.reload();
            const score = await page.evaluate(() => {
                const record = JSON.parse(localStorage.getItem('Ambrel') ?? '{}');
                return Number(record.gameScore13 ?? localStorage.getItem('gameScore13'));
            });
            assert.ok(score > 0, `the score kept is ${score}`);
        } finally {
            await context.close();
            server.close();
            await rm(site, { recursive: true });
        }
    });

    test('text set by code is drawn in the face that the art gives it, as on the desktop', { timeout: 240_000 }, async () => {
        const site = await siteCopy(withoutCards);
        const { server, context, page } = await atTitle(site);
        try {
            await playTaps(page, taps.way.slice(1, 3));
            await waitToLookLike(page, shots.select, 'the level select');
            await playTaps(page, taps.laptop);
            await waitToLookLike(page, shots.keys, "level 4's laptop with three keys typed");
            // The whole stage hardly tells one face from another; the typed line does.
            const distance = await distanceFrom(page, shots.keys, typed);
            await picture(page, 'typed');
            assert.ok(distance < 8, `the typed keys are ${distance.toFixed(1)} from the desktop's`);
        } finally {
            await context.close();
            server.close();
            await rm(site, { recursive: true });
        }
    });

    test('a browser without workers decodes the pictures on the page, and level 13 looks the same to its score', { timeout: 240_000 }, async () => {
        const site = await siteCopy(withoutCards);
        const { server, context, page } = await atTitle(site, () => delete window.Worker);
        try {
            await playTaps(page, taps.way.slice(1, 3));
            await waitToLookLike(page, shots.select, 'the level select');
            await playTaps(page, taps.way.slice(3, 4));
            await waitToLookLike(page, shots.room, "level 13's first view", 30_000);
            await playTaps(page, taps.level13);
            await waitToLookLike(page, shots.escape, 'the escape and its score');
        } finally {
            await context.close();
            server.close();
            await rm(site, { recursive: true });
        }
    });

    test('a picture that the screen changes by a pixel or two is resampled with the linear filter, one that it enlarges or shrinks with the finest, and each looks as the finest would make it', { timeout: 240_000 }, async () => {
        // Tells each resampling that the decoders do: the filter, and how much larger the picture is drawn.
        const watching = () => {
            const seen = (window.quillmoorResampled = []);
            new BroadcastChannel('quillmoor-resampled').onmessage = (event) => seen.push(event.data);
            const told = `(() => {
                const channel = new BroadcastChannel('quillmoor-resampled');
                const draw = OffscreenCanvasRenderingContext2D.prototype.drawImage;
                OffscreenCanvasRenderingContext2D.prototype.drawImage = function (image, x, y, width, height) {
                    if (width !== undefined) channel.postMessage({ quality: this.imageSmoothingQuality, scale: width / image.width, pixels: image.width * image.height });
                    return draw.apply(this, arguments);
                };
            })();\n`;
            const link = URL.createObjectURL;
            URL.createObjectURL = (blob) => link.call(URL, blob.type === 'text/javascript' ? new Blob([told, blob], { type: blob.type }) : blob);
        };
        /// The filters used up to now, and how far each large picture, put together from its bands, is from the same
        /// picture resampled whole with the finest filter.
        const check = (page) =>
            page.evaluate(() => {
                // The large pictures: a small one may gain a pixel in thirty, which is a change of size for it.
                const large = window.quillmoorResampled.filter((seen) => seen.pixels > 1 << 20);
                const qualities = [...new Set(large.map((seen) => seen.quality))];
                const scales = large.map((seen) => seen.scale);
                const pictures = Object.entries(browser.fitted)
                    .filter(([id]) => browser.images[id].width * browser.images[id].height > 1 << 20)
                    .map(([id, fitted]) => {
                        // Over something opaque, as the player sees it: where a picture is all but transparent, its
                        // colours alone would magnify a rounding.
                        const pixels = (parts) => {
                            const canvas = new OffscreenCanvas(fitted.width, fitted.height);
                            const pen = canvas.getContext('2d');
                            pen.fillStyle = '#808080';
                            pen.fillRect(0, 0, fitted.width, fitted.height);
                            pen.imageSmoothingEnabled = true;
                            pen.imageSmoothingQuality = 'high';
                            for (const part of parts) pen.drawImage(part.image, 0, part.top, part.width ?? part.image.width, part.height ?? part.image.height);
                            return pen.getImageData(0, 0, fitted.width, fitted.height).data;
                        };
                        const finest = pixels([{ image: browser.images[id], top: 0, width: fitted.width, height: fitted.height }]);
                        const joined = pixels(fitted.parts);
                        let largest = 0,
                            total = 0,
                            far = 0;
                        for (let i = 0; i < finest.length; ++i) {
                            const difference = Math.abs(finest[i] - joined[i]);
                            largest = Math.max(largest, difference);
                            total += difference;
                            if (difference > 16) ++far;
                        }
                        return { size: `${fitted.width}x${fitted.height}`, bands: fitted.parts.length, largest, mean: total / finest.length, far: far / finest.length };
                    });
                return { qualities, least: Math.min(...scales), most: Math.max(...scales), pictures };
            });
        // The phone's ratio, at which the art is drawn within a pixel or two of its own size; one that shrinks it,
        // and one that enlarges it.
        for (const [ratio, quality] of [[2.625, 'low'], [1.5, 'high'], [3.5, 'high']]) {
            const { server, context, page } = await atTitle(siteFolder, watching, ratio);
            try {
                await playTaps(page, taps.way.slice(1, 3));
                await waitToLookLike(page, shots.select, 'the level select');
                await playTaps(page, taps.way.slice(3, 4));
                await waitToLookLike(page, shots.room, "level 13's first view", 30_000);
                const { qualities, least, most, pictures } = await check(page);
                assert.deepEqual(qualities, [quality], `at ${ratio}, pictures from ${least} to ${most} times larger are resampled with ${qualities.join(' and ')}`);
                assert.ok(pictures.length > 0, `at ${ratio}, no large picture is resampled`);
                for (const { size, bands, largest, mean, far } of pictures) {
                    // The bands join seamlessly, and the linear filter keeps each pixel near what the finest makes.
                    assert.ok(mean < 1.5 && far < 0.002, `at ${ratio}, a picture of ${size} in ${bands} bands is ${mean.toFixed(2)} on average and up to ${largest} from the finest filter's, more than 16 in ${(far * 100).toFixed(2)}% of its channels`);
                }
            } finally {
                await context.close();
                server.close();
            }
        }
    });

    test('the pictures of a view that a tap brings are asked for at the tap, not at the next frame', { timeout: 240_000 }, async () => {
        // Counts the pictures given to the decoders while the page handles the finger's touch and lift, each from
        // before the game's own handler to after it.
        const counting = () => {
            const seen = (window.quillmoorTouch = { given: 0, from: 0, during: 0 });
            const post = Worker.prototype.postMessage;
            Worker.prototype.postMessage = function (message, ...rest) {
                if (message && message.bytes) ++seen.given;
                return post.call(this, message, ...rest);
            };
            for (const type of ['pointerdown', 'pointerup']) {
                addEventListener(type, () => (seen.from = seen.given), true);
                addEventListener(type, () => (seen.during += seen.given - seen.from));
            }
        };
        const site = await siteCopy(withoutCards);
        const { server, context, page } = await atTitle(site, counting);
        try {
            await playTaps(page, taps.way.slice(1, 3));
            await waitToLookLike(page, shots.select, 'the level select');
            await playTaps(page, taps.way.slice(3, 4));
            await waitToLookLike(page, shots.room, "level 13's first view", 30_000);
            await page.waitForTimeout(500);
            // The route's first tap goes to another view of the room.
            const tap = taps.level13.find((line) => line.startsWith('tap'));
            const before = await page.evaluate(() => window.quillmoorTouch.during);
            await playTaps(page, [tap]);
            const during = (await page.evaluate(() => window.quillmoorTouch.during)) - before;
            assert.ok(during > 0, `no picture was asked for while the page handled '${tap}'`);
        } finally {
            await context.close();
            server.close();
            await rm(site, { recursive: true });
        }
    });

    test("the phone's back button opens the exit dialog", { timeout: 240_000 }, async () => {
        const { server, context, page, url } = await atTitle();
        try {
            await page.goBack().catch(() => {});
            await page.waitForTimeout(1000);
            assert.equal(page.url(), url, 'the back button left the game');
            assert.ok((await distanceFrom(page, shots.title)) > 4, 'nothing came over the title');
            await picture(page, 'exit-dialog');
            // Its exit leaves the game, for the page that the tab showed before it.
            await playTaps(page, ['tap 510 400', 'wait 1000']);
            assert.notEqual(page.isClosed() ? 'closed' : page.url(), url, 'the exit did not leave the game');
        } finally {
            await context.close();
            server.close();
        }
    });

    test('at rest nothing is drawn, and a hidden page stops the tune', { timeout: 240_000 }, async () => {
        const { server, context, page } = await atTitle();
        try {
            // The first tap lets the browser sound; the tune starts with it.
            await playTaps(page, ['tap 640 100', 'wait 1500']);
            assert.ok(await page.evaluate(() => window.quillmoorSounds()), 'the tune does not sound after a tap');

            const before = await page.evaluate(() => ({ ...window.quillmoorSeen }));
            await page.waitForTimeout(3000);
            const rest = await page.evaluate(() => ({ ...window.quillmoorSeen }));
            assert.equal(rest.frames - before.frames, 0, 'animation frames were asked for at rest');
            assert.equal(rest.draws - before.draws, 0, 'the canvas was drawn on at rest');

            // This browser keeps every page it drives in sight, so the page is told it is hidden as a browser
            // tells it: the same state and the same event.
            const hide = (hidden) =>
                page.evaluate((hidden) => {
                    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
                    Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
                    document.dispatchEvent(new Event('visibilitychange'));
                }, hidden);
            await hide(true);
            await page.waitForTimeout(500);
            assert.ok(!(await page.evaluate(() => window.quillmoorSounds())), 'the tune goes on in the background');
            await hide(false);
            await page.waitForTimeout(500);
            assert.ok(await page.evaluate(() => window.quillmoorSounds()), 'the tune does not come back');
        } finally {
            await context.close();
            server.close();
        }
    });

    test('held upright, the game pauses under the turn card', { timeout: 240_000 }, async () => {
        const { server, context, page } = await atTitle();
        try {
            await playTaps(page, ['tap 640 100', 'wait 1500']);
            assert.ok(await page.evaluate(() => window.quillmoorSounds()), 'the tune does not sound after a tap');
            await page.setViewportSize(portrait);
            await page.waitForTimeout(500);
            assert.ok(await page.locator('#turn').isVisible());
            assert.ok(!(await page.evaluate(() => window.quillmoorSounds())), 'the tune goes on under the card');
            await page.setViewportSize(landscape);
            await page.waitForTimeout(500);
            assert.ok(await page.evaluate(() => window.quillmoorSounds()), 'the tune does not come back');
            await waitToLookLike(page, shots.title, 'the title again');
        } finally {
            await context.close();
            server.close();
        }
    });

    test('on a slow decoder the quill keeps writing, on the preloader and while a level loads', { timeout: 240_000 }, async () => {
        const site = await siteCopy(withoutCards);
        // The shell's pack is held back part way until the preloader has been watched, so that it lasts however
        // slowly the machine runs, and the level's pack until the loading indicator has.
        const shell = holding();
        const level = holding();
        const { server, url } = await serveHolding(site, { shell, level });
        const { context, page } = await phone(browser);
        /// Whether the game goes on drawing, as a quill that writes makes it do, while the stage still looks like the
        /// screen in `like` rather than the one that follows it.
        const moves = async (like, next) => {
            const drawn = () => page.evaluate(() => Module.framesDrawn ?? 0);
            const first = await drawn();
            for (const until = Date.now() + 10_000; Date.now() < until; await page.waitForTimeout(50)) {
                if ((await drawn()) >= first + 5) return (await distanceFrom(page, like)) < (await distanceFrom(page, next));
            }
            return false;
        };
        try {
            // A slow phone: each picture comes from the decoders a tenth of a second after it is asked for.
            await page.addInitScript(() => {
                const Decoder = window.Worker;
                window.Worker = class extends Decoder {
                    set onmessage(handler) {
                        super.onmessage = (event) => setTimeout(() => handler.call(this, event), 100);
                    }
                    get onmessage() {
                        return super.onmessage;
                    }
                };
            });
            await page.goto(url);
            await waitToLookLike(page, shots.preloader, 'the preloader', 20_000, shots.title);
            assert.ok(await moves(shots.preloader, shots.title), 'the quill stands still on the preloader');
            await picture(page, 'preloader-slow-decoder');
            shell.release();
            await waitToLookLike(page, shots.title, 'the title', 60_000, shots.preloader);
            await page.waitForTimeout(1500);

            await playTaps(page, taps.way.slice(1, 3));
            await waitToLookLike(page, shots.select, 'the level select');
            await playTaps(page, taps.way.slice(3, 4));
            await waitToLookLike(page, shots.loading, 'the loading indicator');
            assert.ok(await moves(shots.loading, shots.room), 'the quill stands still on the loading indicator');
            await picture(page, 'loading-slow-decoder');
            level.release();
            await waitToLookLike(page, shots.room, "level 13's first view", 30_000);
        } finally {
            level.release();
            shell.release();
            await context.close();
            server.close();
            await rm(site, { recursive: true });
        }
    });

    test('a package with a wrong digest is refused, and the level select still works', { timeout: 240_000 }, async () => {
        const site = await siteCopy(async (site) => {
            const pack = join(site, 'data/games/quillmoor/level13.pack');
            const bytes = await readFile(pack);
            bytes[bytes.length >> 1] ^= 0xff;
            await writeFile(pack, bytes);
            await withoutCards(site);
        });
        const { server, context, page } = await atTitle(site);
        try {
            // The level is chosen once the level select is seen, however slowly it comes.
            await playTaps(page, taps.way.slice(1, 3));
            await waitToLookLike(page, shots.select, 'the level select');
            await playTaps(page, taps.way.slice(3, 5));
            await waitToLookLike(page, shots.loading, 'the loading indicator');
            await page.waitForTimeout(2000);
            assert.ok((await distanceFrom(page, shots.room)) > 20, 'the room of a refused package came up');
            assert.ok(page.lines?.some((line) => /wrong digest/.test(line)), 'the refusal is not told');
            // The desktop has the room behind its options panel by then, so the panel is waited for as a change
            // from the indicator, and given the time its slide takes.
            await playTaps(page, taps.way.slice(5, 7));
            for (const until = Date.now() + 20_000; (await distanceFrom(page, shots.loading)) < 12; ) {
                assert.ok(Date.now() < until, 'the options panel does not open');
                await page.waitForTimeout(250);
            }
            await page.waitForTimeout(500);
            await playTaps(page, taps.way.slice(7, 8));
            await waitToLookLike(page, shots.selectAgain, 'the level select again');
            await playTaps(page, taps.way.slice(8));
            await waitToLookLike(page, shots.otherPage, 'the next page of levels');
        } finally {
            await context.close();
            server.close();
            await rm(site, { recursive: true });
        }
    });
});
