#include <Foundation/NSAutoreleasePool.h>

namespace {
thread_local NSAutoreleasePool* innermost = nullptr;
}

NSAutoreleasePool::NSAutoreleasePool() : outer_(innermost) {
    innermost = this;
}

NSAutoreleasePool::~NSAutoreleasePool() {
    innermost = outer_;
    // Release in the order the objects were added; a destructor may autorelease into the outer
    // pool, which is already current again.
    std::vector<std::shared_ptr<const void>> objects = std::move(objects_);
    for (auto& object : objects)
        object.reset();
}

void NSAutoreleasePool::addObject(std::shared_ptr<const void> object) {
    if (innermost)
        innermost->objects_.push_back(std::move(object));
}
