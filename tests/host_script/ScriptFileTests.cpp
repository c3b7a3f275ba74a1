/*
 * Checks ScriptFile's two entry points on files in the test's temporary folder: peek tells a plain
 * script from an indexed bundle, and read returns a plain script's bytes whole. Both report a bad
 * path with a ScriptLoadError whose message starts with that path.
 */
#include "ScriptTestSupport.h"

#include <Host/ScriptFile.h>
#include <Host/ScriptLoadError.h>

#include <sys/stat.h>

namespace {

class ScriptFileTest : public scripttest::TemporaryFolderTest {
protected:
    // The error message of `action`, or a note that there was none.
    template <typename Action> std::string errorOf(Action action) {
        // Only a ScriptLoadError is turned into text; any other exception still fails the test.
        try {
            action();
            return "(no error)";
        } catch (const ScriptLoadError& error) {
            return error.what();
        }
    }
};

TEST_F(ScriptFileTest, PeekTellsPlainScriptsFromIndexedBundles) {
    EXPECT_EQ(ScriptFile::peek(writeFile("a.js", "console.log('hi');")), ScriptKind::plain);
    EXPECT_EQ(ScriptFile::peek(writeFile("b.jsbundle", scripttest::makeBundle("s", {"m"}))),
              ScriptKind::indexedBundle);
    // The magic alone decides; a peek does not check the table.
    EXPECT_EQ(
        ScriptFile::peek(writeFile("c.jsbundle", scripttest::bundleBytes(0xFFFFFFFFu, 0, {}, ""))),
        ScriptKind::indexedBundle);
}

TEST_F(ScriptFileTest, PeekAndReadNameTheFileAndWhatIsWrong) {
    const std::string missing = (folder_ / "missing.js").string();
    const std::string folder = (folder_ / "folder.js").string();
    std::filesystem::create_directory(folder);
    const std::string fifo = (folder_ / "pipe.js").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string tiny = writeFile("tiny.js", "1;");

    // Each case is one way a path cannot be a script: absent, a directory, a FIFO, a regular file
    // too short, or no path at all; only the start of each message is compared.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {missing, missing + ": no such file"},
        {folder, folder + ": it is a directory"},
        {fifo, fifo + ": it is not a regular file"},
        {tiny, tiny + ": it is 2 bytes long, shorter than the 12 bytes a script needs"},
        {"", "(empty path): no script file was named"},
    };
    for (const auto& c : cases) {
        const std::string& path = c.first;
        const std::string peekError = errorOf([&] { ScriptFile::peek(path); });
        const std::string readError = errorOf([&] { ScriptFile::read(path); });
        EXPECT_EQ(peekError.rfind(c.second, 0), 0u) << peekError;
        EXPECT_EQ(readError.rfind(c.second, 0), 0u) << readError;
    }
}

TEST_F(ScriptFileTest, APlainScriptIsReadWholeWithEveryByte) {
    // 29 is one more than the visible characters, so the literal's closing NUL is kept along with
    // the embedded one and the two high bytes.
    const std::string code = std::string("var a = 1;\0// after a NUL\n\xff\xfe", 29);
    const std::string path = writeFile("main.js", code);
    const ScriptSource source = ScriptFile::read(path);
    EXPECT_EQ(source.path, path);
    EXPECT_EQ(source.startupCode, code);
    // A plain script carries no module table.
    EXPECT_EQ(source.modules, nullptr);
}

} // namespace
