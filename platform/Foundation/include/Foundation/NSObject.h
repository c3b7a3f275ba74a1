#pragma once
// The root of the platform's reference-counted objects.
//
// Platform objects live in std::shared_ptr: a strong reference is a shared_ptr, a weak one a
// weak_ptr. NSObject gives every object a virtual destructor and a way back to a strong reference
// to itself, the way a method may retain `self`.

#include <memory>

class NSObject : public std::enable_shared_from_this<NSObject> {
public:
    NSObject() = default;
    NSObject(const NSObject&) = delete;
    NSObject& operator=(const NSObject&) = delete;
    virtual ~NSObject() = default;
};

// A strong reference to `object`, which must already be owned by a shared_ptr.
template <typename T> std::shared_ptr<T> retain(T* object) {
    return std::static_pointer_cast<T>(object->shared_from_this());
}
template <typename T> std::weak_ptr<T> weakRef(T* object) {
    return retain(object);
}
