/*
 * Compares the pairs touching now with those kept from the previous pass, and returns the pairs
 * found in only one of the two lists as begun or ended.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>
#include <utility>

namespace longshot {

ContactTracker::Changes ContactTracker::Update(std::vector<ContactPair> now) {
    const auto byKey = [](const ContactPair& x, const ContactPair& y) { return x.key() < y.key(); };
    std::sort(now.begin(), now.end(), byKey);
    now.erase(
        std::unique(now.begin(), now.end(),
                    [](const ContactPair& x, const ContactPair& y) { return x.key() == y.key(); }),
        now.end());
    Changes changes;
    // Both inputs must be sorted by key. With 3-7 and 3-9 held and 3-9 and 4-5 now, 4-5 began and
    // 3-7 ended.
    std::set_difference(now.begin(), now.end(), touching_.begin(), touching_.end(),
                        std::back_inserter(changes.began), byKey);
    std::set_difference(touching_.begin(), touching_.end(), now.begin(), now.end(),
                        std::back_inserter(changes.ended), byKey);
    touching_ = std::move(now);
    return changes;
}

void ContactTracker::Forget(const Collider& collider) {
    std::erase_if(touching_, [&collider](const ContactPair& pair) {
        return pair.a == &collider || pair.b == &collider;
    });
}

}  // namespace longshot
