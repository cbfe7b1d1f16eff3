#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/scene/Component.h"

namespace longshot {

class FieldTable;

// Named bool parameters that renderers (the figure's skinned mesh) read to choose their pose.
// A parameter exists once it was set; reading one never set gives false.
class Animator : public Component {
  public:
    static constexpr std::string_view kTypeName = "Animator";

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    const std::map<std::string, bool, std::less<>>& parameters() const { return parameters_; }

    // "parameters" reads as {DeathB: false, Walk: true, …}.
    static const FieldTable& Fields();

  private:
    std::map<std::string, bool, std::less<>> parameters_;
};

}  // namespace longshot
