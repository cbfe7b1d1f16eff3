#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace longshot {

class Random;

// Whether a simulated network has an ad when one is asked for: always, never, or with a
// probability drawn from the engine's seeded generator, so the same seed fills the same loads.
class AdFill {
  public:
    enum class Mode { Always, Never, Probability };

    static AdFill Always() { return AdFill(Mode::Always, 1); }
    static AdFill Never() { return AdFill(Mode::Never, 0); }
    // probability must lie in [0, 1]; Parse is the checked way in.
    static AdFill WithProbability(double probability) {
        return AdFill(Mode::Probability, probability);
    }
    // "always", "never", or a number from 0 to 1 ("0.25"); nothing for anything else.
    static std::optional<AdFill> Parse(std::string_view text);

    Mode mode() const { return mode_; }
    double probability() const { return probability_; }
    // Only a probability draws from the generator; always and never leave it untouched.
    bool Decide(Random& random) const;
    std::string ToText() const;

    friend bool operator==(const AdFill&, const AdFill&) = default;

  private:
    AdFill(Mode mode, double probability) : mode_(mode), probability_(probability) {}

    Mode mode_;
    double probability_;
};

}  // namespace longshot
