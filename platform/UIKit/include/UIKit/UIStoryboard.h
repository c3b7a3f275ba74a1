#pragma once
// A storyboard of a bundle: an XML document in the shape of a storyboard document,
// which describes view controllers and their views.
//
// Main thread only. A storyboard keeps the description it read, never the objects it makes.
//
// When errors are raised: opening a storyboard (storyboardWithName, storyboardWithData) reads
// and checks, at once, all that instantiation will use: the document, its initial view controller
// and that controller's whole view tree. Every fault of the file raises there, so an application
// learns of a broken storyboard as early as it can; instantiating an opened storyboard never
// raises. Scenes other than the initial view controller's are not read.
//
// Errors raise NSException named NSInvalidArgumentException. Its reason starts with
// `storyboard "<name>" (<path of the file>)` (data has no path: `storyboard "<name>"`), then
// says what is wrong: for malformed XML the byte offset and the XML parser's description; for a
// bad element or attribute the element (name, key, id, byte offset) and the attribute with its
// value.
//
// What is read, of the initial view controller (an element whose name ends in "Controller", in
// document/scenes/scene/objects, whose id is the document's initialViewController): the child
// element with key="view", and of it and of every view in its nested <subviews>:
//   - the frame (<rect key="frame">), the autoresizing mask (<autoresizingMask>), the background
//     colour (<color key="backgroundColor">), hidden="YES", alpha;
//   - an accessibility identifier from <accessibility identifier=...>, else the view's id;
//   - <label>: text (attribute, or <string key="text">), textAlignment, <color key="textColor">,
//     <fontDescription pointSize=...> (type "boldSystem" is bold, every other font the regular
//     system font at that size);
//   - <imageView>: the image's name.
// A <view> becomes a UIView, a <label> a UILabel, an <imageView> a UIImageView, and any other
// element inside <subviews> a plain UIView. Other elements are skipped. A colour is RGBA
// (red/green/blue[/alpha]), a grey (white[/alpha]), or a system colour by name
// (systemBackgroundColor, clearColor, whiteColor, blackColor); colour spaces are not converted.
// Numbers are read without regard to the locale and must be finite and sensible (e.g. alpha and
// colour components within 0..1); views nest at most 64 deep; a file is at most 16 MiB.

#include <Foundation/NSBundle.h>
#include <Foundation/NSObject.h>
#include <UIKit/UIViewController.h>

#include <memory>
#include <string>
#include <string_view>

struct StoryboardScene;

class UIStoryboard final : public NSObject {
public:
    // Opens `<name>.storyboard` of `bundle` (none: the main bundle) and checks it; raises as
    // described above, also when the file is missing or cannot be read.
    static std::shared_ptr<UIStoryboard> storyboardWithName(const std::string& name,
                                                            std::shared_ptr<NSBundle> bundle);
    // Opens a storyboard held in memory; `name` is used only in error messages. The bytes are
    // not kept. Raises as storyboardWithName does.
    static std::shared_ptr<UIStoryboard> storyboardWithData(std::string_view data,
                                                            const std::string& name);

    // A new controller with a new view tree on every call; the caller owns it.
    std::shared_ptr<UIViewController> instantiateInitialViewController() const;

    const std::string& name() const { return name_; }

private:
    UIStoryboard(std::string name, std::shared_ptr<const StoryboardScene> scene);

    std::string name_;
    std::shared_ptr<const StoryboardScene> scene_;
};
