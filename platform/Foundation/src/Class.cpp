/*
 * Keeps one class object per demangled type name in a map guarded by a single mutex; enter adds a
 * class the first time it is asked for, and NSClassFromString reads the same map under the same
 * lock.
 */
#include <Foundation/Class.h>

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <mutex>

namespace {

struct Registry {
    std::mutex mutex;
    // std::less<> lets NSClassFromString look up a string_view without building a string.
    std::map<std::string, std::unique_ptr<Class>, std::less<>> classes;
};

Registry& registry() {
    static Registry r;
    return r;
}

std::string demangle(const char* mangled) {
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // When demangling fails, the raw type name is kept.
    if (status != 0 || !plain)
        return mangled;
    std::string name(plain);
    std::free(plain);
    return name;
}

} // namespace

const Class& Class::enter(const std::type_info& type, Factory factory) {
    std::string name = demangle(type.name());
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.classes.find(name);
    // If the name is already registered, the new factory is dropped and the existing class is
    // returned.
    if (it == r.classes.end())
        it = r.classes.emplace(name, std::make_unique<Class>(name, std::move(factory))).first;
    return *it->second;
}

const Class* NSClassFromString(std::string_view name) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.classes.find(name);
    return it == r.classes.end() ? nullptr : it->second.get();
}
