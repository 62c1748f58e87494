#pragma once

#include <algorithm>

#include "platform/core/Assets.h"
#include "platform/ui/ChoiceCodec.h"
#include "platform/ui/Graphic.h"

namespace busway {

enum class FillMethod { None, Horizontal, Vertical, Radial };

template <>
struct Choices<FillMethod> {
    static constexpr std::array<std::string_view, 4> names{"none", "horizontal", "vertical",
                                                           "radial"};
};
template <>
struct FieldCodec<FillMethod> : ChoiceCodec<FillMethod> {};

// A coloured rect or a sprite, optionally drawn only up to fillAmount along its fill method.
class Image : public Graphic {
    BUSWAY_COMPONENT(Image)
  public:
    Image() : Graphic(true) {}

    const SpriteRef& sprite() const { return sprite_; }
    void setSprite(SpriteRef sprite) { sprite_ = std::move(sprite); }
    // Scene files may hold any number; what is drawn is always within 0..1.
    float fillAmount() const { return std::clamp(fillAmount_, 0.0f, 1.0f); }
    void setFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod method) { fillMethod_ = method; }

    static void describe(Describe<Image>& d);

  private:
    SpriteRef sprite_;
    float fillAmount_ = 1.0f;
    FillMethod fillMethod_ = FillMethod::None;
};

}  // namespace busway
