#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/time/Time.h"

namespace longshot {

class Component;
class Log;
struct Operation;

// Calls of components' named operations after a delay, once or repeating, on game or real
// time. A repeating call keeps its schedule (each due time is the previous one plus the
// interval), so it never drifts. Calls of a destroyed component are dropped; calls of an
// inactive one still run.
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

    // Runs every call of this clock that is due at `now`, in due order, ties in order of
    // scheduling. A repeating call that fell several intervals behind runs once per interval.
    void RunDue(TimeKind kind, double now);

  private:
    struct Entry {
        double due;
        std::uint64_t order;
        Ref<Component> owner;
        const Operation* operation;
        double interval;
        bool cancelled;
    };
    struct Later {
        bool operator()(const Entry& a, const Entry& b) const {
            return a.due != b.due ? a.due > b.due : a.order > b.order;
        }
    };

    std::vector<Entry>& Queue(TimeKind kind) { return kind == TimeKind::Game ? game_ : real_; }
    void Push(std::vector<Entry>& queue, Entry entry);
    template <typename Match>
    void CancelWhere(Match&& match);

    Log& log_;
    std::vector<Entry> game_;  // min-heaps on (due, order)
    std::vector<Entry> real_;
    std::uint64_t lastOrder_ = 0;
};

}  // namespace longshot
