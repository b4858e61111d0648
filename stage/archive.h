#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace stage {

/// The files inside a pack, as the platform unpacks them.
class Archive {
public:
    virtual ~Archive() = default;
    /// The whole of one file, checked against its checksum where the format has one. Throws PackError if
    /// it is missing, damaged or would unpack to more than `limit` bytes.
    virtual std::string read(const std::string& name, std::size_t limit) = 0;
};

/// Opens an archive held in memory, which must outlive it. Throws PackError if it is not one.
using Unpack = std::function<std::unique_ptr<Archive>(std::string_view bytes)>;

}  // namespace stage
