#include <UIKit/RunLoop.h>
#include <UIKit/UIApplication.h>

#include <mutex>

namespace {

struct ApplicationSlot {
    std::mutex mutex;
    std::shared_ptr<UIApplication> application;
    std::vector<UIApplication::DelegateObserver> delegateObservers;
};

ApplicationSlot& slot() {
    static ApplicationSlot s;
    return s;
}

} // namespace

std::shared_ptr<UIApplication> UIApplication::sharedApplication() {
    std::lock_guard lock(slot().mutex);
    return slot().application;
}

void UIApplication::setSharedApplication(std::shared_ptr<UIApplication> application) {
    std::lock_guard lock(slot().mutex);
    slot().application = std::move(application);
}

void UIApplication::addDelegateObserver(DelegateObserver observer) {
    std::lock_guard lock(slot().mutex);
    slot().delegateObservers.push_back(std::move(observer));
}

void UIApplication::setDelegate(std::shared_ptr<UIApplicationDelegate> delegate) {
    delegate_ = std::move(delegate);
    launchWrappers_.clear();
    std::vector<DelegateObserver> observers;
    {
        std::lock_guard lock(slot().mutex);
        observers = slot().delegateObservers;
    }
    if (delegate_)
        for (const auto& observer : observers)
            observer(*this);
}

void UIApplication::addLaunchWrapper(LaunchWrapper wrapper) {
    launchWrappers_.push_back(std::move(wrapper));
}

bool UIApplication::deliverLaunch(const LaunchOptions& launchOptions) {
    auto self = std::static_pointer_cast<UIApplication>(retain(this));
    // The delegate's own launch, then each wrapper around the previous step; the wrapper added
    // last runs first.
    Launch step = [delegate = delegate_](const std::shared_ptr<UIApplication>& app,
                                         const LaunchOptions& options) {
        return delegate ? delegate->applicationDidFinishLaunchingWithOptions(app, options) : true;
    };
    for (const auto& wrapper : launchWrappers_)
        step = [wrapper, next = std::move(step)](const std::shared_ptr<UIApplication>& app,
                                                 const LaunchOptions& options) {
            return wrapper(app, options, next);
        };
    return step(self, launchOptions);
}

void UIApplication::terminateWithStatus(int status) {
    if (terminating_)
        return;
    terminating_ = true;
    terminationStatus_ = status;
    RunLoop::main().stop();
}
