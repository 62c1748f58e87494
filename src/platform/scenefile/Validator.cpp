/*
 * Checks an assets folder by building everything in it, and describes a component type as text.
 * validateAssets sends the errors of the build list, the scenes and the prefabs through one
 * FaultPrinter, whose set of seen lines both filters repeats and gives the returned count.
 */
#include "platform/scenefile/Validator.h"

#include <memory>
#include <set>
#include <sstream>
#include <vector>

#include "platform/core/AssetRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scenefile/BuildList.h"
#include "platform/scenefile/SceneFileSource.h"

namespace busway {
namespace {

// Prints each line of `text` the first time it is seen: a faulty prefab shows up once, not once
// per scene that uses it.
class FaultPrinter {
  public:
    explicit FaultPrinter(std::ostream& out) : out_(out) {}

    // Empty text prints nothing, so callers can pass their error string without testing whether
    // the step succeeded.
    void print(const std::string& text) {
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);)
            if (!line.empty() && seen_.insert(line).second) out_ << line << '\n';
    }
    int count() const { return static_cast<int>(seen_.size()); }

  private:
    // The stream belongs to the caller and must outlive the printer.
    std::ostream& out_;
    std::set<std::string> seen_;
};

// The type information is not asked directly: a throwaway component is created and its class
// tested. A type that cannot be created counts as no behaviour.
bool isBehaviour(const TypeInfo& type) {
    if (!type.create) return false;
    const std::unique_ptr<Component> sample = type.create();
    return dynamic_cast<Behaviour*>(sample.get()) != nullptr;
}

}  // namespace

int validateAssets(const std::string& assetsDir, std::ostream& out) {
    FaultPrinter printer(out);
    std::vector<std::string> errors;
    std::vector<std::string> scenes = loadBuildList(assetsDir, errors);
    for (const std::string& error : errors)
        printer.print(error);

    // The registry is filled before the first build. It is global and is not restored afterwards,
    // so it keeps this folder's files.
    registerPlaceholderAssets();
    AssetRegistry::global().clearFiles();
    AssetRegistry::global().scanFolder(assetsDir);

    // One source serves both loops, so templates built for the scenes are reused when the prefabs
    // are checked.
    SceneFileSource source(assetsDir, scenes);
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        std::string error;
        std::unique_ptr<ParsedScene> parsed = source.parse(scenes[i], error);
        // Only the error matters, so the built scene is destroyed at once. If parse fails, its
        // message is already in the same string.
        if (parsed) source.build(*parsed, scenes[i], static_cast<int>(i), error);
        printer.print(error);
    }
    // Covers prefabs that no scene uses. Faults already printed for a scene are filtered out as
    // repeats.
    for (const std::string& prefab : source.prefabNames()) {
        std::string error;
        source.prefab(prefab, error);
        printer.print(error);
    }
    return printer.count();
}

std::string describeFields(const TypeInfo& type) {
    std::ostringstream out;
    out << type.name << (type.isScript ? " (script)" : " (component)") << '\n';
    out << "  fields:\n";
    // This field is not taken from type.fields, so it is written separately, and "(none)" below
    // has to allow for it.
    if (isBehaviour(type)) out << "    enabled: bool\n";
    for (const FieldInfo& field : type.fields)
        out << "    " << field.name << ": " << field.label << '\n';
    if (type.fields.empty() && !isBehaviour(type)) out << "    (none)\n";
    if (!type.methods.empty()) {
        out << "  methods:\n";
        for (const MethodInfo& method : type.methods)
            out << "    " << method.name << "("
                << (method.arg == ArgKind::None ? "" : argKindName(method.arg)) << ")\n";
    }
    if (!type.sequences.empty()) {
        out << "  sequences:\n";
        for (const SequenceInfo& sequence : type.sequences)
            out << "    " << sequence.name << '\n';
    }
    return out.str();
}

}  // namespace busway
