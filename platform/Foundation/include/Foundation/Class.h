#pragma once
// Run-time class objects and their registry.
//
// Class::of<T>() is the class object of T: its name, taken from the type at run time, and a
// factory that makes a new instance. A class enters the registry the first time it is asked for,
// so no registration runs before main; from then on NSClassFromString finds it by name.

#include <Foundation/NSObject.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

class Class final {
public:
    using Factory = std::function<std::shared_ptr<NSObject>()>;

    template <typename T> static const Class& of() {
        static const Class& registered = enter(typeid(T), makeFactory<T>());
        return registered;
    }

    const std::string& name() const { return name_; }
    // A new instance, or none when the class cannot be made without arguments.
    std::shared_ptr<NSObject> createInstance() const { return factory_ ? factory_() : nullptr; }

    Class(std::string name, Factory factory)
        : name_(std::move(name)), factory_(std::move(factory)) {}
    Class(const Class&) = delete;
    Class& operator=(const Class&) = delete;

private:
    template <typename T> static Factory makeFactory() {
        if constexpr (std::is_base_of_v<NSObject, T> && std::is_default_constructible_v<T>)
            return [] { return std::static_pointer_cast<NSObject>(std::make_shared<T>()); };
        else
            return {};
    }
    static const Class& enter(const std::type_info& type, Factory factory);

    std::string name_;
    Factory factory_;
};

// The registered class of that name, or none. Thread-safe.
const Class* NSClassFromString(std::string_view name);
