#pragma once

#include <string_view>

#include "platform/event/Event.h"
#include "platform/scene/Component.h"

namespace longshot {

class FieldTable;

// A value picked from a range (sensitivity, volume). The value always lies in the range.
class Slider : public Component {
  public:
    static constexpr std::string_view kTypeName = "Slider";

    // Raised with the new value whenever the stored value changes, whatever changed it.
    Event<float> onValueChanged;

    float minValue() const { return minValue_; }
    // Refused with a log line when above maxValue or not finite; the value is re-clamped.
    void SetMinValue(float minValue);
    float maxValue() const { return maxValue_; }
    // Refused with a log line when below minValue or not finite; the value is re-clamped.
    void SetMaxValue(float maxValue);
    bool wholeNumbers() const { return wholeNumbers_; }
    // Turning it on rounds the current value.
    void SetWholeNumbers(bool wholeNumbers);

    float value() const { return value_; }
    // Clamped into the range, then rounded when wholeNumbers (a fractional bound wins over
    // roundness). NaN is refused with a log line and the old value stays.
    void SetValue(float value);
    // As SetValue, but raises nothing: for code that mirrors a setting into the slider.
    void SetValueWithoutNotify(float value);

    static const FieldTable& Fields();

  private:
    float Conform(float value) const;
    void Store(float value, bool notify);
    void Reconform();
    void RefuseBound(const char* bound, float refused);

    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
};

}  // namespace longshot
