#pragma once
// The launch-screen keeper's entry: lays a storyboard's launch screen over the application's root
// view, where it stays until the JavaScript application asks to hide it or the script fails to
// load. Main thread only; the keeper tracks one launch screen for the whole process.

#include <UIKit/UIView.h>

#include <memory>
#include <string>

class LaunchScreen final {
public:
    // Starts the launch screen's minimum-time clock and, given a root view, lays the view of the
    // initial view controller of the storyboard `storyboardName` (main bundle) over it as its
    // topmost subview, covering it and resizing with it. Raises what the storyboard raises.
    static void initWithStoryboard(const std::string& storyboardName,
                                   const std::shared_ptr<UIView>& rootView);
};
