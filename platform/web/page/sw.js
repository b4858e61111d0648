// Keeps the game and every pack it has fetched, so that it plays offline from then on.
//
// Everything is asked of the network first and kept as it comes, and the kept copy answers only when the network
// does not. So a new build is seen on the next start, never hidden behind an old copy, and a level package is always
// the one that the settings' digest speaks of; the server's tags make asking again cheap. On first install the files
// that the title needs are fetched at once, so that a game installed and never played still starts offline.

const store = 'quillmoor';
// Filled in by the build: the files of the page, the program and the shell.
const core = self.quillmoorCore ?? ['./'];

self.addEventListener('install', (event) => {
    event.waitUntil(
        (async () => {
            const cache = await caches.open(store);
            await cache.addAll(core.map((file) => new Request(file, { cache: 'no-cache' })));
            await self.skipWaiting();
        })(),
    );
});

self.addEventListener('activate', (event) => {
    event.waitUntil(
        (async () => {
            for (const name of await caches.keys()) if (name !== store) await caches.delete(name);
            await self.clients.claim();
        })(),
    );
});

/// Only whole answers are kept: a part of a file, an error or an opaque answer would stand in for the file later.
function keepable(response) {
    return response.status === 200 && (response.type === 'basic' || response.type === 'cors');
}

/// The answer goes to the page as it comes, and is kept once all of it is in: the shell's pack shows its first
/// pictures before its last has come. A copy cut short is not kept.
async function answer(event) {
    const { request } = event;
    const cache = await caches.open(store);
    try {
        const response = await fetch(request, { cache: 'no-cache' });
        if (keepable(response)) event.waitUntil(cache.put(request, response.clone()).catch(() => {}));
        return response;
    } catch (offline) {
        const kept = await cache.match(request, { ignoreSearch: request.mode === 'navigate' });
        if (kept) return kept;
        throw offline;
    }
}

/// A part of a file, as the tune's player asks for it, or the game for the rest of a pack that broke off: offline,
/// cut from the whole file kept, unless that is not the file whose first part came, when all of it is sent.
async function answerPart(request) {
    try {
        return await fetch(request);
    } catch (offline) {
        const kept = await (await caches.open(store)).match(request.url);
        const range = /^bytes=(\d+)-(\d*)$/.exec(request.headers.get('range'));
        if (!kept || !range) throw offline;
        const asked = request.headers.get('if-range');
        if (asked && asked !== kept.headers.get('ETag') && asked !== kept.headers.get('Last-Modified')) return kept;
        const whole = await kept.blob();
        const first = Number(range[1]);
        const last = Math.min(range[2] ? Number(range[2]) : whole.size - 1, whole.size - 1);
        if (first > last) return new Response(null, { status: 416, headers: { 'Content-Range': `bytes */${whole.size}` } });
        return new Response(whole.slice(first, last + 1), {
            status: 206,
            headers: {
                'Content-Type': kept.headers.get('Content-Type') ?? 'application/octet-stream',
                'Content-Range': `bytes ${first}-${last}/${whole.size}`,
                'Content-Length': String(last - first + 1),
            },
        });
    }
}

self.addEventListener('fetch', (event) => {
    const { request } = event;
    if (request.method !== 'GET' || !request.url.startsWith('http')) return;
    event.respondWith(request.headers.has('range') ? answerPart(request) : answer(event));
});
