/*
 * Checks Value's JSON description, number formatting, identity and deep equality. Also covers
 * NSDictionary copying, NSURL file URL encoding and nested autorelease pools.
 */
#include <Foundation/Foundation.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(Value, DescriptionIsCompactJsonWithSortedKeys) {
    auto inner = NSArray::arrayWithItems({1, 2.5, "x", nullptr, true});
    auto dict = NSDictionary::dictionaryWithEntries(
        {{"b", inner}, {"a", "quote\" back\\ nl\n ctl\x01"}, {"c", false}});
    EXPECT_EQ(Value(dict).description(),
              R"({"a":"quote\" back\\ nl\n ctl\u0001","b":[1,2.5,"x",null,true],"c":false})");
}

TEST(Value, NumbersPrintInShortestRoundTripForm) {
    struct Case {
        double number;
        const char* text;
    };
    // Negative zero prints as 0, 1e21 switches to exponent form, and 1/3 needs 16 digits to read
    // back exactly.
    const Case cases[] = {{0.1, "0.1"},
                          {1e21, "1e+21"},
                          {-0.0, "0"},
                          {123456789012, "123456789012"},
                          {1.0 / 3, "0.3333333333333333"}};
    for (const auto& c : cases)
        EXPECT_EQ(Value(c.number).description(), c.text) << c.number;
}

TEST(Value, KeepsTheVeryDictionaryItWasGiven) {
    auto dict = NSDictionary::dictionary();
    Value v(dict);
    // The pointer is compared, so Value must hold the dictionary itself, not a copy.
    EXPECT_EQ(v.dictionaryValue().get(), dict.get());
}

TEST(Value, EqualityIsDeepAndKindSensitive) {
    auto a = NSDictionary::dictionaryWithEntries({{"k", NSArray::arrayWithItems({1})}});
    auto b = NSDictionary::dictionaryWithEntries({{"k", NSArray::arrayWithItems({1})}});
    EXPECT_EQ(Value(a), Value(b));
    // 1 and true, "1" and 1, and null and false are each of different kinds, so none of these
    // pairs are equal.
    EXPECT_NE(Value(1), Value(true));
    EXPECT_NE(Value("1"), Value(1));
    EXPECT_NE(Value(), Value(false));
}

TEST(NSDictionary, SettingAnObjectCopiesAndLeavesTheOriginalAlone) {
    auto empty = NSDictionary::dictionary();
    auto withFlag = empty->dictionaryBySettingObject("concurrentRoot", false);
    EXPECT_EQ(empty->count(), 0u);
    ASSERT_NE(withFlag->objectForKey("concurrentRoot"), nullptr);
    EXPECT_TRUE(withFlag->objectForKey("concurrentRoot")->isBool());
    EXPECT_EQ(withFlag->objectForKey("missing"), nullptr);
}

TEST(NSURL, FileUrlsArePercentEncoded) {
    struct Case {
        const char* path;
        const char* url;
    };
    // Space, percent, question mark and hash are escaped, and each UTF-8 byte becomes uppercase
    // %XX. The . and .. segments are resolved.
    const Case cases[] = {
        {"/a/b/main.jsbundle", "file:///a/b/main.jsbundle"},
        {"/with space/x", "file:///with%20space/x"},
        {"/pct%/q?#", "file:///pct%25/q%3F%23"},
        {"/\xc3\xa9t\xc3\xa9", "file:///%C3%A9t%C3%A9"},
        {"/a/./b/../c", "file:///a/c"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NSURL::fileURLWithPath(c.path)->absoluteString(), c.url) << c.path;
}

TEST(NSAutoreleasePool, KeepsObjectsUntilTheInnermostPoolCloses) {
    std::weak_ptr<int> outerObject, innerObject;
    {
        NSAutoreleasePool outer;
        {
            auto o = autorelease(std::make_shared<int>(1));
            outerObject = o;
        }
        {
            NSAutoreleasePool inner;
            auto i = autorelease(std::make_shared<int>(2));
            innerObject = i;
        }
        // Closing the inner pool releases only what was autoreleased inside it; the outer object
        // lives until the outer pool closes.
        EXPECT_TRUE(innerObject.expired());
        EXPECT_FALSE(outerObject.expired());
    }
    EXPECT_TRUE(outerObject.expired());
}

} // namespace
