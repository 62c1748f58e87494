#pragma once

#include <glm/glm.hpp>

// Colours several models share, so trims, glass and lights read the same across the town.
namespace busway::art::palette {

inline constexpr glm::vec3 kGlass{0.13f, 0.18f, 0.25f};
inline constexpr glm::vec3 kGlassLight{0.28f, 0.38f, 0.48f};
inline constexpr glm::vec3 kTrim{0.13f, 0.13f, 0.15f};
inline constexpr glm::vec3 kUnderside{0.08f, 0.08f, 0.09f};
inline constexpr glm::vec3 kTyre{0.1f, 0.1f, 0.11f};
inline constexpr glm::vec3 kMetal{0.72f, 0.74f, 0.78f};
inline constexpr glm::vec3 kHeadlight{1.0f, 0.97f, 0.82f};
inline constexpr glm::vec3 kRearLight{0.86f, 0.08f, 0.06f};
inline constexpr glm::vec3 kIndicator{1.0f, 0.58f, 0.08f};
inline constexpr glm::vec3 kWhite{0.95f, 0.95f, 0.94f};
inline constexpr glm::vec3 kPlate{0.96f, 0.9f, 0.35f};
inline constexpr glm::vec3 kSignText{1.0f, 0.66f, 0.1f};
inline constexpr glm::vec3 kMarking{0.97f, 0.8f, 0.1f};

}  // namespace busway::art::palette
