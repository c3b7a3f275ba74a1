/*
 * Exercises NSBundle on folders built in a temporary directory. URLForResource must find only
 * entries directly inside the bundle, by exact name and extension. It must check the disk on each
 * call and return equal but separate URLs. A path ending in .appex marks an extension, and
 * mainBundle defaults to the executable's folder until replaced.
 */
#include <Foundation/Foundation.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class NSBundleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The random seed and test name give each test its own tree; remove_all clears a leftover
        // from an interrupted run.
        root_ =
            fs::temp_directory_path() /
            ("bundle-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "App.app");
        fs::create_directories(root_ / "Ext.appex");
    }
    void TearDown() override { fs::remove_all(root_); }
    void write(const fs::path& file) { std::ofstream(file) << "x"; }

    fs::path root_;
};

TEST_F(NSBundleTest, FindsResourcesByNameAndExtensionAndNothingElse) {
    write(root_ / "App.app" / "main.jsbundle");
    write(root_ / "secret.jsbundle");
    fs::create_directories(root_ / "App.app" / "dir.jsbundle");
    auto bundle = NSBundle::bundleWithPath((root_ / "App.app").string());

    struct Case {
        const char* name;
        const char* extension;
        bool found;
    };
    // Names are case-sensitive, and a folder counts as a resource. "../secret" cannot climb out to
    // secret.jsbundle, and an empty extension lets the whole file name be given.
    const Case cases[] = {
        {"main", "jsbundle", true},       {"main", "js", false},
        {"Main", "jsbundle", false},      {"dir", "jsbundle", true},
        {"../secret", "jsbundle", false}, {"..", "", false},
        {"", "jsbundle", false},          {"main.jsbundle", "", true},
    };
    for (const auto& c : cases) {
        auto url = bundle->URLForResource(c.name, c.extension);
        EXPECT_EQ(url != nullptr, c.found) << c.name << "." << c.extension;
        if (url && c.found) {
            // A found URL must point straight into App.app, not to a file beside it.
            EXPECT_EQ(fs::path(url->path()).parent_path(), root_ / "App.app");
        }
    }
}

TEST_F(NSBundleTest, LooksUpAnewOnEveryCall) {
    auto bundle = NSBundle::bundleWithPath((root_ / "App.app").string());
    EXPECT_EQ(bundle->URLForResource("main", "jsbundle"), nullptr);
    write(root_ / "App.app" / "main.jsbundle");
    auto first = bundle->URLForResource("main", "jsbundle");
    auto second = bundle->URLForResource("main", "jsbundle");
    ASSERT_TRUE(first && second);
    // Each call builds a new URL object, and equality is by value.
    EXPECT_NE(first.get(), second.get());
    EXPECT_TRUE(first->isEqual(*second));
    fs::remove(root_ / "App.app" / "main.jsbundle");
    EXPECT_EQ(bundle->URLForResource("main", "jsbundle"), nullptr);
}

TEST_F(NSBundleTest, AFolderEndingInAppexIsAnApplicationExtension) {
    EXPECT_TRUE(NSBundle::bundleWithPath((root_ / "Ext.appex").string())->isApplicationExtension());
    EXPECT_TRUE(
        NSBundle::bundleWithPath((root_ / "Ext.appex/").string())->isApplicationExtension());
    EXPECT_FALSE(NSBundle::bundleWithPath((root_ / "App.app").string())->isApplicationExtension());
}

TEST_F(NSBundleTest, MainBundleIsTheExecutablesFolderUnlessReplaced) {
    // Passing null restores the default, so a replacement set by another test does not leak in.
    // The call at the end does the same for later tests.
    NSBundle::setMainBundle(nullptr);
    EXPECT_EQ(fs::path(NSBundle::mainBundle()->bundlePath()),
              fs::read_symlink("/proc/self/exe").parent_path());
    auto replacement = NSBundle::bundleWithPath(root_.string());
    NSBundle::setMainBundle(replacement);
    EXPECT_EQ(NSBundle::mainBundle(), replacement);
    NSBundle::setMainBundle(nullptr);
}

} // namespace
