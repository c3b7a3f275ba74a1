#pragma once
// A scope that releases temporary objects. Objects handed to autorelease() are kept alive until
// the innermost pool of the calling thread closes, then released in the order they were added.
// Pools nest; one opened on a thread must close on that thread, innermost first.

#include <memory>
#include <vector>

class NSAutoreleasePool final {
public:
    NSAutoreleasePool();
    ~NSAutoreleasePool();
    NSAutoreleasePool(const NSAutoreleasePool&) = delete;
    NSAutoreleasePool& operator=(const NSAutoreleasePool&) = delete;

    // Keeps `object` until the innermost pool closes. Without an open pool the object is
    // released at once (there is nobody to keep it).
    static void addObject(std::shared_ptr<const void> object);

private:
    std::vector<std::shared_ptr<const void>> objects_;
    NSAutoreleasePool* outer_;
};

template <typename T> std::shared_ptr<T> autorelease(std::shared_ptr<T> object) {
    NSAutoreleasePool::addObject(object);
    return object;
}
