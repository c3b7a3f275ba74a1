/*
 * Process-wide list of native module factories, guarded by a mutex. HostRegisterModule appends a
 * factory, and HostCreateModules calls each factory in registration order to build a fresh set,
 * skipping any that answer null.
 */
#include <Host/HostModuleRegistry.h>

#include <mutex>

namespace {
struct Registry {
    std::mutex mutex;
    std::vector<NativeModuleFactory> factories;
};
Registry& registry() {
    static Registry r;
    return r;
}
} // namespace

void HostRegisterModule(NativeModuleFactory factory) {
    std::lock_guard lock(registry().mutex);
    registry().factories.push_back(std::move(factory));
}

std::vector<std::shared_ptr<NativeModule>> HostCreateModules() {
    std::vector<NativeModuleFactory> factories;
    {
        std::lock_guard lock(registry().mutex);
        // Factories are copied under the lock and called after it is released, so a factory can
        // register another without deadlocking.
        factories = registry().factories;
    }
    std::vector<std::shared_ptr<NativeModule>> modules;
    for (const auto& make : factories)
        if (auto module = make())
            modules.push_back(std::move(module));
    return modules;
}
