// Feeds any bytes to the scenario parser. Whatever parses must describe itself as text that
// parses back to the same expectation.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "app/Scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const busway::ScenarioParseResult result = busway::parseScenario(text, "fuzz.scenario");
    for (const busway::ScenarioCommand& command : result.file.commands) {
        const auto* expect = std::get_if<busway::scenario::Expect>(&command.action);
        if (!expect) continue;
        const busway::ScenarioParseResult again =
            busway::parseScenario("expect " + busway::describe(*expect), "again");
        if (!again.ok() || again.file.commands.size() != 1 ||
            again.file.commands.front().action != command.action)
            std::abort();
    }
    return 0;
}
