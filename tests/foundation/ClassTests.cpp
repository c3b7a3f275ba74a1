/*
 * Checks the runtime class registry. Class::of registers a type under its qualified C++ name on
 * first use and returns the same object afterwards. createInstance builds a new object of that
 * type, or gives null when it cannot. NSStringFromClass returns the registered name.
 */
#include <Foundation/Foundation.h>

#include <gtest/gtest.h>

namespace {

class RegisteredOnDemand : public NSObject {};
class NeedsArguments : public NSObject {
public:
    explicit NeedsArguments(int) {}
};

} // namespace

namespace named {
class Thing : public NSObject {};
} // namespace named

namespace {

TEST(Class, EntersTheRegistryTheFirstTimeItIsAskedFor) {
    const std::string name = "named::Thing";
    // This holds only while no earlier test in the process has asked for named::Thing.
    EXPECT_EQ(NSClassFromString(name), nullptr);
    const Class& cls = Class::of<named::Thing>();
    EXPECT_EQ(cls.name(), name);
    EXPECT_EQ(NSClassFromString(name), &cls);
    EXPECT_EQ(&Class::of<named::Thing>(), &cls);
}

TEST(Class, MakesInstancesOfItsOwnType) {
    const Class& cls = Class::of<RegisteredOnDemand>();
    auto a = cls.createInstance();
    auto b = cls.createInstance();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_NE(std::dynamic_pointer_cast<RegisteredOnDemand>(a), nullptr);
    EXPECT_EQ(Class::of<NeedsArguments>().createInstance(), nullptr);
}

TEST(Class, NSStringFromClassGivesTheRunTimeName) {
    auto name = NSStringFromClass(Class::of<named::Thing>());
    EXPECT_EQ(name->UTF8String(), "named::Thing");
    EXPECT_EQ(name.use_count(), 1) << "the caller owns the only reference";
}

} // namespace
