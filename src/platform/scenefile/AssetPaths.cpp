/*
 * Checks asset names before they become paths, shortens paths for messages and reads whole files.
 */
#include "platform/scenefile/AssetPaths.h"

#include <fstream>
#include <sstream>

namespace busway {

bool isSafeAssetName(std::string_view name, bool allowFolders) {
    // Two dots are refused anywhere, so "a..b" fails as well as "../a".
    if (name.empty() || name.find("..") != std::string_view::npos) return false;
    for (const char c : name) {
        // The cast keeps bytes from 0x80 up, as in UTF-8 names, from counting as negative and
        // being refused.
        if (static_cast<unsigned char>(c) < 0x20 || c == '\\' || c == ':') return false;
        if (c == '/' && !allowFolders) return false;
    }
    // No leading, trailing or doubled '/', and no "." segment.
    std::size_t start = 0;
    while (true) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view segment = name.substr(start, end - start);
        if (segment.empty() || segment == ".") return false;
        if (end == name.size()) return true;
        start = end + 1;
    }
}

std::string displayPath(const std::string& assetsDir, std::string_view relative) {
    std::filesystem::path folder = std::filesystem::absolute(assetsDir).lexically_normal();
    // A trailing slash leaves the last component empty: "data/assets/" steps up to "data/assets",
    // whose filename is "assets".
    if (folder.filename().empty()) folder = folder.parent_path();
    return (folder.filename() / relative).generic_string();
}

bool readTextFile(const std::filesystem::path& path, std::string& text) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream content;
    content << in.rdbuf();
    text = std::move(content).str();
    // An empty file still succeeds: inserting nothing marks the string stream as failed, not the
    // input as bad.
    return !in.bad();
}

}  // namespace busway
