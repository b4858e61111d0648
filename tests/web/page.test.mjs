// The page around the game, in a phone's browser: installable, kept for offline play, and turned to landscape.
import assert from 'node:assert/strict';
import { cp, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { serve } from '../../tools/web/serve.mjs';
import { assertPicture, launch, phone, picture, portrait, siteFolder } from './phone.mjs';

let browser;
before(async () => (browser = await launch()));
after(() => browser.close());

/// A page whose service worker has taken charge of it.
async function kept(page, url) {
    await page.goto(url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
}

test('the page is installable, with its own name, icons and landscape full screen', { timeout: 90_000 }, async () => {
    const { server, url } = await serve(siteFolder);
    try {
        const { context, page } = await phone(browser);
        await kept(page, url);
        const cdp = await context.newCDPSession(page);
        const { errors, data } = await cdp.send('Page.getAppManifest');
        assert.deepEqual(errors, []);
        const manifest = JSON.parse(data);
        assert.equal(manifest.name, 'Quillmoor');
        assert.equal(manifest.orientation, 'landscape');
        assert.equal(manifest.display, 'fullscreen');
        // The tests' browser is a private window, which is the one thing that it may say against installing.
        const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
        assert.deepEqual(installabilityErrors.filter((error) => error.errorId !== 'in-incognito'), []);

        // Each icon is the size that it is said to be.
        for (const icon of manifest.icons) {
            const size = await page.evaluate(async (src) => {
                const bitmap = await createImageBitmap(await (await fetch(src)).blob());
                return `${bitmap.width}x${bitmap.height}`;
            }, icon.src);
            assert.equal(size, icon.sizes, icon.src);
        }
        await context.close();
    } finally {
        server.close();
    }
});

test('once opened it plays offline, and a new build is taken at once', { timeout: 90_000 }, async () => {
    // A copy of the folder, so that a new build can be made of it.
    const site = await mkdtemp(join(tmpdir(), 'quillmoor-site-'));
    await cp(siteFolder, site, { recursive: true, dereference: true });
    let { server, url } = await serve(site);
    const port = server.address().port;
    const restart = async () => ({ server } = await serve(site, { port }));
    const size = (page, file) => page.evaluate((file) => fetch(file).then((r) => r.arrayBuffer()).then((b) => b.byteLength), file);
    try {
        const { context, page } = await phone(browser);
        await kept(page, url);
        const level = await size(page, 'data/level6.pack');
        assert.ok(level > 100_000);

        await new Promise((done) => server.close(done));
        await page.reload();
        assert.equal(await page.title(), 'Quillmoor');
        assert.ok(await page.locator('#stage').count());
        assert.equal(await size(page, 'data/level6.pack'), level, 'a pack once fetched is kept');
        await assert.rejects(size(page, 'data/games/quillmoor/level14.pack'), 'a pack never fetched is not made up');
        // The tune's player asks for parts of its file, and gets them from the copy kept at install.
        const part = await page.evaluate(async () => {
            const answer = await fetch('data/bgSound.wav', { headers: { Range: 'bytes=100-199' } });
            return { status: answer.status, bytes: [...new Uint8Array(await answer.arrayBuffer())] };
        });
        const tune = await readFile(join(site, 'data/bgSound.wav'));
        assert.deepEqual(part, { status: 206, bytes: [...tune.subarray(100, 200)] });

        // The next build: the page asks the server first, so it is never held back by what was kept.
        const script = join(site, 'page.js');
        await writeFile(script, (await readFile(script, 'utf8')) + '\nwindow.build = 2;\n');
        await restart();
        await page.reload();
        assert.equal(await page.evaluate(() => window.build), 2);
        await new Promise((done) => server.close(done));
        await page.reload();
        assert.equal(await page.evaluate(() => window.build), 2, 'the new build is what is kept');
        await context.close();
    } finally {
        server.close();
        await rm(site, { recursive: true });
    }
});

test('held upright, the page shows the drawn card and tells the game it is covered', { timeout: 90_000 }, async () => {
    const { server, url } = await serve(siteFolder);
    try {
        const { context, page } = await phone(browser, portrait);
        await page.addInitScript(() => {
            window.covered = [];
            document.addEventListener('quillmoor:covered', (event) => window.covered.push(event.detail));
        });
        await page.goto(url);
        const card = page.locator('#turn');
        assert.ok(await card.isVisible());
        await page.evaluate(() => document.fonts.ready);
        await page.waitForFunction(() => {
            const image = new Image();
            image.src = 'data/page/turn.webp';
            return image.complete;
        });
        assertPicture(assert, await picture(page, 'turn-card'), 'the turn card');

        await page.setViewportSize({ width: portrait.height, height: portrait.width });
        await page.waitForFunction(() => window.covered.at(-1) === false);
        assert.ok(!(await card.isVisible()));
        await page.setViewportSize(portrait);
        await page.waitForFunction(() => window.covered.at(-1) === true);
        assert.deepEqual(await page.evaluate(() => window.covered), [true, false, true]);
        await context.close();
    } finally {
        server.close();
    }
});

test('while the game is still coming, the page shows the moor, and then the game itself', { timeout: 90_000 }, async () => {
    const { server, url } = await serve(siteFolder);
    try {
        const { context, page } = await phone(browser);
        let let_through;
        const held = new Promise((resolve) => (let_through = resolve));
        await page.route('**/shell.pack', async (route) => {
            await held;
            await route.continue();
        });
        await page.goto(url);
        await page.waitForFunction(() => {
            const image = new Image();
            image.src = 'dusk.svg';
            return image.complete;
        });
        assertPicture(assert, await picture(page, 'before-the-game'), 'the page before the game');
        assert.ok(!(await page.locator('#stage').isVisible()), 'the blank stage hides the moor');

        let_through();
        await page.waitForFunction(() => document.documentElement.classList.contains('drawn'), null, { timeout: 30_000 });
        assert.ok(await page.locator('#stage').isVisible(), "the game's first picture is hidden");
        await context.close();
    } finally {
        server.close();
    }
});
