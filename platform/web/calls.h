#pragma once

#include <cstddef>
#include <cstdint>

// The browser's side of the web layer, in browser.js. Lengths are in bytes; a text is not terminated.
extern "C" {
void web_start();
void web_exit();
void web_open_link(const char* address, std::size_t length);
double web_now();

int web_canvas_width();
int web_canvas_height();
void web_begin(double left, double top, double width, double height);
void web_end();
void web_draw_image(int id, double a, double b, double c, double d, double x, double y, double alpha);
void web_draw_image_in(int id, double left, double top, double width, double height, double alpha);
void web_draw_text(const char* text, std::size_t length, int face, double size, std::uint32_t colour,
                   double anchor, double a, double b, double c, double d, double x, double y, double alpha);
void web_draw_line(const double* points, std::size_t count, std::uint32_t colour, double width, double alpha);
void web_request_frame();
void web_set_hand_cursor(int hand);

/// A picture of `width` by `height` pixels. A fit of 0 by 0, or of its own size, asks for no resampled copy.
void web_decode_image(int id, const char* bytes, std::size_t length, int width, int height, int fitWidth,
                      int fitHeight);
void web_image_pixels(int id, std::uint8_t* rgba);
void web_image_from_pixels(int id, const std::uint8_t* rgba, int width, int height, int fitWidth,
                           int fitHeight);
void web_image_size(int id, int* sizes);
void web_free_image(int id);

/// Fetches the font of one of `stage::Faces`; web_font_loaded tells when it is in, or cannot be had.
void web_load_font(int face, const char* address, std::size_t length);
void web_tune_load(const char* address, std::size_t length);
void web_tune_play();
void web_tune_stop();
int web_tune_playing();

/// Null if there is no such key; otherwise memory for the caller to free.
char* web_storage_get(const char* key, std::size_t length, std::size_t* size);
int web_storage_set(const char* key, std::size_t keyLength, const char* value, std::size_t valueLength);
void web_storage_remove(const char* key, std::size_t length);

/// A fetch that streams tells what its answer is by web_fetch_began, hands on each piece as it comes by
/// web_fetch_part, and then gives an empty answer. Past byte 0 (`from`), it asks for the rest of the file, if
/// the server's tag for it is still `tag`.
void web_fetch(int id, const char* address, std::size_t length, double limit, double milliseconds,
               int streams, double from, const char* tag, std::size_t tagLength);
void web_fetch_cancel(int id);

/// How many of the `room` bytes at `out` the raw deflate data filled, or -1 if it is damaged.
int web_inflate(const char* packed, std::size_t length, char* out, std::size_t room);
void web_sha256(const char* bytes, std::size_t length, char* hex);

/// The page's word over the game while it cannot go on: nothing if `heading` is empty, and a button that
/// reloads the page if `reload`.
void web_notice(const char* heading, std::size_t headingLength, const char* detail, std::size_t detailLength,
                int reload);
}
