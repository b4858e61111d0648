// Put into the page before anything of its own runs: counts what the page asks of the browser, so that a test can
// see whether anything was drawn and whether the tune sounds. It changes nothing that the page does.
(() => {
    const seen = (window.quillmoorSeen = { frames: 0, draws: 0, sounding: new Set(), media: new Set() });
    const count = (object, names, field) => {
        for (const name of names) {
            const original = object.prototype[name];
            if (typeof original !== 'function') continue;
            object.prototype[name] = function (...args) {
                ++seen[field];
                if (this.canvas?.id === 'stage') seen.drewOnStage?.();
                return original.apply(this, args);
            };
        }
    };
    const frame = window.requestAnimationFrame;
    window.requestAnimationFrame = function (callback) {
        ++seen.frames;
        return frame.call(window, callback);
    };
    count(CanvasRenderingContext2D, ['drawImage', 'fillRect', 'clearRect', 'putImageData', 'fill', 'stroke', 'fillText'], 'draws');
    for (const gl of [window.WebGLRenderingContext, window.WebGL2RenderingContext]) {
        if (gl) count(gl, ['drawArrays', 'drawElements', 'clear', 'texImage2D', 'texSubImage2D'], 'draws');
    }
    if (window.ImageBitmapRenderingContext) count(ImageBitmapRenderingContext, ['transferFromImageBitmap'], 'draws');

    // A tune sounds while a source plays into a running context, or a media element plays.
    const start = AudioScheduledSourceNode.prototype.start;
    AudioScheduledSourceNode.prototype.start = function (...args) {
        seen.sounding.add(this);
        this.addEventListener('ended', () => seen.sounding.delete(this));
        return start.apply(this, args);
    };
    const stop = AudioScheduledSourceNode.prototype.stop;
    AudioScheduledSourceNode.prototype.stop = function (...args) {
        seen.sounding.delete(this);
        return stop.apply(this, args);
    };
    const play = HTMLMediaElement.prototype.play;
    HTMLMediaElement.prototype.play = function (...args) {
        seen.media.add(this);
        return play.apply(this, args);
    };
    window.quillmoorSounds = () =>
        [...seen.sounding].some((source) => source.context.state === 'running') ||
        [...seen.media].some((media) => !media.paused && !media.muted && media.volume > 0);
})();

// The moments at which pictures were finished: the end of each task that drew on the game's canvas (not on one that
// is never shown, such as one that a glow is worked out on), and of each touch.
(() => {
    const seen = window.quillmoorSeen;
    seen.pictures = [];
    seen.touches = [];
    let drawing = false;
    const channel = new MessageChannel();
    channel.port1.onmessage = () => {
        drawing = false;
        seen.pictures.push(performance.now());
    };
    seen.drewOnStage = () => {
        if (drawing) return;
        drawing = true;
        channel.port2.postMessage(0);
    };
    for (const type of ['touchstart', 'touchend']) {
        addEventListener(type, () => seen.touches.push({ type, at: performance.now() }), { capture: true });
    }
})();
