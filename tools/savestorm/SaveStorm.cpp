// Saves the store of a data folder as fast as it can until it is killed, for the crash trials:
// every save holds "a" and "b" equal (set together) and a padding string whose length changes
// the file's size.
//
//   busway_save_storm DATA_DIR
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>

#include "platform/core/SettingsStore.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: busway_save_storm DATA_DIR\n";
        return 2;
    }
    const std::string path = (std::filesystem::path(argv[1]) / "settings.json").string();
    busway::SettingsStore store(path, std::chrono::hours(1));
    for (std::int32_t count = store.getInt("a") + 1;; ++count) {
        const std::string padding(static_cast<std::size_t>(count % 64) * 16, 'x');
        store.setTogether({{"a", count}, {"b", count}, {"padding", padding}});
        store.flush();
    }
}
