// What the game asks of the browser. The C++ side of each call is in platform/web/; the page loads the
// inflater (fflate) and the digest (js-sha256) before the game.
mergeInto(LibraryManager.library, {
    $browser: {
        canvas: null,
        context: null,
        images: {},
        // Each picture's copy resampled to the size that it is drawn at, in bands of rows; what each was last
        // drawn at besides; the workers that decode them, and the pictures on their way.
        fitted: {},
        misses: {},
        decoders: null,
        decodes: {},
        fetches: {},
        tune: null,
        tuneWanted: false,
        leaving: false,

        text: function(pointer, length) {
            return UTF8ArrayToString(HEAPU8.subarray(pointer, pointer + length), 0, length);
        },
        // Hands bytes to C++ in memory that it frees.
        give: function(bytes, sizeOut) {
            const pointer = _malloc(Math.max(1, bytes.length));
            HEAPU8.set(bytes, pointer);
            HEAPU32[sizeOut >> 2] = bytes.length;
            return pointer;
        },
        css: function(rgb) {
            return '#' + (rgb & 0xffffff).toString(16).padStart(6, '0');
        },

        // How a copy is resampled. Across a real change of size, with the canvas's finest filter, which is too
        // dear for a frame; where it is to gain or lose no more than one pixel in fifty, as the art does on a
        // screen whose pixels are near those it was baked for, with the linear one: there each pixel of the copy
        // is made of its nearest in the picture, as the finest filter would make it, at a quarter of the cost.
        smoothing: function(width, height, fitWidth, fitHeight) {
            const near = function(to, from) { return Math.abs(to - from) <= from / 50; };
            return near(fitWidth, width) && near(fitHeight, height) ? 'low' : 'high';
        },
        // Resampling is what a frame costs, and art at rest is drawn at the same size frame after frame: a
        // picture is resampled once to that size, as the canvas would, and then only copied.
        resample: function(image, width, height) {
            const canvas = new OffscreenCanvas(width, height);
            const context = canvas.getContext('2d');
            context.imageSmoothingEnabled = true;
            context.imageSmoothingQuality = browser.smoothing(image.width, image.height, width, height);
            context.drawImage(image, 0, 0, width, height);
            return {width: width, height: height, parts: [{image: canvas.transferToImageBitmap(), top: 0}]};
        },
        setFitted: function(id, fitted) {
            const old = browser.fitted[id];
            if (old) for (const part of old.parts) part.image.close();
            if (fitted) browser.fitted[id] = fitted;
            else delete browser.fitted[id];
        },
        // Picture `id`'s copy at this size, if it has one. A picture drawn a few times running at a size that it
        // has no copy for gets one.
        fitting: function(id, width, height) {
            const fitted = browser.fitted[id];
            if (fitted && fitted.width === width && fitted.height === height) return fitted;
            const miss = browser.misses[id];
            if (!miss || miss.width !== width || miss.height !== height) {
                browser.misses[id] = {width: width, height: height, count: 1};
                return null;
            }
            if (++miss.count < 3 || typeof OffscreenCanvas === 'undefined') return null;
            delete browser.misses[id];
            browser.setFitted(id, browser.resample(browser.images[id], width, height));
            return browser.fitted[id];
        },

        // Pictures are decoded and resampled in workers, so that the game's thread only copies them. A large
        // picture is resampled in bands, each by a worker of its own, side by side. Each worker runs this.
        decoderSource: function() {
            self.onmessage = function(event) {
                const job = event.data;
                createImageBitmap(new Blob([job.bytes], {type: 'image/webp'})).then(function(image) {
                    let part = null;
                    if (job.rows > 0) {
                        const canvas = new OffscreenCanvas(job.width, job.rows);
                        const context = canvas.getContext('2d');
                        context.imageSmoothingEnabled = true;
                        context.imageSmoothingQuality = job.smoothing;
                        context.drawImage(image, 0, -job.top, job.width, job.height);
                        part = canvas.transferToImageBitmap();
                    }
                    if (!job.keep) {
                        image.close();
                        image = null;
                    }
                    const moved = [image, part].filter(Boolean);
                    self.postMessage({id: job.id, top: job.top, cost: job.cost, image: image, part: part}, moved);
                }, function() {
                    self.postMessage({id: job.id, cost: job.cost, failed: true});
                });
            };
        },
        startDecoders: function() {
            if (browser.decoders) return browser.decoders;
            browser.decoders = [];
            if (typeof Worker === 'undefined' || typeof OffscreenCanvas === 'undefined') return browser.decoders;
            const count = Math.max(1, Math.min(4, (navigator.hardwareConcurrency || 2) - 1));
            try {
                const code = URL.createObjectURL(
                    new Blob(['(' + browser.decoderSource + ')();'], {type: 'text/javascript'}));
                for (let i = 0; i < count; ++i) {
                    const decoder = {worker: new Worker(code), pending: 0};
                    decoder.worker.onmessage = function(event) {
                        decoder.pending -= event.data.cost;
                        browser.bandDone(event.data);
                    };
                    browser.decoders.push(decoder);
                }
            } catch (error) {
                for (const decoder of browser.decoders) decoder.worker.terminate();
                browser.decoders = [];
            }
            return browser.decoders;
        },
        bandDone: function(band) {
            const job = browser.decodes[band.id];
            job.failed = job.failed || !!band.failed;
            if (band.image) job.image = band.image;
            if (band.part) job.parts.push({image: band.part, top: band.top});
            if (--job.waiting > 0) return;
            delete browser.decodes[band.id];
            if (job.failed || !job.image) {
                if (job.image) job.image.close();
                for (const part of job.parts) part.image.close();
                return _web_image_decoded(band.id, 0);
            }
            browser.images[band.id] = job.image;
            if (job.parts.length) browser.fitted[band.id] = {width: job.width, height: job.height, parts: job.parts};
            _web_image_decoded(band.id, 1);
        },
    },

    web_start__deps: ['$browser'],
    web_start: function() {
        const canvas = document.getElementById('stage');
        browser.canvas = canvas;
        browser.context = canvas.getContext('2d', {alpha: false});

        const resize = function() {
            const ratio = window.devicePixelRatio || 1;
            const box = canvas.getBoundingClientRect();
            canvas.width = Math.max(1, Math.round(box.width * ratio));
            canvas.height = Math.max(1, Math.round(box.height * ratio));
            _web_exposed();
        };
        window.addEventListener('resize', resize);
        window.addEventListener('orientationchange', resize);
        if (window.visualViewport) window.visualViewport.addEventListener('resize', resize);
        resize();

        // One finger is the pointer; the others, and every gesture of the page, are ignored.
        let finger = null;
        // A tune that the title asked for before the browser allowed sound starts with the first tap.
        const allowSound = function() {
            if (browser.tuneWanted && browser.tune && browser.tune.paused) browser.tune.play().catch(function() {});
        };
        const point = function(event, kind) {
            const box = canvas.getBoundingClientRect();
            _web_pointer(kind, (event.clientX - box.left) * canvas.width / box.width,
                         (event.clientY - box.top) * canvas.height / box.height);
        };
        canvas.addEventListener('pointerdown', function(event) {
            event.preventDefault();
            if (!event.isPrimary || (event.pointerType === 'mouse' && event.button !== 0)) return;
            finger = event.pointerId;
            if (canvas.setPointerCapture) canvas.setPointerCapture(event.pointerId);
            allowSound();
            point(event, 0);
        });
        canvas.addEventListener('pointermove', function(event) {
            event.preventDefault();
            if (finger === null ? event.pointerType === 'mouse' : event.pointerId === finger) point(event, 1);
        });
        const lift = function(event) {
            event.preventDefault();
            if (event.pointerId !== finger) return;
            finger = null;
            point(event, 2);
            allowSound();
        };
        canvas.addEventListener('pointerup', lift);
        canvas.addEventListener('pointercancel', lift);
        for (const name of ['touchstart', 'touchmove', 'touchend', 'contextmenu', 'dblclick', 'selectstart',
                            'gesturestart']) {
            canvas.addEventListener(name, function(event) { event.preventDefault(); }, {passive: false});
        }

        // The back button leaves an entry that the game put on top of its own, and the game puts it back.
        history.pushState({quillmoor: true}, '');
        window.addEventListener('popstate', function() {
            if (browser.leaving) return;
            history.pushState({quillmoor: true}, '');
            _web_back();
        });
        // The page's turn card, held upright, hides the game as a hidden page does.
        let covered = document.documentElement.classList.contains('upright');
        const shown = function() {
            _web_foreground(document.visibilityState === 'visible' && !covered ? 1 : 0);
        };
        document.addEventListener('visibilitychange', shown);
        document.addEventListener('quillmoor:covered', function(event) {
            covered = event.detail;
            shown();
        });
        window.addEventListener('pagehide', function() { _web_foreground(0); });
        window.addEventListener('online', function() { _web_online(); });
        window.addEventListener('pageshow', function(event) {
            // Back from the browser's cache after the game was left: the back button is the game's again.
            if (event.persisted && browser.leaving) {
                browser.leaving = false;
                history.pushState({quillmoor: true}, '');
            }
            shown();
        });
    },

    web_exit__deps: ['$browser'],
    web_exit: function() {
        browser.leaving = true;
        // Past the game's two entries, to the page before it; a tab opened on the game alone is closed.
        history.go(-2);
        setTimeout(function() { window.close(); }, 300);
    },

    web_open_link__deps: ['$browser'],
    web_open_link: function(address, length) {
        window.open(browser.text(address, length), '_blank', 'noopener');
    },

    web_now: function() {
        return performance.now();
    },

    // Drawing

    web_canvas_width__deps: ['$browser'],
    web_canvas_width: function() { return browser.canvas.width; },
    web_canvas_height__deps: ['$browser'],
    web_canvas_height: function() { return browser.canvas.height; },

    web_begin__deps: ['$browser'],
    web_begin: function(left, top, width, height) {
        const context = browser.context;
        context.setTransform(1, 0, 0, 1, 0, 0);
        context.globalAlpha = 1;
        context.fillStyle = '#000';
        context.fillRect(0, 0, browser.canvas.width, browser.canvas.height);
        context.save();
        context.beginPath();
        context.rect(left, top, width, height);
        context.clip();
        context.imageSmoothingEnabled = true;
        context.imageSmoothingQuality = 'high';
    },

    web_end__deps: ['$browser'],
    web_end: function() {
        browser.context.restore();
        // For the page's tests and the benchmark: nothing is drawn at rest, and when the last picture was done.
        Module['framesDrawn'] = (Module['framesDrawn'] || 0) + 1;
        Module['lastFrameAt'] = performance.now();
        // The page shows its own picture of the moor until the first of the game's.
        if (!browser.drawn) document.documentElement.classList.add('drawn');
        browser.drawn = true;
    },

    web_draw_image__deps: ['$browser'],
    web_draw_image: function(id, a, b, c, d, x, y, alpha) {
        const image = browser.images[id];
        if (!image) return;
        const context = browser.context;
        context.globalAlpha = alpha;
        context.setTransform(a, b, c, d, x, y);
        context.drawImage(image, 0, 0);
    },

    web_draw_image_in__deps: ['$browser'],
    web_draw_image_in: function(id, left, top, width, height, alpha) {
        const image = browser.images[id];
        if (!image) return;
        const context = browser.context;
        context.globalAlpha = alpha;
        context.setTransform(1, 0, 0, 1, 0, 0);
        const fitted = width === image.width && height === image.height ? null : browser.fitting(id, width, height);
        if (!fitted) return context.drawImage(image, left, top, width, height);
        for (const part of fitted.parts) context.drawImage(part.image, left, top + part.top);
    },

    web_draw_text__deps: ['$browser'],
    web_draw_text: function(text, length, face, size, colour, anchor, a, b, c, d, x, y, alpha) {
        const context = browser.context;
        const words = browser.text(text, length);
        context.globalAlpha = alpha;
        context.setTransform(a, b, c, d, x, y);
        context.font = size + 'px QuillmoorFace' + face + ', serif';
        context.textBaseline = 'alphabetic';
        context.fillStyle = browser.css(colour);
        context.fillText(words, -context.measureText(words).width * anchor, 0);
    },

    web_draw_line__deps: ['$browser'],
    web_draw_line: function(points, count, colour, width, alpha) {
        const context = browser.context;
        const xy = HEAPF64.subarray(points >> 3, (points >> 3) + 2 * count);
        context.globalAlpha = alpha;
        context.setTransform(1, 0, 0, 1, 0, 0);
        context.strokeStyle = browser.css(colour);
        context.lineWidth = width;
        context.lineCap = 'square';
        context.lineJoin = 'miter';
        context.beginPath();
        context.moveTo(xy[0], xy[1]);
        for (let i = 1; i < count; ++i) context.lineTo(xy[2 * i], xy[2 * i + 1]);
        context.stroke();
    },

    web_set_hand_cursor__deps: ['$browser'],
    web_set_hand_cursor: function(hand) {
        browser.canvas.style.cursor = hand ? 'pointer' : 'default';
    },

    web_request_frame: function() {
        requestAnimationFrame(function() { _web_frame(); });
    },

    // Pictures, decoded by the browser off the game's thread

    web_decode_image__deps: ['$browser'],
    web_decode_image: function(id, bytes, length, width, height, fitWidth, fitHeight) {
        const decoders = browser.startDecoders();
        if (decoders.length) {
            // A band for each half a million pixels or so, and no more bands than workers.
            const bands = Math.max(1, Math.min(decoders.length, Math.round(fitWidth * fitHeight / (1 << 19))));
            const rows = Math.ceil(fitHeight / bands);
            browser.decodes[id] = {waiting: bands, failed: false, image: null, parts: [], width: fitWidth,
                                   height: fitHeight};
            for (let band = 0; band < bands; ++band) {
                // To the worker with the fewest pixels still to do, so that while one decodes a large picture
                // the others take the small ones.
                const decoder = decoders.reduce(function(a, b) { return b.pending < a.pending ? b : a; });
                const cost = width * height;
                decoder.pending += cost;
                // Each its own copy of the bytes, handed over whole; even a blob costs the game's thread.
                const copy = HEAPU8.slice(bytes, bytes + length).buffer;
                decoder.worker.postMessage({id: id, bytes: copy, width: fitWidth, height: fitHeight,
                                            top: band * rows, rows: Math.min(rows, fitHeight - band * rows),
                                            smoothing: browser.smoothing(width, height, fitWidth, fitHeight),
                                            cost: cost, keep: band === 0}, [copy]);
            }
            return;
        }
        const blob = new Blob([HEAPU8.slice(bytes, bytes + length)], {type: 'image/webp'});
        createImageBitmap(blob).then(function(bitmap) {
            browser.images[id] = bitmap;
            _web_image_decoded(id, 1);
        }, function() {
            _web_image_decoded(id, 0);
        });
    },

    // The straight RGBA of a decoded picture, into memory that C++ has set aside.
    web_image_pixels__deps: ['$browser'],
    web_image_pixels: function(id, out) {
        const image = browser.images[id];
        const canvas = document.createElement('canvas');
        canvas.width = image.width;
        canvas.height = image.height;
        const context = canvas.getContext('2d');
        context.drawImage(image, 0, 0);
        HEAPU8.set(context.getImageData(0, 0, image.width, image.height).data, out);
    },

    web_image_from_pixels__deps: ['$browser'],
    web_image_from_pixels: function(id, rgba, width, height, fitWidth, fitHeight) {
        const canvas = document.createElement('canvas');
        canvas.width = width;
        canvas.height = height;
        const pixels = new ImageData(new Uint8ClampedArray(HEAPU8.slice(rgba, rgba + 4 * width * height).buffer),
                                     width, height);
        canvas.getContext('2d').putImageData(pixels, 0, 0);
        browser.images[id] = canvas;
        if (fitWidth > 0 && fitHeight > 0 && (fitWidth !== width || fitHeight !== height) &&
            typeof OffscreenCanvas !== 'undefined') {
            browser.setFitted(id, browser.resample(canvas, fitWidth, fitHeight));
        }
    },

    web_image_size__deps: ['$browser'],
    web_image_size: function(id, sizes) {
        const image = browser.images[id];
        HEAP32[sizes >> 2] = image ? image.width : 0;
        HEAP32[(sizes >> 2) + 1] = image ? image.height : 0;
    },

    web_free_image__deps: ['$browser'],
    web_free_image: function(id) {
        const image = browser.images[id];
        if (image && image.close) image.close();
        delete browser.images[id];
        browser.setFitted(id, null);
        delete browser.misses[id];
    },

    // The fonts, the tune, the record

    web_load_font: function(face, address, length) {
        const font = new FontFace('QuillmoorFace' + face, 'url(' + JSON.stringify(UTF8ToString(address, length)) + ')');
        font.load().then(function(loaded) {
            document.fonts.add(loaded);
            _web_font_loaded(face, 1);
        }, function() {
            _web_font_loaded(face, 0);
        });
    },

    web_tune_load__deps: ['$browser'],
    web_tune_load: function(address, length) {
        browser.tune = new Audio();
        browser.tune.loop = true;
        // Fetched once it is first asked for: at the start it would share a phone's slow line with the shell's
        // pack, and it cannot sound before the first tap anyway.
        browser.tune.preload = 'none';
        browser.tune.src = UTF8ToString(address, length);
        Module['tune'] = browser.tune;
    },

    // Browsers hold back sound until the first tap; the pointer handler starts it then.
    web_tune_play__deps: ['$browser'],
    web_tune_play: function() {
        const tune = browser.tune;
        browser.tuneWanted = true;
        tune.preload = 'auto';
        tune.currentTime = 0;
        tune.play().catch(function() {});
    },

    web_tune_stop__deps: ['$browser'],
    web_tune_stop: function() {
        browser.tuneWanted = false;
        browser.tune.pause();
    },

    web_tune_playing__deps: ['$browser'],
    web_tune_playing: function() {
        return browser.tune && !browser.tune.paused ? 1 : 0;
    },

    web_storage_get__deps: ['$browser'],
    web_storage_get: function(key, length, sizeOut) {
        let value = null;
        try {
            value = localStorage.getItem(browser.text(key, length));
        } catch (error) {
        }
        if (value === null) return 0;
        return browser.give(new TextEncoder().encode(value), sizeOut);
    },

    web_storage_set__deps: ['$browser'],
    web_storage_set: function(key, keyLength, value, valueLength) {
        try {
            localStorage.setItem(browser.text(key, keyLength), browser.text(value, valueLength));
            return 1;
        } catch (error) {
            return 0;
        }
    },

    web_storage_remove__deps: ['$browser'],
    web_storage_remove: function(key, length) {
        try {
            localStorage.removeItem(browser.text(key, length));
        } catch (error) {
        }
    },

    // Downloads: at most `limit` bytes, within `seconds`.

    // A fetch that streams tells where its answer starts in the whole file, the whole's size (0 if it is not
    // known) and the server's tag for the file; then it hands each piece on as it comes, and ends with an empty
    // answer. Past byte 0 (`from`) it asks for the rest of the file, as it was when `tag` was given. A fetch that
    // the server refused ends with the server's number for its answer; one that had no answer, with 0.
    web_fetch__deps: ['$browser'],
    web_fetch: function(id, address, length, limit, milliseconds, streams, from, tag, tagLength) {
        const abort = new AbortController();
        let reason = 'took too long';
        const timer = setTimeout(function() { abort.abort(); }, milliseconds);
        browser.fetches[id] = function() {
            reason = 'cancelled';
            abort.abort();
        };
        const finish = function(bytes, error, status) {
            clearTimeout(timer);
            if (!browser.fetches[id]) return;
            delete browser.fetches[id];
            const message = new TextEncoder().encode(error);
            const text = _malloc(message.length + 1);
            HEAPU8.set(message, text);
            HEAPU8[text + message.length] = 0;
            const data = _malloc(Math.max(1, bytes.length));
            HEAPU8.set(bytes, data);
            _web_fetched(id, data, bytes.length, text, status || 0);
        };
        const headers = {};
        if (from > 0) {
            headers['Range'] = 'bytes=' + from + '-';
            if (tagLength) headers['If-Range'] = browser.text(tag, tagLength);
        }
        let total = 0;
        // A part is not for the browser's cache to answer or to keep.
        const cache = from > 0 ? 'no-store' : 'no-cache';
        fetch(browser.text(address, length), {signal: abort.signal, cache: cache, headers: headers}).then(async function(answer) {
            if (!answer.ok) return finish(new Uint8Array(0), 'the server answered ' + answer.status, answer.status);
            const declared = Number(answer.headers.get('Content-Length'));
            if (declared > limit) return finish(new Uint8Array(0), 'it is too large');
            if (streams) {
                // A part says where it lies in the whole; an ETag that is only weak cannot tell that the bytes are
                // the same, so the date stands in for it.
                const part = /^bytes (\d+)-\d+\/(\d+)$/.exec(answer.status === 206 ? answer.headers.get('Content-Range') : '');
                if (answer.status === 206 && !part) return finish(new Uint8Array(0), 'the server sent a part of no known place');
                const etag = answer.headers.get('ETag');
                const named = new TextEncoder().encode(
                    etag && !etag.startsWith('W/') ? etag : answer.headers.get('Last-Modified') || '');
                const text = _malloc(Math.max(1, named.length));
                HEAPU8.set(named, text);
                _web_fetch_began(id, part ? Number(part[1]) : 0, part ? Number(part[2]) : declared || 0, text, named.length);
            }
            const reader = answer.body.getReader();
            const parts = [];
            for (;;) {
                if (!browser.fetches[id]) return reader.cancel();
                const part = await reader.read();
                if (part.done) break;
                if (!browser.fetches[id]) return reader.cancel();
                total += part.value.length;
                if (total > limit) {
                    reader.cancel();
                    return finish(new Uint8Array(0), 'it is too large');
                }
                if (!streams) {
                    parts.push(part.value);
                    continue;
                }
                const data = _malloc(Math.max(1, part.value.length));
                HEAPU8.set(part.value, data);
                _web_fetch_part(id, data, part.value.length);
            }
            if (streams) return finish(new Uint8Array(0), '');
            const bytes = new Uint8Array(total);
            let at = 0;
            for (const part of parts) {
                bytes.set(part, at);
                at += part.length;
            }
            finish(bytes, '');
        }).catch(function(error) {
            finish(new Uint8Array(0), abort.signal.aborted ? reason
                                      : total > 0 ? 'the connection broke off' : 'the server cannot be reached');
        });
    },

    web_fetch_cancel__deps: ['$browser'],
    web_fetch_cancel: function(id) {
        const cancel = browser.fetches[id];
        delete browser.fetches[id];
        if (cancel) cancel();
    },

    // The page's word over the game, in the page's own card.
    web_notice__deps: ['$browser'],
    web_notice: function(heading, headingLength, detail, detailLength, reload) {
        const box = document.getElementById('notice');
        if (!box) return;
        box.hidden = headingLength === 0;
        box.querySelector('.heading').textContent = browser.text(heading, headingLength);
        box.querySelector('.detail').textContent = browser.text(detail, detailLength);
        box.querySelector('button').hidden = !reload;
    },

    // The archive's files and the digest

    web_inflate: function(packed, length, out, room) {
        try {
            return fflate.inflateSync(HEAPU8.subarray(packed, packed + length), {out: HEAPU8.subarray(out, out + room)})
                .length;
        } catch (error) {
            return -1;
        }
    },

    web_sha256__deps: ['$browser'],
    web_sha256: function(bytes, length, out) {
        stringToUTF8(sha256.hex(HEAPU8.subarray(bytes, bytes + length)), out, 65);
    },
});
