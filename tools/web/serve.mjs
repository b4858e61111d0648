#!/usr/bin/env node
// Serves one folder over HTTP, as a static web host would: the web build for a browser on this machine, or on a
// phone on the same network. Only files inside the folder are served; a folder is served by its index.html, never
// listed.
import { createReadStream } from 'node:fs';
import { realpath, stat } from 'node:fs/promises';
import { createServer } from 'node:http';
import { networkInterfaces } from 'node:os';
import { extname, resolve, sep } from 'node:path';
import { pathToFileURL } from 'node:url';

const types = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.json': 'application/json',
    '.webmanifest': 'application/manifest+json',
    '.wasm': 'application/wasm',
    '.png': 'image/png',
    '.jpg': 'image/jpeg',
    '.webp': 'image/webp',
    '.svg': 'image/svg+xml',
    '.otf': 'font/otf',
    '.wav': 'audio/wav',
    '.txt': 'text/plain; charset=utf-8',
};

/// The file that a request's path names inside `root`, or null if it names none there.
export function fileFor(root, target) {
    let path;
    try {
        path = decodeURIComponent(new URL(target, 'http://host').pathname);
    } catch {
        return null;
    }
    if (path.includes('\0') || path.includes('\\')) return null;
    const file = resolve(root, '.' + path);
    if (file !== root && !file.startsWith(root + sep)) return null;
    return path.endsWith('/') ? resolve(file, 'index.html') : file;
}

async function answer(root, request, response) {
    const send = (status, text, headers = {}) => {
        response.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8', ...headers });
        response.end(request.method === 'HEAD' ? undefined : text + '\n');
    };
    if (request.method !== 'GET' && request.method !== 'HEAD') return send(405, 'Method not allowed', { Allow: 'GET, HEAD' });
    const file = fileFor(root, request.url);
    if (!file) return send(404, 'Not found');
    let info;
    try {
        info = await stat(file);
    } catch {
        return send(404, 'Not found');
    }
    if (info.isDirectory()) return send(301, 'Moved', { Location: new URL(request.url, 'http://host').pathname + '/' });
    if (!info.isFile()) return send(404, 'Not found');

    const tag = `"${info.size.toString(36)}-${Math.floor(info.mtimeMs).toString(36)}"`;
    const headers = {
        'Content-Type': types[extname(file).toLowerCase()] ?? 'application/octet-stream',
        'X-Content-Type-Options': 'nosniff',
        // Always asked anew, so that a new build is seen at once; the tag saves sending what has not changed.
        'Cache-Control': 'no-cache',
        'Accept-Ranges': 'bytes',
        ETag: tag,
    };
    if (request.headers['if-none-match'] === tag) {
        response.writeHead(304, headers);
        return response.end();
    }
    // A part of the file, as a download that broke off asks for the rest; unless the file has changed since the
    // first part came, when the whole is sent.
    const ifRange = request.headers['if-range'];
    const range = ifRange === undefined || ifRange === tag ? rangeOf(request.headers.range, info.size) : null;
    if (range === 'unsatisfiable') {
        response.writeHead(416, { ...headers, 'Content-Range': `bytes */${info.size}`, 'Content-Length': 0 });
        return response.end();
    }
    const [first, last] = range ?? [0, info.size - 1];
    response.writeHead(range ? 206 : 200, {
        ...headers,
        'Content-Length': last - first + 1,
        ...(range && { 'Content-Range': `bytes ${first}-${last}/${info.size}` }),
    });
    if (request.method === 'HEAD' || last < first) return response.end();
    createReadStream(file, { start: first, end: last })
        .on('error', () => response.destroy())
        .pipe(response);
}

/// The bytes [first, last] of a file of `size` that a Range header asks for; null for the whole file, as when the
/// header is missing, malformed or asks for several ranges; 'unsatisfiable' if it asks only for what lies past the end.
export function rangeOf(header, size) {
    const asked = /^bytes=(\d*)-(\d*)$/.exec(header?.trim() ?? '');
    if (!asked || (asked[1] === '' && asked[2] === '')) return null;
    if (asked[1] === '') {
        const suffix = Number(asked[2]);
        return suffix === 0 || size === 0 ? 'unsatisfiable' : [Math.max(0, size - suffix), size - 1];
    }
    const first = Number(asked[1]);
    const last = asked[2] === '' ? Infinity : Number(asked[2]);
    if (last < first) return null;
    return first >= size ? 'unsatisfiable' : [first, Math.min(last, size - 1)];
}

/// The first address of this machine on a local network, for a phone beside it.
function lanAddress() {
    for (const list of Object.values(networkInterfaces())) {
        for (const entry of list ?? []) if (entry.family === 'IPv4' && !entry.internal) return entry.address;
    }
    throw new Error('no network address found besides 127.0.0.1');
}

/// Starts serving `folder`; resolves to the server and its address once it listens.
export async function serve(folder, { host = '127.0.0.1', port = 0 } = {}) {
    const root = await realpath(folder);
    const server = createServer((request, response) => {
        answer(root, request, response).catch(() => response.destroy());
    });
    await new Promise((done, fail) => server.once('error', fail).listen(port, host, done));
    const shown = host.includes(':') ? `[${host}]` : host;
    return { server, url: `http://${shown}:${server.address().port}/` };
}

const usage = 'usage: serve.mjs FOLDER [--port N] [--lan | --host ADDRESS]';

async function main(args) {
    let folder;
    const options = { port: 8080 };
    for (let i = 0; i < args.length; ++i) {
        if (args[i] === '--port') options.port = Number(args[++i]);
        else if (args[i] === '--host') options.host = args[++i];
        else if (args[i] === '--lan') options.host = lanAddress();
        else if (!folder && !args[i].startsWith('-')) folder = args[i];
        else throw new Error(usage);
    }
    if (!folder || !Number.isInteger(options.port) || !(options.host ?? '-')) throw new Error(usage);
    const { url } = await serve(folder, options);
    console.log(`Quillmoor is served at ${url} (Ctrl+C stops it)`);
}

if (import.meta.url === pathToFileURL(process.argv[1] ?? '').href) {
    main(process.argv.slice(2)).catch((error) => {
        console.error(error.message);
        process.exit(1);
    });
}
