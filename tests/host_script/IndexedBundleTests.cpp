#include "ScriptTestSupport.h"

#include <Host/IndexedBundle.h>
#include <Host/ScriptFile.h>
#include <Host/ScriptLoadError.h>

#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace {

using scripttest::bundleBytes;
using scripttest::BundleEntry;
using scripttest::makeBundle;

struct TableCase {
    const char* name;
    std::string bytes;
    // Empty when the bundle must open; otherwise a part of the error, after "<path>: ".
    std::string error;
    std::vector<bool> hasModule = {};

    friend void PrintTo(const TableCase& c, std::ostream* out) { *out << c.name; }
};

std::vector<TableCase> tableCases() {
    return {
        {"goodBundleWithModules",
         makeBundle("start();", {"one();", "", "three();"}),
         "",
         {true, false, true}},
        {"lengthZeroEntryMayPointAnywhere",
         bundleBytes(2, 2, {{4294967295u, 0}, {0, 3}}, "s;abc"),
         "",
         {false, true}},
        {"noModulesAtAll", makeBundle("just startup", {}), "", {}},
        {"entryPastTheEnd", bundleBytes(2, 1, {{0, 1}, {1, 5}}, "sAB"),
         "module 1 (offset 1, length 5) lies outside the file"},
        {"entryEndingOneBytePastTheEnd", bundleBytes(1, 1, {{0, 3}}, "sAB"),
         "module 0 (offset 0, length 3) lies outside the file"},
        {"offsetPlusLengthOverflows32Bits", bundleBytes(1, 1, {{4294967290u, 100}}, "s"),
         "module 0 (offset 4294967290, length 100) lies outside the file"},
        {"startupPastTheEnd", bundleBytes(1, 1000, {{0, 1}}, "short"),
         "the startup code (offset 20, length 1000) lies outside the file"},
        {"startupLengthNearly4GiB", bundleBytes(0, 0xFFFFFFFFu, {}, "x"),
         "the startup code (offset 12, length 4294967295) lies outside the file"},
        {"hugeModuleCount", bundleBytes(0xFFFFFFFFu, 0, {{0, 1}}, "x"),
         "the module table of 4294967295 entries ends at byte 34359738372, past the end of the "
         "file (21 bytes)"},
        {"tableOneEntryShort", bundleBytes(3, 0, {{0, 1}, {1, 1}}, "ab"),
         "the module table of 3 entries ends at byte 36"},
        {"truncatedHeader", bundleBytes(1, 0, {}, "").substr(0, 11), "it is 11 bytes long"},
        {"shorterThanAHeader", "abc", "it is 3 bytes long, shorter than the 12 bytes"},
        {"emptyFile", "", "it is 0 bytes long"},
    };
}

class IndexedBundleTableTest : public scripttest::TemporaryFolderTest,
                               public testing::WithParamInterface<TableCase> {};

TEST_P(IndexedBundleTableTest, OpensOrNamesTheFileAndTheBadEntry) {
    const TableCase& c = GetParam();
    const std::string path = writeFile("main.jsbundle", c.bytes);
    if (c.error.empty()) {
        const ScriptSource source = ScriptFile::read(path);
        ASSERT_NE(source.modules, nullptr);
        EXPECT_EQ(source.path, path);
        ASSERT_EQ(source.modules->moduleCount(), c.hasModule.size());
        for (std::uint32_t i = 0; i < c.hasModule.size(); ++i)
            EXPECT_EQ(source.modules->hasModule(i), c.hasModule[i]) << "module " << i;
        // The same bytes give the same table without a file.
        EXPECT_EQ(parseIndexedBundleLayout(path, c.bytes, c.bytes.size()).entries.size(),
                  c.hasModule.size());
        return;
    }
    try {
        (void)ScriptFile::read(path);
        FAIL() << "opened a bad bundle";
    } catch (const ScriptLoadError& error) {
        const std::string message = error.what();
        EXPECT_EQ(message.rfind(path + ": ", 0), 0u) << message;
        EXPECT_NE(message.find(c.error), std::string::npos) << message;
    }
    // The parser alone, on the same bytes, refuses them too.
    EXPECT_THROW(parseIndexedBundleLayout(path, c.bytes, c.bytes.size()), ScriptLoadError);
}

INSTANTIATE_TEST_SUITE_P(Table, IndexedBundleTableTest, testing::ValuesIn(tableCases()),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

class IndexedBundleTest : public scripttest::TemporaryFolderTest {};

TEST_F(IndexedBundleTest, StartupIsReadAtOpenAndModulesOnlyWhenAsked) {
    const std::string bytes = makeBundle("startup;", {"AAAA", "", "CCCCCC"});
    const std::string path = writeFile("main.jsbundle", bytes);
    const ScriptSource source = ScriptFile::read(path);
    EXPECT_EQ(source.startupCode, "startup;");
    ASSERT_NE(source.modules, nullptr);

    // Change module 2 in place after opening: a reader that had cached it would miss this.
    const int fd = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, "cccccc", 6, static_cast<off_t>(bytes.size() - 6)), 6);
    ::close(fd);

    EXPECT_EQ(source.modules->readModule(0), "AAAA");
    EXPECT_EQ(source.modules->readModule(2), "cccccc");
}

TEST_F(IndexedBundleTest, ModulesCanBeReadFromAnotherThreadAfterOpening) {
    const ScriptSource source =
        ScriptFile::read(writeFile("main.jsbundle", makeBundle("s", {"first", "second"})));
    std::string first, second;
    std::thread reader([&] {
        first = source.modules->readModule(0);
        second = source.modules->readModule(1);
    });
    reader.join();
    EXPECT_EQ(first, "first");
    EXPECT_EQ(second, "second");
}

TEST_F(IndexedBundleTest, BadModuleRequestsNameTheFileAndTheModule) {
    const std::string path = writeFile("main.jsbundle", makeBundle("s", {"AB", "", "CD"}));
    const ScriptSource source = ScriptFile::read(path);
    const std::vector<std::pair<std::uint32_t, std::string>> cases = {
        {1, path + ": module 1 is empty"},
        {3, path + ": there is no module 3 (the bundle has 3 modules)"},
        {4294967295u, path + ": there is no module 4294967295"},
    };
    for (const auto& [id, expected] : cases) {
        try {
            (void)source.modules->readModule(id);
            ADD_FAILURE() << "module " << id << " was read";
        } catch (const ScriptLoadError& error) {
            EXPECT_EQ(std::string(error.what()).rfind(expected, 0), 0u) << error.what();
        }
    }
}

TEST_F(IndexedBundleTest, AFileThatShrinksAfterOpeningFailsTheModuleReadWithAnError) {
    const std::string path = writeFile("main.jsbundle", makeBundle("s", {"AB", "CDEF"}));
    const ScriptSource source = ScriptFile::read(path);
    ASSERT_EQ(::truncate(path.c_str(), 16), 0);
    try {
        (void)source.modules->readModule(1);
        FAIL() << "read past the end of a shrunk file";
    } catch (const ScriptLoadError& error) {
        EXPECT_EQ(std::string(error.what()).rfind(path + ": module 1 cannot be read", 0), 0u)
            << error.what();
    }
}

} // namespace
