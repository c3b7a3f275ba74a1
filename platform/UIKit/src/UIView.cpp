/*
 * Keeps a view's geometry as a center plus bounds, so the frame is derived, and resizes subviews
 * by their autoresizing masks whenever the bounds size changes. Views form a tree: a view holds
 * its subviews and finds its window by walking up its superviews to a UIWindow, which answers
 * itself. Moving a view so that its window changes calls didMoveToWindow on it and on all its
 * descendants. transitionWithView runs the animations at once and reports completion from a
 * main-loop timer after the duration, or with false when the transition is replaced or the view is
 * destroyed.
 */
#include <UIKit/UIView.h>
#include <UIKit/UIWindow.h>

#include <algorithm>
#include <array>

// Owned by the view while the transition runs; a view has at most one at a time.
struct UIView::Transition {
    std::unique_ptr<RunLoop::Timer> timer;
    std::function<void(bool)> completion;
};

UIView::UIView() = default;
UIView::UIView(CGRect frame) {
    setFrame(frame);
}

UIView::~UIView() {
    // A view that goes while its transition plays still answers the transition's caller.
    if (transition_ && transition_->completion)
        RunLoop::main().dispatch([c = std::move(transition_->completion)] { c(false); });
}

// A center of (100, 50) with a bounds size of 40x20 gives the frame (80, 40, 40, 20).
CGRect UIView::frame() const {
    return CGRectMake(center_.x - bounds_.size.width / 2, center_.y - bounds_.size.height / 2,
                      bounds_.size.width, bounds_.size.height);
}

void UIView::setFrame(CGRect frame) {
    center_ = {CGRectGetMidX(frame), CGRectGetMidY(frame)};
    // The bounds origin is kept; only the size comes from the frame, which may resize the
    // subviews.
    setBounds({bounds_.origin, frame.size});
}

void UIView::setBounds(CGRect bounds) {
    const CGSize oldSize = bounds_.size;
    bounds_ = bounds;
    // Only a change of size resizes subviews; moving the bounds origin alone does not.
    if (oldSize != bounds_.size && autoresizesSubviews_)
        resizeSubviews(oldSize);
}

namespace {

// Shares a change of the superview's length out among the flexible parts of one axis
// (leading margin, length, trailing margin), in proportion to their current sizes, or evenly
// when they are all zero.
void resizeAxis(double& origin, double& length, double oldSuper, double newSuper, bool flexLead,
                bool flexLength, bool flexTrail) {
    const double delta = newSuper - oldSuper;
    // The trailing margin is whatever the old superview length leaves after origin and length.
    std::array<double, 3> parts{origin, length, oldSuper - origin - length};
    std::array<bool, 3> flexible{flexLead, flexLength, flexTrail};
    const int count = flexLead + flexLength + flexTrail;
    if (count == 0 || delta == 0)
        return;
    double total = 0;
    for (int i = 0; i < 3; ++i)
        if (flexible[i])
            total += std::max(parts[i], 0.0);
    std::array<double, 3> share{};
    for (int i = 0; i < 3; ++i)
        if (flexible[i])
            share[i] = total > 0 ? delta * std::max(parts[i], 0.0) / total : delta / count;
    // The trailing share is not stored: it follows from the new superview length, the origin and
    // the length.
    origin += share[0];
    length += share[1];
}

} // namespace

void UIView::resizeSubviews(CGSize oldSize) {
    const CGSize newSize = bounds_.size;
    for (const auto& sub : subviews_) {
        const unsigned mask = sub->autoresizingMask_;
        // A subview with no mask keeps its frame.
        if (mask == UIViewAutoresizingNone)
            continue;
        CGRect f = sub->frame();
        resizeAxis(f.origin.x, f.size.width, oldSize.width, newSize.width,
                   mask & UIViewAutoresizingFlexibleLeftMargin,
                   mask & UIViewAutoresizingFlexibleWidth,
                   mask & UIViewAutoresizingFlexibleRightMargin);
        resizeAxis(f.origin.y, f.size.height, oldSize.height, newSize.height,
                   mask & UIViewAutoresizingFlexibleTopMargin,
                   mask & UIViewAutoresizingFlexibleHeight,
                   mask & UIViewAutoresizingFlexibleBottomMargin);
        sub->setFrame(f);
    }
}

void UIView::addSubview(std::shared_ptr<UIView> view) {
    insertSubviewAtIndex(std::move(view), subviews_.size());
}

void UIView::insertSubviewAtIndex(std::shared_ptr<UIView> view, std::size_t index) {
    // Adding null, or adding a view to itself, does nothing.
    if (!view || view.get() == this)
        return;
    // The window is read before the move, so didMoveToWindow is sent only when it really changes;
    // moving between two views of the same window sends nothing.
    const auto oldWindow = view->window();
    if (auto old = view->superview()) {
        auto& siblings = old->subviews_;
        // Taking the view out first also covers reinsertion into the same superview: it is
        // removed, then inserted among the remaining siblings.
        siblings.erase(std::remove(siblings.begin(), siblings.end(), view), siblings.end());
    }
    view->superview_ = retain(this);
    // An index past the end appends.
    index = std::min(index, subviews_.size());
    subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), view);
    if (view->window() != oldWindow)
        view->notifyWindowChanged();
}

void UIView::removeFromSuperview() {
    auto old = superview();
    if (!old)
        return;
    const auto oldWindow = window();
    auto self = retain(this); // keep this view alive while it leaves its superview
    auto& siblings = old->subviews_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), self), siblings.end());
    superview_.reset();
    // Only a view that was in a window is told; it now has none.
    if (oldWindow)
        notifyWindowChanged();
}

std::shared_ptr<UIWindow> UIView::window() const {
    auto parent = superview();
    return parent ? parent->window() : nullptr;
}

void UIView::notifyWindowChanged() {
    didMoveToWindow();
    // A copy of subviews_ is walked, so a didMoveToWindow that adds or removes subviews cannot
    // disturb the loop.
    for (const auto& sub : std::vector(subviews_))
        sub->notifyWindowChanged();
}

void UIView::transitionWithView(const std::shared_ptr<UIView>& view,
                                RunLoop::Clock::duration duration, unsigned options,
                                const std::function<void()>& animations,
                                std::function<void(bool finished)> completion) {
    (void)options;
    // A transition already running on the view ends first: its completion is queued with false
    // before the new animations run.
    if (view && view->transition_) {
        std::unique_ptr<Transition> earlier = std::move(view->transition_);
        if (earlier->completion)
            RunLoop::main().dispatch([c = std::move(earlier->completion)] { c(false); });
    }
    // The animations block runs at once and synchronously; only the completion waits for the
    // duration.
    if (animations)
        animations();
    // With no view there is nothing to time, but the completion still arrives asynchronously, with
    // true.
    if (!view) {
        if (completion)
            RunLoop::main().dispatch([c = std::move(completion)] { c(true); });
        return;
    }
    auto transition = std::make_unique<Transition>();
    transition->completion = std::move(completion);
    // The timer holds the view weakly so it does not keep it alive; a destroyed view has already
    // queued false from its destructor.
    std::weak_ptr<UIView> weakView = view;
    transition->timer = RunLoop::main().scheduleTimer(duration, [weakView] {
        auto v = weakView.lock();
        // A transition replaced or taken out already is not completed a second time.
        if (!v || !v->transition_)
            return;
        // Taking the transition out ends it; its timer may be dropped inside its own callback.
        std::unique_ptr<Transition> finished = std::move(v->transition_);
        if (finished->completion)
            finished->completion(true);
    });
    view->transition_ = std::move(transition);
}
