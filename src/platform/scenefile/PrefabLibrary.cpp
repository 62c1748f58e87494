/*
 * Builds prefab files into object trees and keeps each one by name for the life of the library. A
 * lookup is answered from the map when it can be; otherwise nesting depth, name and file are
 * checked before build reads the file and creates its objects in the holding scene. The build
 * session is given this same library, so a prefab inside a prefab comes back through get while the
 * outer one is still under way. The list of names being built is what tells such a nested call
 * from a plain one.
 */
#include "platform/scenefile/PrefabLibrary.h"

#include <algorithm>
#include <filesystem>

#include "platform/scenefile/AssetPaths.h"
#include "platform/scenefile/BuildSession.h"
#include "platform/scenefile/Document.h"
#include "platform/scenefile/Nesting.h"
#include "platform/scenefile/ObjectReader.h"
#include "platform/scenefile/Wording.h"

namespace busway {
namespace {

namespace fs = std::filesystem;

std::string prefabFile(const std::string& name) {
    return "prefabs/" + name + ".json";
}

}  // namespace

PrefabLibrary::PrefabLibrary(std::string assetsDir, const std::vector<std::string>& buildList)
    : assetsDir_(std::move(assetsDir)), buildList_(buildList) {}

const PrefabTemplate* PrefabLibrary::get(std::string_view name, std::string& problem) {
    // build adds the map entry before it reads the file, so a name found here may still be
    // unfinished. If it is also in building_, the prefab has reached itself: a holding b holding a
    // reports "a > b > a".
    if (auto it = templates_.find(name); it != templates_.end()) {
        if (std::find(building_.begin(), building_.end(), name) == building_.end())
            return &it->second;
        std::string chain;
        for (const std::string& outer : building_)
            chain += outer + " > ";
        problem =
            "prefab " + inQuotes(name) + " contains itself (" + chain + std::string(name) + ")";
        return nullptr;
    }
    if (building_.size() >= static_cast<std::size_t>(kMaxPrefabNesting)) {
        problem = "prefabs nest deeper than " + std::to_string(kMaxPrefabNesting) + " levels (" +
                  building_.front() + " > ... > " + building_.back() + " > " + std::string(name) +
                  ")";
        return nullptr;
    }
    // Checked before the name becomes part of a path.
    if (!isSafeAssetName(name, true)) {
        problem =
            inQuotes(name) + " is not a prefab name (a file name under prefabs/, without \"..\")";
        return nullptr;
    }
    const std::string file = prefabFile(std::string(name));
    std::error_code ec;
    // With an error code, a failed query counts as a missing file and does not throw. No entry is
    // made, so a later call looks at the disk again.
    if (!fs::is_regular_file(fs::path(assetsDir_) / file, ec)) {
        const std::vector<std::string> known = names();
        problem = "no prefab " + inQuotes(name) + " (no file " + displayPath(assetsDir_, file) +
                  ")" + didYouMean(name, std::vector<std::string_view>(known.begin(), known.end()));
        return nullptr;
    }
    return &build(std::string(name));
}

const PrefabTemplate& PrefabLibrary::build(const std::string& name) {
    // References to map elements survive later insertions, so this one stays good while nested
    // prefabs add their own entries.
    PrefabTemplate& made = templates_[name];
    building_.push_back(name);
    const std::string rootName = fs::path(name).filename().string();

    Document doc;
    doc.file = displayPath(assetsDir_, prefabFile(name));
    std::optional<Fault> unreadable;
    if (!readTextFile(fs::path(assetsDir_) / prefabFile(name), doc.text))
        unreadable = Fault::at(doc.file, {}, "cannot read the prefab file");
    else
        unreadable = parseDocument(doc);

    // An unreadable file still gets a bare root, so the template has an object to copy, and the
    // stored fault is returned on later calls without another read.
    if (unreadable) {
        made.faults.push_back(*unreadable);
        made.root = &holding_.createObject(rootName);
    } else {
        BuildSession session(holding_, *this, buildList_);
        FileContext context{&doc, nullptr, nullptr};
        made.root = ObjectReader(session, context).readPrefab(doc.root, rootName);
        // The root is known only once readPrefab returns, and it has to be set before the queued
        // fields are read.
        context.prefabRoot = made.root;
        session.readQueuedFields();
        made.faults = session.faults().sorted();
    }
    building_.pop_back();
    return made;
}

std::vector<std::string> PrefabLibrary::names() const {
    std::vector<std::string> found;
    const fs::path folder = fs::path(assetsDir_) / "prefabs";
    std::error_code ec;
    // A missing folder sets the error code at once and gives an empty list.
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
        // "prefabs/hud/level_hud.json" becomes "hud/level_hud", with forward slashes on every
        // platform.
        found.push_back(it->path().lexically_relative(folder).replace_extension().generic_string());
    }
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace busway
