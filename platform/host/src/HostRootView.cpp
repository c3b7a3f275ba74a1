/*
 * Root view for one running application. It keeps a content view that fills its bounds beneath its
 * other subviews and registers itself with the bridge when created. Each time the bridge starts
 * it, it asks the bridge to run its module with its root tag and initial properties, and a restart
 * first swaps in a fresh content view.
 */
#include <Host/HostBridge.h>
#include <Host/HostRootView.h>

namespace {
// Root tags are small odd numbers, distinct from one root view to the next in a process.
double nextRootTag() {
    // The sequence runs 1, 11, 21, ..., so every tag stays odd.
    static double next = 1;
    double tag = next;
    next += 10;
    return tag;
}
} // namespace

std::shared_ptr<HostRootView>
HostRootView::create(std::shared_ptr<HostBridge> bridge, std::shared_ptr<NSString> moduleName,
                     std::shared_ptr<const NSDictionary> initialProperties) {
    auto view = std::make_shared<HostRootView>(bridge, std::move(moduleName),
                                               std::move(initialProperties), nextRootTag());
    // The content view must exist before registerRootView, which starts the application at once if
    // the bridge has already loaded.
    view->replaceContentView();
    if (bridge)
        bridge->registerRootView(view);
    return view;
}

HostRootView::HostRootView(std::shared_ptr<HostBridge> bridge, std::shared_ptr<NSString> moduleName,
                           std::shared_ptr<const NSDictionary> initialProperties, double rootTag)
    : UIView(CGRectZero), bridge_(std::move(bridge)), moduleName_(std::move(moduleName)),
      appProperties_(std::move(initialProperties)), rootTag_(rootTag) {}

void HostRootView::replaceContentView() {
    if (contentView_)
        contentView_->removeFromSuperview();
    contentView_ = std::make_shared<UIView>(bounds());
    contentView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth |
                                      UIViewAutoresizingFlexibleHeight);
    contentView_->setAccessibilityIdentifier("content");
    insertSubviewAtIndex(contentView_, 0);
}

void HostRootView::runApplication() {
    // On a later start, such as after a reload, the old content is thrown away.
    if (started_)
        replaceContentView();
    started_ = true;
    // Missing initial properties are sent as an empty dictionary.
    auto props = appProperties_ ? appProperties_ : NSDictionary::dictionary();
    Value parameters = NSDictionary::dictionaryWithEntries({
        {"rootTag", rootTag_},
        {"initialProps", props},
    });
    bridge_->runApplication(moduleName_ ? moduleName_->UTF8String() : std::string(), parameters);
}
