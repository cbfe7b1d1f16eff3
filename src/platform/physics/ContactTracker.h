#pragma once

#include <cstdint>
#include <vector>

namespace longshot {

class Collider;

// Two colliders touching, by the ids the world gave them (lower first).
struct ContactPair {
    std::uint32_t first;
    std::uint32_t second;
    Collider* a;
    Collider* b;
    bool trigger;

    std::uint64_t key() const { return (std::uint64_t{first} << 32) | second; }
};

// The pairs touching at the last contact pass, so the next one can say which began and which
// ended.
class ContactTracker {
  public:
    struct Changes {
        std::vector<ContactPair> began;
        std::vector<ContactPair> ended;
    };

    // Takes the pairs touching now (any order, no repeats needed) and returns the differences.
    Changes Update(std::vector<ContactPair> now);
    // A collider that left the world for good: its pairs end without a report.
    void Forget(const Collider& collider);
    bool empty() const { return touching_.empty(); }

  private:
    std::vector<ContactPair> touching_;  // sorted by key
};

}  // namespace longshot
