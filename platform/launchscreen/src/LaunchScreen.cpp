/*
 * Passes the call to the process's shared keeper, so only the first call in a process shows
 * anything.
 */
#include <LaunchScreen/LaunchScreen.h>
#include <LaunchScreen/LaunchScreenKeeper.h>

void LaunchScreen::initWithStoryboard(const std::string& storyboardName,
                                      const std::shared_ptr<UIView>& rootView) {
    LaunchScreenKeeper::shared()->show(storyboardName, rootView);
}
