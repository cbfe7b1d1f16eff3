#pragma once

#include <memory>

namespace longshot {

// Token shared by an object or component with every Ref to it; it dies with its owner.
using LifeToken = std::shared_ptr<const bool>;

inline LifeToken MakeLifeToken() {
    return std::make_shared<const bool>(true);
}

// Non-owning reference to a game object or component that reads as empty once the target is
// destroyed, so a stored reference can never dangle.
template <typename T>
class Ref {
  public:
    Ref() = default;
    Ref(T* target, const LifeToken& token) : target_(target), token_(token) {}
    template <typename U>
    Ref(const Ref<U>& other)  // NOLINT: upcasts are implicit like pointers
        : target_(other.target_), token_(other.token_) {}

    T* get() const { return token_.expired() ? nullptr : target_; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        target_ = nullptr;
        token_.reset();
    }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

  private:
    template <typename U>
    friend class Ref;
    T* target_ = nullptr;
    std::weak_ptr<const bool> token_;
};

}  // namespace longshot
