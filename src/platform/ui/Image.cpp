/*
 * Guards the fill amount of an image and lists its properties by name; each is written through its
 * setter, so the guard also covers writes through the field table.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/reflect/FieldTable.h"

namespace longshot {

void Image::SetFillAmount(float amount) {
    // Needed before the clamp, which would hand NaN through unchanged.
    if (std::isnan(amount)) {
        log().Warning("Image \"" + gameObject().name() +
                      "\" refused a fill amount that is not a number");
        return;
    }
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

const FieldTable& Image::Fields() {
    static constexpr Field fields[] = {
        MakeProperty<&Image::color, &Image::SetColor>("color"),
        MakeProperty<&Image::sprite, &Image::SetSprite>("sprite"),
        MakeProperty<&Image::fillAmount, &Image::SetFillAmount>("fillAmount"),
    };
    static const FieldTable table{fields};
    return table;
}

}  // namespace longshot
