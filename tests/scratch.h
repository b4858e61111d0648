#pragma once

#include <filesystem>
#include <string>

#include "stage/pack.h"

/// A folder for one test's files, which goes with it.
class Scratch {
public:
    Scratch();
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    ~Scratch();

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path write(const std::string& name, const std::string& bytes) const;
    std::string read(const std::string& name) const;

    /// Bakes the inside of an SVG file, whose first line is that of the <svg> itself.
    std::string bake(const std::string& content, const std::string& rootAttributes = "") const;
    stage::PackPtr pack(const std::string& content, const std::string& rootAttributes = "") const;

private:
    std::filesystem::path path_;
};
