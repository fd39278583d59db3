#pragma once
#include <memory>

namespace host {

// Base of everything the engine destroys (objects and components): it carries the lifetime token
// that weak references watch, so a reference reads as null once its target is gone.
class Object {
  public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    std::weak_ptr<const void> LifetimeToken() const { return lifetime_; }

  private:
    std::shared_ptr<const void> lifetime_ = std::make_shared<char>(0);
};

// A non-owning reference to an engine object that becomes null when the object is destroyed.
template <typename T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target)
        : target_(target), token_(target ? target->LifetimeToken() : std::weak_ptr<const void>{}) {}
    template <typename U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return token_.expired() ? nullptr : target_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

  private:
    T* target_ = nullptr;
    std::weak_ptr<const void> token_;
};

}  // namespace host
