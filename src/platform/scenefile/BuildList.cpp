/*
 * Reads the list of scenes from the build file and finds where a scene stands in it. Both entry
 * points go through readBuildFile, which loads the text and parses it into a Document.
 * loadBuildList then checks the parsed tree entry by entry, collecting faults with their place in
 * the tree and carrying on after each bad entry. buildListLocation keeps nothing between calls and
 * drops faults, since it only needs a position.
 */
#include "platform/scenefile/BuildList.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/FieldCodecs.h"
#include "platform/scenefile/AssetPaths.h"
#include "platform/scenefile/Document.h"
#include "platform/scenefile/Wording.h"

namespace busway {
namespace {

constexpr const char* kFile = "build.json";

bool readBuildFile(const std::string& assetsDir, Document& doc, FaultList& faults) {
    // Set before anything can fail, because the faults below and buildListLocation use the name
    // even when the file cannot be read.
    doc.file = displayPath(assetsDir, kFile);
    if (!readTextFile(std::filesystem::path(assetsDir) / kFile, doc.text)) {
        faults.add(Fault::at(doc.file, {}, "cannot read the build list"));
        return false;
    }
    if (std::optional<Fault> fault = parseDocument(doc)) {
        faults.add(*fault);
        return false;
    }
    return true;
}

}  // namespace

std::vector<std::string> loadBuildList(const std::string& assetsDir,
                                       std::vector<std::string>& errors) {
    std::vector<std::string> scenes;
    FaultList faults;
    Document doc;
    PathArena paths;
    if (readBuildFile(assetsDir, doc, faults)) {
        const nlohmann::json& root = doc.root;
        if (!root.is_object() || !root.contains("scenes")) {
            faults.add(doc, nullptr, FaultAt::Value,
                       "a build list holds { \"scenes\": [\"Startup\", ...] }");
        } else {
            // Unknown keys are reported without stopping, so the scenes are still read.
            for (auto it = root.begin(); it != root.end(); ++it)
                if (it.key() != "scenes")
                    faults.add(doc, paths.member(nullptr, it.key()), FaultAt::Key,
                               "unknown key " + inQuotes(it.key()) + " (a build list has: scenes)");
            const nlohmann::json& list = root["scenes"];
            const PathNode* listNode = paths.member(nullptr, "scenes");
            if (!list.is_array()) {
                faults.add(doc, listNode, FaultAt::Value,
                           "expected a list of scene names, found " + codec::typeNameOfJson(list));
            } else if (list.empty()) {
                faults.add(doc, listNode, FaultAt::Value,
                           "the list is empty (its first scene starts the game)");
            }
            // The array test is needed in the loop: size() is 1 for a JSON string or number, and
            // indexing one would throw.
            for (std::size_t i = 0; list.is_array() && i < list.size(); ++i) {
                const PathNode* node = paths.element(listNode, {}, i);
                if (!list[i].is_string()) {
                    faults.add(doc, node, FaultAt::Value,
                               "expected a scene name, found " + codec::typeNameOfJson(list[i]));
                    continue;
                }
                const std::string& name = list[i].get_ref<const std::string&>();
                // Searches only names accepted so far. An unsafe name is never among them, so each
                // repeat of it is reported as unsafe, not as a duplicate.
                const auto earlier = std::find(scenes.begin(), scenes.end(), name);
                if (!isSafeAssetName(name, false)) {
                    faults.add(doc, node, FaultAt::Value,
                               inQuotes(name) +
                                   " is not a scene name (a file name under scenes/, "
                                   "without '/', '\\', ':' or \"..\")");
                } else if (earlier != scenes.end()) {
                    faults.add(doc, node, FaultAt::Value,
                               inQuotes(name) + " is listed twice (first as scenes[" +
                                   std::to_string(earlier - scenes.begin()) + "])");
                } else {
                    scenes.push_back(name);
                }
            }
        }
    }
    // Faults are gathered by kind of check, unknown keys first, so they are sorted before they
    // reach the caller. Lines already in errors stay.
    for (const Fault& fault : faults.sorted())
        errors.push_back(fault.line);
    return scenes;
}

std::string buildListLocation(const std::string& assetsDir, std::string_view scene) {
    Document doc;
    FaultList ignored;
    // Without a parsed file there is nothing to search, so the location is the file with a default
    // position.
    if (!readBuildFile(assetsDir, doc, ignored)) return formatLocation(doc.file, {});
    // An empty JSON pointer means the whole document. It grows as far as the search gets: for
    // "Level1" in ["Startup", "Level1"] it ends as "/scenes/1", and for a name not listed it stays
    // "/scenes".
    std::string pointer;
    if (doc.root.is_object() && doc.root.contains("scenes")) {
        pointer = "/scenes";
        const nlohmann::json& list = doc.root["scenes"];
        for (std::size_t i = 0; list.is_array() && i < list.size(); ++i)
            if (list[i] == scene) {
                pointer += "/" + std::to_string(i);
                break;
            }
    }
    return formatLocation(doc.file,
                          locateJsonPointerValue(doc.text, pointer).value_or(TextPosition{}));
}

}  // namespace busway
