#pragma once
// A rectangle on screen and the views inside it.
//
// Main thread only. A view owns its subviews (strong) and knows its superview and window weakly.
// Subviews are kept in drawing order: the first is at the bottom, the last on top.
// When a view's bounds change size, each subview is moved and resized by its autoresizing mask,
// the way the platform lays out views that have no constraints.

#include <UIKit/CGGeometry.h>
#include <UIKit/RunLoop.h>
#include <UIKit/UIColor.h>
#include <UIKit/UIResponder.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class UIWindow;

// The platform's autoresizing mask bits.
enum UIViewAutoresizing : unsigned {
    UIViewAutoresizingNone = 0,
    UIViewAutoresizingFlexibleLeftMargin = 1 << 0,
    UIViewAutoresizingFlexibleWidth = 1 << 1,
    UIViewAutoresizingFlexibleRightMargin = 1 << 2,
    UIViewAutoresizingFlexibleTopMargin = 1 << 3,
    UIViewAutoresizingFlexibleHeight = 1 << 4,
    UIViewAutoresizingFlexibleBottomMargin = 1 << 5,
};

enum UIViewAnimationOptions : unsigned {
    UIViewAnimationOptionNone = 0,
    UIViewAnimationOptionTransitionCrossDissolve = 5u << 20,
};

class UIView : public UIResponder {
public:
    UIView();
    explicit UIView(CGRect frame);
    ~UIView() override;

    CGRect frame() const;
    void setFrame(CGRect frame);
    CGRect bounds() const { return bounds_; }
    void setBounds(CGRect bounds);
    CGPoint center() const { return center_; }
    void setCenter(CGPoint center) { center_ = center; }

    std::shared_ptr<UIView> superview() const { return superview_.lock(); }
    const std::vector<std::shared_ptr<UIView>>& subviews() const { return subviews_; }
    // Adds `view` on top of the other subviews, taking it from its old superview first.
    void addSubview(std::shared_ptr<UIView> view);
    // Inserts `view` at `index` of the subviews (0 is the bottom); an index past the end adds it
    // on top.
    void insertSubviewAtIndex(std::shared_ptr<UIView> view, std::size_t index);
    void removeFromSuperview();
    // The window this view is in, through its superviews; none when it is in no window.
    virtual std::shared_ptr<UIWindow> window() const;

    const std::optional<UIColor>& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(std::optional<UIColor> color) { backgroundColor_ = std::move(color); }
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden) { hidden_ = hidden; }
    double alpha() const { return alpha_; }
    void setAlpha(double alpha) { alpha_ = alpha; }
    unsigned autoresizingMask() const { return autoresizingMask_; }
    void setAutoresizingMask(unsigned mask) { autoresizingMask_ = mask; }
    bool autoresizesSubviews() const { return autoresizesSubviews_; }
    void setAutoresizesSubviews(bool on) { autoresizesSubviews_ = on; }
    const std::string& accessibilityIdentifier() const { return accessibilityIdentifier_; }
    void setAccessibilityIdentifier(std::string id) { accessibilityIdentifier_ = std::move(id); }

    // Runs `animations` as one transition of `view` lasting `duration`: the new state shows at
    // once, and `completion(true)` runs on the main run loop when the transition has played.
    // A transition that starts while another of the same view plays cuts the earlier one short:
    // its completion runs with false. A cross-dissolve is the only transition this headless
    // platform plays.
    static void transitionWithView(const std::shared_ptr<UIView>& view,
                                   RunLoop::Clock::duration duration, unsigned options,
                                   const std::function<void()>& animations,
                                   std::function<void(bool finished)> completion);
    // True while a transition of this view is playing.
    bool isTransitioning() const { return transition_ != nullptr; }

protected:
    // Called after this view has moved into a window or out of one.
    virtual void didMoveToWindow() {}
    void notifyWindowChanged();

private:
    void resizeSubviews(CGSize oldSize);

    CGRect bounds_{};
    CGPoint center_{};
    std::weak_ptr<UIView> superview_;
    std::vector<std::shared_ptr<UIView>> subviews_;
    std::optional<UIColor> backgroundColor_;
    bool hidden_ = false;
    double alpha_ = 1.0;
    unsigned autoresizingMask_ = UIViewAutoresizingNone;
    bool autoresizesSubviews_ = true;
    std::string accessibilityIdentifier_;
    struct Transition;
    std::unique_ptr<Transition> transition_;
};
