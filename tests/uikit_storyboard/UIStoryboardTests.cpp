#include <Foundation/NSException.h>
#include <UIKit/UIImageView.h>
#include <UIKit/UILabel.h>
#include <UIKit/UIStoryboard.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

namespace fs = std::filesystem;

namespace {

// A storyboard whose initial controller "vc" has `view` as its view.
std::string documentWithView(const std::string& view) {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<document version="3.0" initialViewController="vc">
  <scenes><scene sceneID="s1"><objects>
    <viewController id="vc" sceneMemberID="viewController">)" +
           view + R"(</viewController>
  </objects></scene></scenes>
</document>)";
}

// `levels` views, each the only subview of the one before.
std::string nestedViews(int levels) {
    std::string open, close;
    for (int i = 0; i < levels; ++i) {
        open += i == 0 ? R"(<view key="view" id="v0">)"
                       : "<subviews><view id=\"v" + std::to_string(i) + "\">";
        close = (i == 0 ? "</view>" : "</view></subviews>") + close;
    }
    return open + close;
}

const char* const kGoodStoryboard = R"(<?xml version="1.0" encoding="UTF-8"?>
<document version="3.0" initialViewController="01J-lp-oVM">
  <dependencies><plugIn identifier="x" version="1"/></dependencies>
  <scenes>
    <scene sceneID="other">
      <objects>
        <navigationController id="nav-1" sceneMemberID="viewController"/>
      </objects>
    </scene>
    <scene sceneID="EHf-IW-A2E">
      <objects>
        <placeholder placeholderIdentifier="firstResponder" id="iYj-Kq-Ea1" sceneMemberID="firstResponder"/>
        <viewController id="01J-lp-oVM" sceneMemberID="viewController">
          <layoutGuides><viewControllerLayoutGuide type="top" id="g1"/></layoutGuides>
          <view key="view" contentMode="scaleToFill" id="Ze5-6b-2t3">
            <rect key="frame" x="0.0" y="0.0" width="390" height="844"/>
            <autoresizingMask key="autoresizingMask" widthSizable="YES" heightSizable="YES"/>
            <subviews>
              <!-- a title, then the logo -->
              <label text="Quorvale" textAlignment="center" id="title">
                <rect key="frame" x="20.5" y="400" width="349" height="41"/>
                <autoresizingMask key="autoresizingMask" flexibleMinX="YES" flexibleMaxX="YES" flexibleMinY="YES" flexibleMaxY="YES"/>
                <fontDescription key="fontDescription" type="boldSystem" pointSize="34"/>
                <color key="textColor" red="1" green="1" blue="1" alpha="1" colorSpace="custom" customColorSpace="sRGB"/>
                <nil key="highlightedColor"/>
              </label>
              <imageView image="logo" id="logo-id">
                <rect key="frame" x="145" y="200" width="100" height="1E2"/>
                <accessibility key="accessibilityConfiguration" identifier="Logo"/>
              </imageView>
              <button id="btn"><rect key="frame" x="-10" y="0" width="10" height="10"/></button>
              <view hidden="YES" alpha="0.25" id="panel">
                <rect key="frame" x="0" y="800" width="390" height="44"/>
                <subviews><view id="inner"/></subviews>
                <color key="backgroundColor" systemColor="systemBackgroundColor"/>
              </view>
            </subviews>
            <color key="backgroundColor" red="0.1" green="0.2" blue="0.3" alpha="1" colorSpace="custom" customColorSpace="sRGB"/>
          </view>
        </viewController>
      </objects>
    </scene>
  </scenes>
  <resources><image name="logo" width="100" height="100"/></resources>
</document>
)";

class UIStoryboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = fs::temp_directory_path() /
                ("storyboard-test-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
        bundle_ = NSBundle::bundleWithPath(root_.string());
    }
    void TearDown() override { fs::remove_all(root_); }

    void write(const std::string& name, const std::string& contents) {
        std::ofstream(root_ / (name + ".storyboard"), std::ios::binary) << contents;
    }
    std::string pathOf(const std::string& name) const {
        return (root_ / (name + ".storyboard")).string();
    }
    std::shared_ptr<UIStoryboard> open(const std::string& name) {
        return UIStoryboard::storyboardWithName(name, bundle_);
    }

    fs::path root_;
    std::shared_ptr<NSBundle> bundle_;
};

TEST_F(UIStoryboardTest, ReadsTheInitialControllersViewTree) {
    write("Splash", kGoodStoryboard);
    auto storyboard = open("Splash");
    ASSERT_TRUE(storyboard);
    EXPECT_EQ(storyboard->name(), "Splash");
    auto controller = storyboard->instantiateInitialViewController();
    ASSERT_TRUE(controller && controller->isViewLoaded());
    auto root = controller->view();

    EXPECT_EQ(root->frame(), CGRectMake(0, 0, 390, 844));
    EXPECT_EQ(root->autoresizingMask(), 18u);
    EXPECT_EQ(root->backgroundColor(), UIColor::colorWithRed(0.1, 0.2, 0.3, 1));
    EXPECT_EQ(root->accessibilityIdentifier(), "Ze5-6b-2t3");
    ASSERT_EQ(root->subviews().size(), 4u);

    auto title = std::dynamic_pointer_cast<UILabel>(root->subviews()[0]);
    ASSERT_TRUE(title) << "the first subview is the label";
    EXPECT_EQ(title->text(), "Quorvale");
    EXPECT_EQ(title->frame(), CGRectMake(20.5, 400, 349, 41));
    EXPECT_EQ(title->autoresizingMask(), 45u);
    EXPECT_EQ(title->textColor(), UIColor::whiteColor());
    EXPECT_EQ(title->font(), UIFont::boldSystemFontOfSize(34));
    EXPECT_EQ(title->textAlignment(), NSTextAlignment::Center);
    EXPECT_FALSE(title->backgroundColor());

    auto logo = std::dynamic_pointer_cast<UIImageView>(root->subviews()[1]);
    ASSERT_TRUE(logo) << "the second subview is the image view";
    EXPECT_EQ(logo->imageName(), "logo");
    EXPECT_EQ(logo->frame(), CGRectMake(145, 200, 100, 100));
    EXPECT_EQ(logo->accessibilityIdentifier(), "Logo");

    const auto& button = root->subviews()[2];
    EXPECT_FALSE(std::dynamic_pointer_cast<UILabel>(button));
    EXPECT_FALSE(std::dynamic_pointer_cast<UIImageView>(button));
    EXPECT_EQ(button->frame(), CGRectMake(-10, 0, 10, 10));

    const auto& panel = root->subviews()[3];
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(panel->alpha(), 0.25);
    EXPECT_EQ(panel->backgroundColor(), UIColor::systemBackgroundColor());
    ASSERT_EQ(panel->subviews().size(), 1u);
    EXPECT_EQ(panel->subviews()[0]->accessibilityIdentifier(), "inner");
    EXPECT_EQ(panel->subviews()[0]->superview(), panel);
    EXPECT_FALSE(root->subviews()[0]->isHidden());
    EXPECT_EQ(root->alpha(), 1.0);
}

TEST_F(UIStoryboardTest, EveryInstantiationMakesANewTreeThatOutlivesTheStoryboard) {
    write("Splash", kGoodStoryboard);
    auto storyboard = open("Splash");
    auto first = storyboard->instantiateInitialViewController();
    auto second = storyboard->instantiateInitialViewController();
    storyboard.reset();

    ASSERT_NE(first, second);
    ASSERT_NE(first->view(), second->view());
    EXPECT_EQ(first->view().use_count(), 2) << "only the controller (and this call) hold the view";
    for (std::size_t i = 0; i < first->view()->subviews().size(); ++i)
        EXPECT_NE(first->view()->subviews()[i], second->view()->subviews()[i]);

    first->view()->setFrame(CGRectMake(0, 0, 10, 10));
    first->view()->subviews()[0]->removeFromSuperview();
    EXPECT_EQ(second->view()->frame(), CGRectMake(0, 0, 390, 844));
    EXPECT_EQ(second->view()->subviews().size(), 4u);
}

TEST_F(UIStoryboardTest, NoBundleMeansTheMainBundle) {
    write("Splash", kGoodStoryboard);
    NSBundle::setMainBundle(bundle_);
    std::shared_ptr<UIStoryboard> storyboard;
    EXPECT_NO_THROW(storyboard = UIStoryboard::storyboardWithName("Splash", nullptr));
    NSBundle::setMainBundle(nullptr);
    EXPECT_TRUE(storyboard);
}

TEST_F(UIStoryboardTest, ViewsNestUpToTheLimit) {
    write("Deep", documentWithView(nestedViews(64)));
    auto view = open("Deep")->instantiateInitialViewController()->view();
    int levels = 1;
    for (; !view->subviews().empty(); view = view->subviews()[0])
        ++levels;
    EXPECT_EQ(levels, 64);
}

struct BadStoryboard {
    const char* what;
    // None: no file at all.
    std::optional<std::string> contents;
    // Every fragment must appear in the reason, after the storyboard's name and path.
    std::vector<std::string> fragments;
};

TEST_F(UIStoryboardTest, EveryFaultRaisesNamingTheStoryboardAndTheProblem) {
    const std::string rect = R"(<rect key="frame" x="0" y="0" width="1" height="1"/>)";
    const BadStoryboard cases[] = {
        {"missing file", std::nullopt, {"no such file in the bundle"}},
        {"empty file", "", {"the file is empty"}},
        {"malformed XML",
         R"(<document initialViewController="a"><scenes></document>)",
         {"malformed XML at byte 46", "mismatch"}},
        {"not a document", "<plist/>", {"<plist> at byte 0", "not <document>"}},
        {"no initialViewController attribute",
         R"(<document><scenes/></document>)",
         {"<document> at byte 0", "no initialViewController attribute"}},
        {"id names no scene",
         R"(<document initialViewController="nope"><scenes><scene><objects>
              <viewController id="vc"><view key="view"/></viewController>
            </objects></scene></scenes></document>)",
         {"initialViewController=\"nope\" names no view controller"}},
        {"two controllers with the id",
         R"(<document initialViewController="vc"><scenes><scene><objects>
              <viewController id="vc"><view key="view"/></viewController>
              <tableViewController id="vc"><view key="view"/></tableViewController>
            </objects></scene></scenes></document>)",
         {"<tableViewController id=\"vc\">", "a second view controller"}},
        {"controller without a view",
         documentWithView(R"(<view key="other"/>)"),
         {"<viewController id=\"vc\"> at byte", "has no view"}},
        {"comma in a number",
         documentWithView(
             R"(<view key="view"><rect key="frame" x="0" y="0" width="1,5" height="1"/></view>)"),
         {"<rect key=\"frame\"> at byte", "width=\"1,5\" is not a number"}},
        {"nan",
         documentWithView(R"(<view key="view" id="v" alpha="nan"/>)"),
         {"<view key=\"view\" id=\"v\">", "alpha=\"nan\" is not a number"}},
        {"infinity",
         documentWithView(
             R"(<view key="view"><rect key="frame" x="1e999" y="0" width="1" height="1"/></view>)"),
         {"x=\"1e999\" is out of range"}},
        {"absurd size",
         documentWithView(
             R"(<view key="view"><rect key="frame" x="0" y="0" width="1e9" height="1"/></view>)"),
         {"width=\"1e9\" is out of range (0 to 1000000)"}},
        {"space around a number",
         documentWithView(R"(<view key="view" alpha=" 1"/>)"),
         {"alpha=\" 1\" is not a number"}},
        {"alpha above one",
         documentWithView(R"(<view key="view" alpha="1.5"/>)"),
         {"alpha=\"1.5\" is out of range (0 to 1)"}},
        {"frame without height",
         documentWithView(R"(<view key="view"><rect key="frame" x="0" y="0" width="1"/></view>)"),
         {"attribute height is missing"}},
        {"flag neither YES nor NO",
         documentWithView(R"(<view key="view" hidden="true"/>)"),
         {"hidden=\"true\" is neither YES nor NO"}},
        {"unknown system colour",
         documentWithView(
             R"(<view key="view"><color key="backgroundColor" systemColor="fuchsia"/></view>)"),
         {"<color key=\"backgroundColor\">", "systemColor=\"fuchsia\" names no known colour"}},
        {"colour without components",
         documentWithView(R"(<view key="view"><color key="backgroundColor" alpha="1"/></view>)"),
         {"has no red/green/blue"}},
        {"bad label alignment",
         documentWithView(
             R"(<view key="view"><subviews><label id="l" textAlignment="middle"/></subviews></view>)"),
         {"<label id=\"l\">", "textAlignment=\"middle\""}},
        {"font without size",
         documentWithView(
             R"(<view key="view"><subviews><label><fontDescription key="fontDescription" type="system"/></label></subviews></view>)"),
         {"<fontDescription key=\"fontDescription\">", "pointSize is missing"}},
        {"junk shown short and on one line",
         documentWithView(R"(<view key="view" alpha="&#10;)" + std::string(500, '9') + R"("/>)"),
         {"alpha=\"\\x0a999", "999...\" is not a number"}},
        {"too deep nesting",
         documentWithView(nestedViews(65)),
         {"<view id=\"v64\"> at byte", "deeper than 64 levels"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(root_ / "Bad.storyboard");
        if (c.contents)
            write("Bad", *c.contents);
        try {
            open("Bad");
            ADD_FAILURE() << "opened without an error";
        } catch (const NSException& e) {
            EXPECT_STREQ(e.name().c_str(), NSInvalidArgumentException);
            const std::string prefix = "storyboard \"Bad\" (" + pathOf("Bad") + "): ";
            EXPECT_EQ(e.reason().rfind(prefix, 0), 0u) << e.reason();
            EXPECT_EQ(e.reason().find('\n'), std::string::npos) << e.reason();
            EXPECT_LT(e.reason().size(), prefix.size() + 300) << e.reason();
            for (const auto& fragment : c.fragments)
                EXPECT_NE(e.reason().find(fragment), std::string::npos)
                    << "'" << fragment << "' is not in: " << e.reason();
        }
    }
}

TEST_F(UIStoryboardTest, AFileThatCannotBeReadRaises) {
    fs::create_directories(root_ / "Folder.storyboard");
    try {
        open("Folder");
        ADD_FAILURE() << "opened a folder";
    } catch (const NSException& e) {
        EXPECT_EQ(e.reason(), "storyboard \"Folder\" (" + pathOf("Folder") +
                                  "): cannot read the file: it is not a regular file");
    }
}

TEST_F(UIStoryboardTest, DataIsNamedWithoutAPath) {
    try {
        UIStoryboard::storyboardWithData("<document/>", "InMemory");
        ADD_FAILURE() << "opened without an error";
    } catch (const NSException& e) {
        EXPECT_EQ(e.reason().rfind("storyboard \"InMemory\": <document> at byte 0: ", 0), 0u)
            << e.reason();
    }
}

} // namespace
