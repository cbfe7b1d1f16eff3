#include "platform/time/DelayedCalls.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"

namespace longshot {

void DelayedCalls::Schedule(Component& owner, std::string_view operation, double delay,
                            double interval, TimeKind kind, double now) {
    const Operation* found = owner.type().operations->Find(operation);
    const std::string where =
        "\"" + std::string(operation) + "\" on \"" + owner.gameObject().name() + "\"";
    if (found == nullptr) {
        log_.Warning("Delayed call of " + where + " refused: " + std::string(owner.type().name) +
                     " has no such operation");
        return;
    }
    if (found->arg != ArgKind::None) {
        log_.Warning("Delayed call of " + where + " refused: the operation takes an argument");
        return;
    }
    if (!std::isfinite(delay) || delay < 0) {
        delay = 0;
    }
    if (interval > 0 && interval < kMinimumInterval) {
        log_.Warning("Repeating call of " + where + " raised to the shortest interval");
        interval = kMinimumInterval;
    }
    Push(Queue(kind), Entry{now + delay, ++lastOrder_, RefTo(owner), found,
                            std::isfinite(interval) ? interval : 0, false});
}

void DelayedCalls::Push(std::vector<Entry>& queue, Entry entry) {
    queue.push_back(std::move(entry));
    std::push_heap(queue.begin(), queue.end(), Later{});
}

template <typename Match>
void DelayedCalls::CancelWhere(Match&& match) {
    // Marking keeps the heap order intact; marked entries are dropped when they come up.
    for (auto* queue : {&game_, &real_}) {
        for (auto& entry : *queue) {
            if (!entry.cancelled && match(entry)) {
                entry.cancelled = true;
            }
        }
    }
}

void DelayedCalls::Cancel(const Component& owner) {
    CancelWhere([&](const Entry& entry) { return entry.owner.get() == &owner; });
}

void DelayedCalls::Cancel(const Component& owner, std::string_view operation) {
    CancelWhere([&](const Entry& entry) {
        return entry.owner.get() == &owner && entry.operation->name == operation;
    });
}

bool DelayedCalls::IsPending(const Component& owner, std::string_view operation) const {
    for (const auto* queue : {&game_, &real_}) {
        for (const auto& entry : *queue) {
            if (!entry.cancelled && entry.owner.get() == &owner &&
                entry.operation->name == operation) {
                return true;
            }
        }
    }
    return false;
}

std::size_t DelayedCalls::pendingCount() const {
    std::size_t count = 0;
    for (const auto* queue : {&game_, &real_}) {
        count += static_cast<std::size_t>(std::count_if(
            queue->begin(), queue->end(),
            [](const Entry& entry) { return !entry.cancelled && entry.owner.get() != nullptr; }));
    }
    return count;
}

void DelayedCalls::RunDue(TimeKind kind, double now) {
    auto& queue = Queue(kind);
    while (!queue.empty() && queue.front().due <= now + kTimeTolerance) {
        std::pop_heap(queue.begin(), queue.end(), Later{});
        Entry entry = std::move(queue.back());
        queue.pop_back();
        Component* owner = entry.owner.get();
        if (entry.cancelled || owner == nullptr) {
            continue;
        }
        if (owner->gameObject().destroyRequested()) {
            continue;  // its object goes at the end of this frame
        }
        if (entry.interval > 0) {
            // Rescheduled before the call, so the call can cancel its own repetition.
            Entry next = entry;
            next.due += entry.interval;
            next.order = ++lastOrder_;
            Push(queue, std::move(next));
        }
        // A delayed call has no one to answer to; refusals show in the operation's own log.
        (void)entry.operation->call(owner, FieldValue{});
    }
}

}  // namespace longshot
