/*
 * Keeps delayed calls in reusable slots and orders them by due time in one heap per clock.
 * Schedule fills a slot, lists it under its owner and pushes a heap entry; RunDue pops due entries
 * and runs their operations. Cancelling frees slots without searching the heap: the entry left
 * behind no longer matches its slot's order number and is skipped or tidied away later. Slots,
 * owner lists and live counts must change together.
 */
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
    // An infinite or NaN interval is stored as 0 and so runs once; RunDue treats a negative one
    // the same way.
    const Slot slot = Allocate(
        Call{0, RefTo(owner), &owner, found, std::isfinite(interval) ? interval : 0, kind});
    byOwner_[&owner].push_back(slot);
    Queue& queue = QueueOf(kind);
    // Counted here and not in Push, because a repeating call pushes a new entry without becoming
    // another call.
    ++queue.live;
    Push(queue, now + delay, slot);
}

DelayedCalls::Slot DelayedCalls::Allocate(Call call) {
    if (freeSlots_.empty()) {
        calls_.push_back(std::move(call));
        return static_cast<Slot>(calls_.size() - 1);
    }
    const Slot slot = freeSlots_.back();
    freeSlots_.pop_back();
    calls_[slot] = std::move(call);
    return slot;
}

void DelayedCalls::Push(Queue& queue, double due, Slot slot) {
    // A fresh number retires any earlier entry of this slot. Numbers start at 1, leaving 0 to mark
    // free slots.
    const std::uint64_t order = ++lastOrder_;
    calls_[slot].order = order;
    queue.entries.push_back(Entry{due, order, slot});
    std::push_heap(queue.entries.begin(), queue.entries.end(), Later{});
}

void DelayedCalls::Release(Slot slot) {
    if (auto owned = byOwner_.find(calls_[slot].ownerKey); owned != byOwner_.end()) {
        std::vector<Slot>& slots = owned->second;
        if (auto place = std::find(slots.begin(), slots.end(), slot); place != slots.end()) {
            *place = slots.back();
            slots.pop_back();
        }
        if (slots.empty()) {
            byOwner_.erase(owned);
        }
    }
    Free(slot);
}

void DelayedCalls::Free(Slot slot) {
    Call& call = calls_[slot];
    // The queue is picked before the reset, which would turn a Real call into a Game one.
    Queue& queue = QueueOf(call.kind);
    call = Call{};
    freeSlots_.push_back(slot);
    // Lowered before tidying: RunDue has already popped the entry, so with one call left the check
    // would otherwise compute 0 - 1 and wrap.
    --queue.live;
    TidyIfMostlyDead(queue);
}

void DelayedCalls::TidyIfMostlyDead(Queue& queue) {
    // Each live call has exactly one live entry, so the rest are dead.
    if (queue.entries.size() - queue.live <= queue.live) {
        // With 5 live of 10 entries the heap is left alone; with 4 of 10, 6 are dead and it is
        // rebuilt.
        return;
    }
    std::erase_if(queue.entries, [this](const Entry& entry) { return !IsLiveEntry(entry); });
    std::make_heap(queue.entries.begin(), queue.entries.end(), Later{});
}

template <typename Match>
void DelayedCalls::CancelWhere(const Component& owner, Match&& match) {
    const auto owned = byOwner_.find(&owner);
    if (owned == byOwner_.end()) {
        return;
    }
    std::vector<Slot>& slots = owned->second;
    std::vector<Slot> going;
    std::erase_if(slots, [&](Slot slot) {
        const Call& call = calls_[slot];
        // A call whose owner is gone has lost its owner's address to a newer component.
        if (call.owner.get() == nullptr || match(call)) {
            going.push_back(slot);
            return true;
        }
        return false;
    });
    if (slots.empty()) {
        byOwner_.erase(owned);
    }
    for (const Slot slot : going) {
        Free(slot);
    }
}

void DelayedCalls::Cancel(const Component& owner) {
    CancelWhere(owner, [](const Call&) { return true; });
}

void DelayedCalls::Cancel(const Component& owner, std::string_view operation) {
    CancelWhere(owner, [&](const Call& call) { return call.operation->name == operation; });
}

bool DelayedCalls::IsPending(const Component& owner, std::string_view operation) const {
    const auto owned = byOwner_.find(&owner);
    if (owned == byOwner_.end()) {
        return false;
    }
    return std::any_of(owned->second.begin(), owned->second.end(), [&](Slot slot) {
        const Call& call = calls_[slot];
        // The address may since belong to a newer component, so the reference is checked as well.
        return call.owner.get() == &owner && call.operation->name == operation;
    });
}

std::size_t DelayedCalls::pendingCount() const {
    return static_cast<std::size_t>(std::count_if(
        calls_.begin(), calls_.end(),
        [](const Call& call) { return call.order != 0 && call.owner.get() != nullptr; }));
}

void DelayedCalls::RunDue(TimeKind kind, double now) {
    Queue& queue = QueueOf(kind);
    // Repeats go back into the same heap, so with due 1.0, interval 0.5 and now 2.1 the call runs
    // for 1.0, 1.5 and 2.0, leaving 2.5 queued. A call that an operation schedules on this clock
    // with no delay at this same time also runs in this pass.
    while (!queue.entries.empty() && queue.entries.front().due <= now + kTimeTolerance) {
        std::pop_heap(queue.entries.begin(), queue.entries.end(), Later{});
        const Entry entry = queue.entries.back();
        queue.entries.pop_back();
        if (!IsLiveEntry(entry)) {
            continue;
        }
        const Call& call = calls_[entry.slot];
        Component* owner = call.owner.get();
        if (owner == nullptr || !owner->IsLive()) {
            Release(entry.slot);  // destroy is never taken back, so the call is over
            continue;
        }
        // Copied out because Release clears the slot and the operation may itself schedule calls,
        // which can move calls_.
        const Operation* operation = call.operation;
        if (call.interval > 0) {
            // Rescheduled before the call, so the call can cancel its own repetition.
            Push(queue, entry.due + call.interval, entry.slot);
        } else {
            // Freed first, so the operation no longer finds this call pending and can schedule
            // itself again.
            Release(entry.slot);
        }
        // A delayed call has no one to answer to; refusals show in the operation's own log.
        (void)operation->call(owner, FieldValue{});
    }
}

}  // namespace longshot
