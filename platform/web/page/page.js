// The page around the game: the kept copy that lets it play offline, the card that asks for the phone to be turned,
// and the button of the page's word that asks for a reload. The game itself draws on the canvas and knows nothing of
// them.

// A service worker may only be registered over HTTPS or from this machine: on a plain address on the network the
// game still plays, but is neither kept nor installable. It is registered once the shell's pack is in: keeping a copy
// fetches the program, the packs, the tune and the pictures of the page, and on a phone's slow line that would share
// the line with the game's own first downloads and hold back the preloader by seconds. Then it finds most of them in
// the browser's cache.
function keepForOfflinePlay() {
    navigator.serviceWorker.register('sw.js').catch((error) => console.warn('not kept for offline play:', error));
}
if ('serviceWorker' in navigator && window.isSecureContext) {
    if (typeof PerformanceObserver === 'undefined') {
        addEventListener('load', keepForOfflinePlay);
    } else {
        const watch = new PerformanceObserver((list, observer) => {
            if (!list.getEntries().some((entry) => entry.name.endsWith('/data/shell.pack'))) return;
            observer.disconnect();
            keepForOfflinePlay();
        });
        watch.observe({ type: 'resource', buffered: true });
    }
}

// Held upright, the rooms would be a strip across the middle of the screen: the card asks for a turn instead, and the
// game is told that it is out of sight, as when the page is hidden, so that its clock and tune stop under the card.
const upright = matchMedia('(orientation: portrait)');
function showTurnCard() {
    document.documentElement.classList.toggle('upright', upright.matches);
    document.dispatchEvent(new CustomEvent('quillmoor:covered', { detail: upright.matches }));
}
upright.addEventListener('change', showTurnCard);
showTurnCard();

// The first tap may take the game to the full screen and hold it in landscape, where the browser allows it; an
// installed game is started so already.
addEventListener(
    'pointerdown',
    () => {
        if (!matchMedia('(display-mode: browser)').matches || !matchMedia('(pointer: coarse)').matches) return;
        const page = document.documentElement;
        page.requestFullscreen?.({ navigationUI: 'hide' })
            .then(() => screen.orientation?.lock?.('landscape'))
            .catch(() => {});
    },
    { once: true, capture: true },
);

// Where the game cannot go on, its word over the page asks for the page to be loaded again.
document.querySelector('#notice button')?.addEventListener('click', () => location.reload());
