// A phone's browser with nothing watching the page: this machine's Chromium driven over its own debugging pipe,
// with only the input, screenshot and memory calls that the benchmark makes. A page driven through playwright has
// the inspector's network log on, which keeps a copy of every answer that the page fetches, and so a page that
// fetches a level's package at each start would seem to grow by the package; here nothing keeps them.
//
// It gives the few calls of a playwright page that the phone helpers use, so that the same taps and waits drive it.
import { spawn } from 'node:child_process';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromiumFlags, findChromium, landscape } from '../../tests/web/phone.mjs';

export async function bareBrowser() {
    const profile = await mkdtemp(join(tmpdir(), 'quillmoor-bare-'));
    const chromium = spawn(
        findChromium(),
        [
            '--headless',
            // Chromium's sandbox will not start as root; for anyone else it stays on.
            ...(process.getuid?.() === 0 ? ['--no-sandbox'] : []),
            '--remote-debugging-pipe',
            `--user-data-dir=${profile}`,
            ...chromiumFlags,
            'about:blank',
        ],
        { stdio: ['ignore', 'ignore', 'ignore', 'pipe', 'pipe'] },
    );
    const [, , , toChromium, fromChromium] = chromium.stdio;
    let nextId = 0;
    const waiting = new Map();
    let pending = '';
    fromChromium.setEncoding('utf8');
    fromChromium.on('data', (text) => {
        pending += text;
        let end;
        while ((end = pending.indexOf('\0')) >= 0) {
            const message = JSON.parse(pending.slice(0, end));
            pending = pending.slice(end + 1);
            const answer = waiting.get(message.id);
            if (!answer) continue;
            waiting.delete(message.id);
            if (message.error) answer.reject(new Error(`${answer.method}: ${message.error.message}`));
            else answer.resolve(message.result);
        }
    });
    const send = (method, params = {}, sessionId = undefined) =>
        new Promise((resolve, reject) => {
            const id = ++nextId;
            waiting.set(id, { resolve, reject, method });
            toChromium.write(`${JSON.stringify({ id, method, params, sessionId })}\0`);
        });

    return {
        send,
        async close() {
            await send('Browser.close').catch(() => {});
            await new Promise((resolve) => (chromium.exitCode === null ? chromium.once('exit', resolve) : resolve()));
            await rm(profile, { recursive: true, force: true });
        },
        /// A fresh tab as a phone in landscape, at the same size, pixel ratio and touch as the tests' phone.
        async phone() {
            const { targetId } = await send('Target.createTarget', { url: 'about:blank' });
            // Only this tab, so that the browser's processes are the page's.
            for (const target of (await send('Target.getTargets')).targetInfos) {
                if (target.type === 'page' && target.targetId !== targetId) await send('Target.closeTarget', { targetId: target.targetId });
            }
            const { sessionId } = await send('Target.attachToTarget', { targetId, flatten: true });
            const on = (method, params) => send(method, params, sessionId);
            await on('Emulation.setDeviceMetricsOverride', {
                ...landscape,
                screenWidth: landscape.width,
                screenHeight: landscape.height,
                deviceScaleFactor: 2.625,
                mobile: true,
                screenOrientation: { type: 'landscapePrimary', angle: 90 },
            });
            await on('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 1 });
            await on('Emulation.setUserAgentOverride', {
                userAgent:
                    'Mozilla/5.0 (Linux; Android 14; Pixel 7) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0.0.0 Mobile Safari/537.36',
            });
            const page = {
                send: on,
                /// Navigates, and returns once the new page's canvas is there: the navigation answers before
                /// the blank page has gone.
                async goto(url) {
                    await on('Page.navigate', { url });
                    const arrived = () => location.href !== 'about:blank' && !!document.getElementById('stage');
                    while (!(await page.evaluate(arrived).catch(() => false))) await page.waitForTimeout(20);
                },
                async evaluate(callback, argument) {
                    const { result, exceptionDetails } = await on('Runtime.evaluate', {
                        expression: `(${callback})(${JSON.stringify(argument)})`,
                        awaitPromise: true,
                        returnByValue: true,
                    });
                    if (exceptionDetails) throw new Error(exceptionDetails.exception?.description ?? exceptionDetails.text);
                    return result.value;
                },
                async screenshot({ clip, path } = {}) {
                    const { data } = await on('Page.captureScreenshot', { format: 'png', ...(clip && { clip: { ...clip, scale: 1 } }) });
                    const png = Buffer.from(data, 'base64');
                    if (path) await writeFile(path, png);
                    return png;
                },
                waitForTimeout: (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds)),
                touchscreen: {
                    async tap(x, y) {
                        await on('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
                        await on('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
                    },
                },
                context: () => ({
                    newCDPSession: async () => ({ send: on, detach: async () => {} }),
                }),
            };
            return page;
        },
    };
}
