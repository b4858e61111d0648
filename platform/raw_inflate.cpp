#include "platform/raw_inflate.h"

#include <zlib.h>

namespace platform {

std::optional<std::size_t> inflateRaw(std::string_view packed, char* out, std::size_t room) {
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = uInt(packed.size());
    stream.next_out = reinterpret_cast<Bytef*>(out);
    stream.avail_out = uInt(room);
    const int result = inflate(&stream, Z_FINISH);
    const std::size_t filled = room - stream.avail_out;
    inflateEnd(&stream);
    // A stream that fills all the room may run on beyond it; the caller gave one byte more to tell.
    if (result != Z_STREAM_END && !(result == Z_BUF_ERROR && stream.avail_out == 0)) return std::nullopt;
    return filled;
}

}  // namespace platform
