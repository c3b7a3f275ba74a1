#pragma once
// Keeps the launch screen: shows it over the root view, and removes it when asked to hide (never
// before its clock has run out) or when the host reports that the script failed to load.
//
// Contract:
// - Main thread only; the keeper's clock and fade run on the main run loop.
// - show() is done once in a keeper's life (a later call is logged and ignored). It starts a
//   one-shot clock of `minimumDuration` (also without a root view) and lays the
//   storyboard's initial view over the root view: frame = the root view's bounds, centred,
//   visible, flexible width and height. It then listens for the host's reports: on "failed to
//   load" it removes the launch screen without waiting for the clock; on "loaded" it stops
//   listening for both.
// - hide() answers true, never an error. With no launch screen shown (or inside an application
//   extension, where nothing is shown) it answers at once. Otherwise the answer waits until the
//   launch screen is gone; all waiting requests are answered together. Removal starts once the
//   clock has run out; it is at once, or a cross-dissolve of the root view lasting
//   `fadeDuration` when the latest request asked to fade.
// - The keeper holds the root view for the rest of its life, and the launch screen's view until
//   it removes it. It is always owned by a shared_ptr: a fade in progress holds it weakly.

#include <UIKit/RunLoop.h>
#include <UIKit/UIView.h>

#include <Foundation/NSObject.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class LaunchScreenKeeper final : public NSObject {
public:
    using Answer = std::function<void(bool)>;

    static constexpr std::chrono::milliseconds kMinimumDuration{350};
    static constexpr std::chrono::milliseconds kFadeDuration{250};

    // The process's keeper, which the entry and the native module share.
    static const std::shared_ptr<LaunchScreenKeeper>& shared();

    LaunchScreenKeeper() = default;
    ~LaunchScreenKeeper() override;
    LaunchScreenKeeper(const LaunchScreenKeeper&) = delete;
    LaunchScreenKeeper& operator=(const LaunchScreenKeeper&) = delete;

    void show(const std::string& storyboardName, const std::shared_ptr<UIView>& rootView);
    void hide(bool fade, Answer answer);
    // True while a launch screen is shown (a fading one included).
    bool isVisible() const { return launchView_ != nullptr; }

    // For diagnostics and tests.
    bool hasClockRunOut() const { return clockRunOut_; }
    bool isListening() const { return !observers_.empty(); }
    const std::shared_ptr<UIView>& launchView() const { return launchView_; }
    const std::shared_ptr<UIView>& rootView() const { return rootView_; }

private:
    void clockDidRunOut();
    void scriptDidFailToLoad();
    void stopListening();
    void removeLaunchView();
    void didRemoveLaunchView();

    std::unique_ptr<RunLoop::Timer> clock_;
    bool clockRunOut_ = false;
    std::shared_ptr<UIView> rootView_;
    std::shared_ptr<UIView> launchView_;
    std::vector<std::shared_ptr<NSObject>> observers_;
    std::vector<Answer> waiting_;
    bool fade_ = false;
    bool removing_ = false;
    bool shown_ = false;
};
