// The entry point, linked against doubles of the platform's loop entry and class-name lookup.

#include <Foundation/Foundation.h>
#include <UIKit/UIApplicationMain.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

int QuorvaleMain(int argc, char* argv[]);

namespace {

struct LoopCall {
    int argc = -1;
    char** argv = nullptr;
    bool principalIsNull = false;
    std::string delegateName;
    std::weak_ptr<NSString> name;
};

struct Doubles {
    int loopResult = 0;
    std::vector<LoopCall> calls;
    std::vector<std::string> events;
    int classNameLookups = 0;
};

Doubles& doubles() {
    static Doubles d;
    return d;
}

// Closes with the scope the entry point opened, and notes whether the name was already gone.
struct ScopeProbe {
    std::weak_ptr<NSString> name;
    ~ScopeProbe() {
        doubles().events.push_back(name.expired() ? "scope closed after name released"
                                                  : "scope closed while name held");
    }
};

class EntryPoint : public ::testing::Test {
protected:
    void SetUp() override { doubles() = {}; }
};

TEST_F(EntryPoint, HandsTheLoopItsArgumentsUnchangedANullPrincipalAndTheDelegatesName) {
    char a0[] = "Quorvale", a1[] = "-flag", a2[] = "";
    char* argv[] = {a0, a1, a2, nullptr};
    QuorvaleMain(3, argv);
    ASSERT_EQ(doubles().calls.size(), 1u);
    const auto& call = doubles().calls[0];
    EXPECT_EQ(call.argc, 3);
    EXPECT_EQ(call.argv, argv);
    EXPECT_STREQ(argv[1], "-flag");
    EXPECT_EQ(argv[3], nullptr);
    EXPECT_TRUE(call.principalIsNull);
    EXPECT_EQ(call.delegateName, "AppDelegate");
    EXPECT_EQ(doubles().classNameLookups, 1);
}

TEST_F(EntryPoint, ReturnsTheLoopsValueAfterReleasingTheNameThenClosingTheScope) {
    char a0[] = "Quorvale";
    char* argv[] = {a0, nullptr};
    for (int result : {0, 1, -1, 42, -2147483647 - 1}) {
        doubles() = {};
        doubles().loopResult = result;
        EXPECT_EQ(QuorvaleMain(1, argv), result);
        EXPECT_EQ(doubles().events, (std::vector<std::string>{"scope closed after name released"}));
        EXPECT_TRUE(doubles().calls.at(0).name.expired());
    }
}

} // namespace

std::shared_ptr<NSString> NSStringFromClass(const Class& cls) {
    ++doubles().classNameLookups;
    return NSString::stringWithString(cls.name());
}

int UIApplicationMain(int argc, char* argv[], std::shared_ptr<NSString> principalClassName,
                      std::shared_ptr<NSString> delegateClassName) {
    LoopCall call;
    call.argc = argc;
    call.argv = argv;
    call.principalIsNull = principalClassName == nullptr;
    call.delegateName = delegateClassName ? delegateClassName->UTF8String() : "<none>";
    call.name = delegateClassName;
    doubles().calls.push_back(call);
    auto probe = std::make_shared<ScopeProbe>();
    probe->name = delegateClassName;
    autorelease(probe);
    return doubles().loopResult;
}
