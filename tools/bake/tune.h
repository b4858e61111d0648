#pragma once

#include <filesystem>
#include <string>

namespace bake {

/// Plays a score (see assets/tune/quillmoor.score) into the bytes of a WAV file that loops without a seam.
std::string renderTune(const std::filesystem::path& score);

}  // namespace bake
