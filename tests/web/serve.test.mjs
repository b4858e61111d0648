// The static server answers as a web host should, and never from outside its folder.
import assert from 'node:assert/strict';
import { mkdtemp, mkdir, writeFile } from 'node:fs/promises';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { serve } from '../../tools/web/serve.mjs';

let server, port, top;

before(async () => {
    // A secret beside the served folder, and one in a folder whose name starts like it.
    top = await mkdtemp(join(tmpdir(), 'quillmoor-serve-'));
    const site = join(top, 'site');
    await mkdir(join(site, 'games'), { recursive: true });
    await mkdir(join(site, 'empty'));
    await mkdir(join(top, 'site-private'));
    await writeFile(join(top, 'secret.txt'), 'secret');
    await writeFile(join(top, 'site-private', 'secret.txt'), 'secret');
    await writeFile(join(site, 'index.html'), '<!doctype html>');
    await writeFile(join(site, 'quillmoor.wasm'), Buffer.from([0, 0x61, 0x73, 0x6d]));
    await writeFile(join(site, 'manifest.webmanifest'), '{}');
    await writeFile(join(site, 'games', 'level13.pack'), 'PK');
    await writeFile(join(site, 'shell.pack'), '0123456789');
    ({ server } = await serve(site));
    port = server.address().port;
});
after(() => server.close());

/// Sends the path as written, without the client's own tidying.
function get(path, { method = 'GET', headers = {} } = {}) {
    return new Promise((done, fail) => {
        const ask = request({ host: '127.0.0.1', port, path, method, headers }, (response) => {
            let body = '';
            response.on('data', (chunk) => (body += chunk)).on('end', () => done({ statusCode: response.statusCode, headers: response.headers, body }));
        });
        ask.on('error', fail).end();
    });
}

test('files go out with the types that browsers insist on', async () => {
    for (const [path, type] of [
        ['/', 'text/html; charset=utf-8'],
        ['/quillmoor.wasm', 'application/wasm'],
        ['/manifest.webmanifest', 'application/manifest+json'],
        ['/games/level13.pack', 'application/octet-stream'],
    ]) {
        const { statusCode, headers } = await get(path);
        assert.equal(statusCode, 200, path);
        assert.equal(headers['content-type'], type, path);
        assert.equal(headers['x-content-type-options'], 'nosniff', path);
    }
});

test('nothing outside the folder is served, however the path is spelt', async () => {
    for (const path of [
        '/../secret.txt',
        '/%2e%2e/secret.txt',
        '/..%2fsecret.txt',
        '/games/..%2f..%2fsecret.txt',
        '/%2e%2e%5csecret.txt',
        '/../site-private/secret.txt',
        '/..%2fsite-private%2fsecret.txt',
        '//etc/passwd',
        '/%00index.html',
        '/%E0%A4%A',
    ]) {
        const { statusCode, body } = await get(path);
        assert.ok(statusCode === 404 || statusCode === 400, `${path}: ${statusCode}`);
        assert.doesNotMatch(body, /secret|root:/, path);
    }
});

test('a folder is never listed: it is its index.html, or nothing', async () => {
    assert.equal((await get('/games')).statusCode, 301);
    assert.equal((await get('/games')).headers.location, '/games/');
    for (const path of ['/games/', '/empty/']) {
        const { statusCode, body } = await get(path);
        assert.equal(statusCode, 404, path);
        assert.doesNotMatch(body, /level13/, path);
    }
});

test('only reading is allowed, and an unchanged file is not sent again', async () => {
    assert.equal((await get('/index.html', { method: 'PUT' })).statusCode, 405);
    const head = await get('/games/level13.pack', { method: 'HEAD' });
    assert.equal(head.statusCode, 200);
    assert.equal(head.headers['content-length'], '2');
    assert.equal(head.body, '');
    const again = await get('/games/level13.pack', { headers: { 'If-None-Match': head.headers.etag } });
    assert.equal(again.statusCode, 304);
});

test('a part of a file is sent as asked, and the whole when the part cannot be trusted', async () => {
    const { headers } = await get('/shell.pack', { method: 'HEAD' });
    assert.equal(headers['accept-ranges'], 'bytes');
    const tag = headers.etag;
    for (const [range, status, body, contentRange, extra = {}] of [
        ['bytes=2-5', 206, '2345', 'bytes 2-5/10'],
        ['bytes=4-', 206, '456789', 'bytes 4-9/10'],
        ['bytes=7-99', 206, '789', 'bytes 7-9/10'],
        ['bytes=-3', 206, '789', 'bytes 7-9/10'],
        ['bytes=4-', 206, '456789', 'bytes 4-9/10', { 'If-Range': tag }],
        // The file has changed since the first part came: all of it again.
        ['bytes=4-', 200, '0123456789', undefined, { 'If-Range': '"another"' }],
        ['bytes=10-', 416, '', 'bytes */10'],
        ['bytes=99-100', 416, '', 'bytes */10'],
        ['bytes=5-2', 200, '0123456789'],
        ['bytes=a-b', 200, '0123456789'],
        ['bytes=0-1,4-5', 200, '0123456789'],
        ['pages=1-2', 200, '0123456789'],
    ]) {
        const answer = await get('/shell.pack', { headers: { Range: range, ...extra } });
        const what = `${range} ${JSON.stringify(extra)}`;
        assert.equal(answer.statusCode, status, what);
        assert.equal(answer.body, body, what);
        assert.equal(answer.headers['content-range'], contentRange, what);
        assert.equal(Number(answer.headers['content-length']), body.length, what);
    }
});
