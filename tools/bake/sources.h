#pragma once

#include <deque>
#include <filesystem>
#include <map>
#include <string>

#include "tools/bake/formula.h"
#include "tools/bake/node.h"

namespace bake {

/// An SVG file as its artist wrote it, with all the files it includes and the data.json beside it.
/// They share one set of ids.
class Sources {
public:
    /// Throws SourceError for anything that would be drawn wrongly or not at all.
    explicit Sources(const std::filesystem::path& file);
    Sources(const Sources&) = delete;
    Sources& operator=(const Sources&) = delete;

    const Node& root() const { return documents_.front(); }
    const LevelData& data() const { return data_; }
    /// The element that `from` refers to.
    const Node& element(const std::string& id, const Node& from) const;
    /// Every file that was read.
    const std::deque<std::string>& files() const { return files_; }

private:
    void load(const std::filesystem::path& file);
    void loadData(const std::filesystem::path& file);
    void index(const Node& node);

    std::deque<std::string> files_;
    std::deque<Node> documents_;
    std::map<std::string, const Node*> ids_;
    LevelData data_;
};

std::string readFile(const std::filesystem::path& file);

}  // namespace bake
