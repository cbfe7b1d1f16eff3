#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace longshot {

class Subscription;

namespace detail {

// The part of an event a subscription can reach without owning the event.
class EventStateBase {
  public:
    virtual ~EventStateBase() = default;
    virtual void Unsubscribe(std::uint64_t id) = 0;
};

}  // namespace detail

// Move-only handle of one listener; destroying or resetting it unsubscribes. Safe to outlive
// the event it came from.
class Subscription {
  public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventStateBase> event, std::uint64_t id)
        : event_(std::move(event)), id_(id) {}
    Subscription(Subscription&& other) noexcept
        : event_(std::move(other.event_)), id_(std::exchange(other.id_, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            event_ = std::move(other.event_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (auto event = event_.lock()) {
            event->Unsubscribe(id_);
        }
        event_.reset();
        id_ = 0;
    }
    bool active() const { return id_ != 0 && !event_.expired(); }

  private:
    std::weak_ptr<detail::EventStateBase> event_;
    std::uint64_t id_ = 0;
};

// A typed event. Listeners run in subscription order; a listener may unsubscribe itself or
// others, subscribe new ones (they first hear the next raise) or destroy the event's owner
// while a raise is running.
template <typename... Args>
class Event {
  public:
    using Listener = std::function<void(Args...)>;

    Event() : state_(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Subscribe(Listener listener) {
        const std::uint64_t id = ++state_->lastId;
        state_->listeners.push_back({id, std::move(listener)});
        return Subscription(state_, id);
    }

    bool HasListeners() const {
        for (const auto& entry : state_->listeners) {
            if (entry.listener) {
                return true;
            }
        }
        return false;
    }

    void Raise(Args... args) const {
        // Keep the state alive even if a listener destroys the event's owner.
        std::shared_ptr<State> state = state_;
        const std::size_t count = state->listeners.size();
        ++state->raising;
        for (std::size_t i = 0; i < count; ++i) {
            // Copy: the vector may grow while the listener runs.
            Listener listener = state->listeners[i].listener;
            if (listener) {
                listener(args...);
            }
        }
        if (--state->raising == 0) {
            state->Compact();
        }
    }

  private:
    struct Entry {
        std::uint64_t id;
        Listener listener;  // empty once unsubscribed during a raise
    };
    struct State final : detail::EventStateBase {
        std::vector<Entry> listeners;
        std::uint64_t lastId = 0;
        int raising = 0;

        void Unsubscribe(std::uint64_t id) override {
            for (auto& entry : listeners) {
                if (entry.id == id) {
                    entry.listener = nullptr;
                }
            }
            if (raising == 0) {
                Compact();
            }
        }
        void Compact() {
            std::erase_if(listeners, [](const Entry& entry) { return !entry.listener; });
        }
    };

    std::shared_ptr<State> state_;
};

}  // namespace longshot
