/*
 * Holds a number inside a range whose bounds can change. Values from callers and the stored value
 * after a change of rule all pass through Store, which refuses NaN, conforms the rest and notifies
 * if asked. The bounds are checked before they are stored, because Conform relies on the minimum
 * never exceeding the maximum.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log/Log.h"
#include "platform/reflect/FieldTable.h"

namespace longshot {

void Slider::SetMinValue(float minValue) {
    // Equal bounds are allowed. The check is against the current maximum, so moving a range of 0
    // to 1 up to 5 to 10 means setting the maximum first.
    if (!std::isfinite(minValue) || minValue > maxValue_) {
        RefuseBound("minimum", minValue);
        return;
    }
    minValue_ = minValue;
    Reconform();
}

void Slider::SetMaxValue(float maxValue) {
    // The mirror case: to move a range down, the minimum has to be set first.
    if (!std::isfinite(maxValue) || maxValue < minValue_) {
        RefuseBound("maximum", maxValue);
        return;
    }
    maxValue_ = maxValue;
    Reconform();
}

void Slider::SetWholeNumbers(bool wholeNumbers) {
    wholeNumbers_ = wholeNumbers;
    Reconform();
}

void Slider::SetValue(float value) {
    Store(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Store(value, false);
}

float Slider::Conform(float value) const {
    value = std::clamp(value, minValue_, maxValue_);
    if (wholeNumbers_) {
        // Rounding can leave a range with fractional bounds, so the bounds win: with a maximum of
        // 2.5, the value 2.5 rounds to 3 and comes back to 2.5.
        value = std::clamp(std::round(value), minValue_, maxValue_);
    }
    return value;
}

void Slider::Store(float value, bool notify) {
    // NaN would pass through the clamp and be stored. An infinite value needs no such check, as it
    // clamps to a bound.
    if (std::isnan(value)) {
        log().Warning("Slider \"" + gameObject().name() +
                      "\" refused a value that is not a number; it stays " +
                      std::to_string(value_));
        return;
    }
    const float conformed = Conform(value);
    if (conformed == value_) {
        return;
    }
    value_ = conformed;
    if (notify) {
        onValueChanged.Raise(value_);
    }
}

void Slider::Reconform() {
    // Notifies if the new rule moves the value, even when that value was last set without notice.
    Store(value_, true);
}

void Slider::RefuseBound(const char* bound, float refused) {
    log().Warning("Slider \"" + gameObject().name() + "\" refused " + bound + " " +
                  std::to_string(refused) + "; the range stays " + std::to_string(minValue_) +
                  " to " + std::to_string(maxValue_));
}

const FieldTable& Slider::Fields() {
    static constexpr Field fields[] = {
        MakeProperty<&Slider::minValue, &Slider::SetMinValue>("minValue"),
        MakeProperty<&Slider::maxValue, &Slider::SetMaxValue>("maxValue"),
        MakeProperty<&Slider::wholeNumbers, &Slider::SetWholeNumbers>("wholeNumbers"),
        MakeProperty<&Slider::value, &Slider::SetValue>("value"),
    };
    static const FieldTable table{fields};
    return table;
}

}  // namespace longshot
