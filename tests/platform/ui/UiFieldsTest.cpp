/*
 * Checks how UI fields are read from JSON and that the UI types are registered under the names
 * scene files use. The reading tests call the field codec directly, with a reader that does
 * nothing but collect errors, so no scene has to be loaded. A bad value must report an error and
 * leave the field alone. The last test looks up each expected type and field in the global
 * registry.
 */
#include <gtest/gtest.h>

#include "tests/support/NullFieldReader.h"

#include <nlohmann/json.hpp>

#include "platform/core/TypeRegistry.h"
#include "platform/device/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/RegisterUiTypes.h"
#include "platform/ui/Text.h"

namespace busway {
namespace {

// Collects the errors a codec reports; the rest of the loader is not needed here.
struct ErrorsOnly : test::NullFieldReader {
    std::vector<std::string> errors;
    void error(const std::string& message) override { errors.push_back(message); }
};

// Uses a new reader for each call, so the result holds the errors of that call alone; an empty
// list means the value was accepted.
template <class T>
std::vector<std::string> readInto(T& out, const nlohmann::json& value) {
    ErrorsOnly reader;
    FieldCodec<T>::read(out, value, reader);
    return reader.errors;
}

TEST(UiFields, NamedChoicesReadTheirNamesAndReportOthers) {
    FillMethod fill = FillMethod::None;
    EXPECT_TRUE(readInto(fill, "radial").empty());
    EXPECT_EQ(fill, FillMethod::Radial);
    EXPECT_EQ(readInto(fill, "diagonal"),
              (std::vector<std::string>{"unknown value \"diagonal\", expected one of \"none\", "
                                        "\"horizontal\", \"vertical\", \"radial\""}));
    EXPECT_EQ(fill, FillMethod::Radial) << "a bad value leaves the field as it was";

    TextAlignment align = TextAlignment::Left;
    EXPECT_TRUE(readInto(align, "right").empty());
    EXPECT_EQ(choiceName(align), "right");
    // A number is refused even where it could be an index into the choices. Only the number of
    // errors is checked, not the wording.
    EXPECT_EQ(readInto(align, 2).size(), 1u);
}

TEST(UiFields, KeyFieldsHoldKeyNames) {
    std::optional<Key> key;
    EXPECT_TRUE(readInto(key, "W").empty());
    EXPECT_EQ(key, Key::W);
    EXPECT_EQ(readInto(key, "hyper"), (std::vector<std::string>{"unknown key \"hyper\""}));
    EXPECT_EQ(key, Key::W);
    // Null is a valid value here and clears the key, unlike the unknown name above, which leaves W
    // in place.
    EXPECT_TRUE(readInto(key, nullptr).empty());
    EXPECT_FALSE(key);
}

TEST(UiFields, EveryUiTypeIsRegisteredWithItsSceneFieldNames) {
    // Has to come before the lookups below, which would otherwise depend on some other test having
    // registered the types.
    registerUiTypes();
    // A lower limit, not a full list: a field that is missing or renamed fails the test, while an
    // extra one passes unnoticed.
    const std::vector<std::pair<const char*, std::vector<const char*>>> expected = {
        {"Canvas", {"sortOrder"}},
        {"UiRect", {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta"}},
        {"Text", {"text", "fontSize", "color", "alignment", "richText", "raycastTarget"}},
        {"Image", {"color", "sprite", "fillAmount", "fillMethod", "raycastTarget"}},
        {"Slider",
         {"minValue", "maxValue", "value", "wholeNumbers", "interactable", "onValueChanged"}},
        {"Toggle", {"isOn", "interactable", "onValueChanged", "graphic"}},
        {"Button", {"interactable", "onClick"}},
        {"PointerEvents", {"onPointerDown", "onPointerUp"}},
        {"KeyPointer", {"key"}},
    };
    for (const auto& [type, fields] : expected) {
        const TypeInfo* info = TypeRegistry::global().find(type);
        // Stops the test here on a missing type, as the lines below go through the pointer.
        ASSERT_NE(info, nullptr) << type;
        ASSERT_TRUE(info->create) << type;
        for (const char* field : fields)
            EXPECT_NE(info->field(field), nullptr) << type << "." << field;
    }
}

}  // namespace
}  // namespace busway
