#include "FakeLaunchScreen.h"

FakeLaunchScreen& fakeLaunchScreen() {
    static FakeLaunchScreen fake;
    return fake;
}

void LaunchScreen::initWithStoryboard(const std::string& storyboardName,
                                      const std::shared_ptr<UIView>& rootView) {
    auto& fake = fakeLaunchScreen();
    fake.calls.push_back({storyboardName, rootView, rootView != nullptr});
    if (fake.log)
        fake.log->push_back("keeper");
    if (fake.onCall)
        fake.onCall();
}
