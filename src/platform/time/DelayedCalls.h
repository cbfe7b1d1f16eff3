#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/time/Time.h"

namespace longshot {

class Component;
class Log;
struct Operation;

// Calls of components' named operations after a delay, once or repeating, on game or real
// time. A repeating call keeps its schedule (each due time is the previous one plus the
// interval), so it never drifts. Calls of a component that is no longer live (its destroy or
// its object's was asked for) are dropped; calls of an inactive one still run.
//
// Scheduling and running cost O(log n); cancelling costs O(calls of that component) plus
// O(log n) amortised, since a cancelled call leaves a dead entry in its queue that is tidied
// away once dead entries outnumber live ones.
class DelayedCalls {
  public:
    // Intervals shorter than this are raised to it, so a repeating call always moves on.
    static constexpr double kMinimumInterval = 0.001;

    explicit DelayedCalls(Log& log) : log_(log) {}

    // interval 0 means once. Unknown operations, and operations that need an argument, are
    // refused with a log line.
    void Schedule(Component& owner, std::string_view operation, double delay, double interval,
                  TimeKind kind, double now);
    void Cancel(const Component& owner);
    void Cancel(const Component& owner, std::string_view operation);
    bool IsPending(const Component& owner, std::string_view operation) const;
    std::size_t pendingCount() const;
    // Entries held by both queues, dead ones not yet tidied away included.
    std::size_t queuedCount() const { return game_.entries.size() + real_.entries.size(); }

    // Runs every call of this clock that is due at `now`, in due order, ties in order of
    // scheduling. A repeating call that fell several intervals behind runs once per interval.
    void RunDue(TimeKind kind, double now);

  private:
    using Slot = std::uint32_t;

    // A scheduled call. Its slot is reused once the call is over or cancelled.
    struct Call {
        std::uint64_t order = 0;  // that of its one live queue entry; 0 while the slot is free
        Ref<Component> owner;
        const Component* ownerKey = nullptr;  // finds the owner's list, never dereferenced
        const Operation* operation = nullptr;
        double interval = 0;
        TimeKind kind = TimeKind::Game;
    };
    // An entry is live while its call's order is still its own.
    struct Entry {
        double due;
        std::uint64_t order;
        Slot slot;
    };
    struct Later {
        bool operator()(const Entry& a, const Entry& b) const {
            return a.due != b.due ? a.due > b.due : a.order > b.order;
        }
    };
    struct Queue {
        std::vector<Entry> entries;  // min-heap on (due, order)
        std::size_t live = 0;        // calls whose live entry is in here
    };

    Queue& QueueOf(TimeKind kind) { return kind == TimeKind::Game ? game_ : real_; }
    bool IsLiveEntry(const Entry& entry) const { return calls_[entry.slot].order == entry.order; }
    Slot Allocate(Call call);
    void Push(Queue& queue, double due, Slot slot);
    // Release drops the call from its owner's list too; Free leaves that to the caller.
    void Release(Slot slot);
    void Free(Slot slot);
    void TidyIfMostlyDead(Queue& queue);
    template <typename Match>
    void CancelWhere(const Component& owner, Match&& match);

    Log& log_;
    std::vector<Call> calls_;
    std::vector<Slot> freeSlots_;
    std::unordered_map<const Component*, std::vector<Slot>> byOwner_;
    Queue game_;
    Queue real_;
    std::uint64_t lastOrder_ = 0;
};

}  // namespace longshot
