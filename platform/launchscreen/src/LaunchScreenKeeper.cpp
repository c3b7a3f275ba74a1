/*
 * Implements the keeper. show starts the minimum-time clock, lays the storyboard's view over the
 * root view and subscribes to the host's load notifications. hide queues answers and starts
 * removal once the clock has run out. Removal is either immediate or a cross-dissolve, after which
 * didRemoveLaunchView clears the view and answers every waiting request. `removing_` stops a
 * second removal from starting while a fade runs.
 */
#include <LaunchScreen/LaunchScreenKeeper.h>

#include <Host/HostBridge.h>

#include <UIKit/UIStoryboard.h>

#include <Foundation/Milestones.h>
#include <Foundation/NSBundle.h>
#include <Foundation/NSNotificationCenter.h>

#include <glog/logging.h>

const std::shared_ptr<LaunchScreenKeeper>& LaunchScreenKeeper::shared() {
    // Lives as long as the process: never destroyed after the notification centre it observes.
    static const auto* keeper =
        new std::shared_ptr<LaunchScreenKeeper>(std::make_shared<LaunchScreenKeeper>());
    return *keeper;
}

LaunchScreenKeeper::~LaunchScreenKeeper() {
    stopListening();
}

void LaunchScreenKeeper::show(const std::string& storyboardName,
                              const std::shared_ptr<UIView>& rootView) {
    if (shown_) {
        LOG(WARNING) << "launch screen: already shown once; \"" << storyboardName
                     << "\" is not shown";
        return;
    }
    // This is set before the extension check, so a second call inside an extension is also logged
    // and ignored.
    shown_ = true;
    if (NSBundle::mainBundle()->isApplicationExtension())
        return;
    // The clock runs even without a root view; with no launch view, hide answers at once anyway.
    clock_ = RunLoop::main().scheduleTimer(kMinimumDuration, [this] { clockDidRunOut(); });
    if (!rootView)
        return;

    auto storyboard = UIStoryboard::storyboardWithName(storyboardName, nullptr);
    auto view = storyboard->instantiateInitialViewController()->view();
    const CGRect bounds = rootView->bounds();
    view->setFrame(bounds); // centred on the root view, too
    view->setHidden(false);
    view->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);

    rootView_ = rootView;
    launchView_ = view;
    rootView_->addSubview(view);
    LOG(INFO) << "launch screen: showing \"" << storyboardName << "\"";

    auto center = NSNotificationCenter::defaultCenter();
    observers_.push_back(center->addObserverForName(
        HostJavaScriptDidLoadNotification, [this](const NSNotification&) { stopListening(); }));
    observers_.push_back(
        center->addObserverForName(HostJavaScriptDidFailToLoadNotification,
                                   [this](const NSNotification&) { scriptDidFailToLoad(); }));
}

void LaunchScreenKeeper::hide(bool fade, Answer answer) {
    if (!launchView_) {
        answer(true);
        return;
    }
    waiting_.push_back(std::move(answer));
    // Outside a removal the latest request decides: hide(true) then hide(false) before the clock
    // runs out removes without fading. Once removal has started, later requests only join the
    // waiters.
    if (!removing_)
        fade_ = fade;
    // Before the clock runs out the request waits, and clockDidRunOut starts the removal.
    if (clockRunOut_)
        removeLaunchView();
}

void LaunchScreenKeeper::clockDidRunOut() {
    clockRunOut_ = true;
    clock_.reset();
    // With nobody waiting, the launch screen stays up until a hide call arrives.
    if (!waiting_.empty())
        removeLaunchView();
}

void LaunchScreenKeeper::scriptDidFailToLoad() {
    stopListening();
    // Removal here ignores the clock and uses the current `fade_`, which is false unless a hide
    // call asked to fade.
    removeLaunchView();
}

void LaunchScreenKeeper::stopListening() {
    auto center = NSNotificationCenter::defaultCenter();
    for (const auto& observer : observers_)
        center->removeObserver(observer);
    observers_.clear();
}

void LaunchScreenKeeper::removeLaunchView() {
    if (removing_ || !launchView_)
        return;
    removing_ = true;
    auto view = launchView_;
    if (!fade_) {
        view->removeFromSuperview();
        didRemoveLaunchView();
        return;
    }
    // The animation block holds the view strongly, while the completion holds the keeper only
    // weakly.
    UIView::transitionWithView(
        rootView_, kFadeDuration, UIViewAnimationOptionTransitionCrossDissolve,
        [view] { view->removeFromSuperview(); },
        [weak = weakRef(this)](bool) {
            if (auto keeper = weak.lock())
                keeper->didRemoveLaunchView();
        });
}

void LaunchScreenKeeper::didRemoveLaunchView() {
    Milestones::mark("launch screen removed");
    LOG(INFO) << "launch screen: removed" << (fade_ ? " after fading" : "");
    launchView_.reset();
    removing_ = false;
    // The waiters are moved out before they are answered, so an answer that calls hide again finds
    // no launch view and is answered at once.
    std::vector<Answer> answers = std::move(waiting_);
    waiting_.clear();
    for (auto& answer : answers)
        answer(true);
}
