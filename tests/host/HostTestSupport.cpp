#include "HostTestSupport.h"

#include <Host/HostModuleRegistry.h>

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <mutex>

namespace fs = std::filesystem;

ProbeReports& probeReports() {
    static ProbeReports reports;
    return reports;
}

namespace {

class ProbeModule final : public NativeModule {
public:
    std::string moduleName() const override { return "Probe"; }
    RunLoop& methodQueue() override { return RunLoop::main(); }
    std::vector<std::string> methodNames() const override { return {"report"}; }
    std::shared_ptr<const NSDictionary> constantsToExport() override {
        return NSDictionary::dictionaryWithEntries({{"kind", "probe"}});
    }
    void invoke(const std::string&, std::shared_ptr<const NSArray> arguments,
                Promise promise) override {
        probeReports().values.push_back(arguments && arguments->count() ? (*arguments)[0]
                                                                        : Value());
        promise.resolve(true);
    }
};

} // namespace

void registerProbeModule() {
    static std::once_flag once;
    std::call_once(once,
                   [] { HostRegisterModule([] { return std::make_shared<ProbeModule>(); }); });
}

std::shared_ptr<NSURL>
RecordingAppDelegate::sourceURLForBridge(const std::shared_ptr<HostBridge>& bridge) {
    events.push_back("sourceURLForBridge");
    bridgeSeen = bridge;
    askedOffMainThread = askedOffMainThread || !RunLoop::main().isCurrent();
    return location;
}

std::shared_ptr<UIView> RecordingAppDelegate::createRootViewWithBridge(
    const std::shared_ptr<HostBridge>& bridge, const std::shared_ptr<NSString>& moduleName,
    const std::shared_ptr<const NSDictionary>& initialProperties) {
    events.push_back("createRootViewWithBridge");
    EXPECT_EQ(bridge, bridgeSeen) << "the bridge that asked for the location";
    propertiesSeen = initialProperties;
    auto view = HostAppDelegate::createRootViewWithBridge(bridge, moduleName, initialProperties);
    rootFrameAtCreation = view->frame();
    return view;
}

void RecordingAppDelegate::customizeRootView(const std::shared_ptr<UIView>& rootView) {
    events.push_back(window() ? "customizeRootView after the window" : "customizeRootView");
    EXPECT_EQ(rootView->superview(), nullptr) << "not in a window yet";
}

void HostFixture::SetUp() {
    registerProbeModule();
    probeReports() = {};
    // A parameterised test's name holds a "/": keep the folder flat so that it is removed whole.
    std::string testName = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(testName.begin(), testName.end(), '/', '-');
    folder_ = fs::temp_directory_path() /
              ("HostTests-" + std::to_string(::getpid()) + "-" + testName + ".app");
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    NSBundle::setMainBundle(NSBundle::bundleWithPath(folder_.string()));
    application_ = std::make_shared<UIApplication>();
    UIApplication::setSharedApplication(application_);
    auto center = NSNotificationCenter::defaultCenter();
    for (const char* name :
         {HostJavaScriptDidLoadNotification, HostJavaScriptDidFailToLoadNotification})
        observers_.push_back(center->addObserverForName(name, [this](const NSNotification& n) {
            notifications_.push_back(n.name);
            if (!launchReturned_)
                failureSeenDuringLaunch_ = true;
        }));
}

void HostFixture::TearDown() {
    observers_.clear();
    UIApplication::setSharedApplication(nullptr);
    application_.reset();
    NSBundle::setMainBundle(nullptr);
    fs::remove_all(folder_);
}

fs::path HostFixture::write(const std::string& name, const std::string& bytes) {
    fs::path path = folder_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

bool HostFixture::launch(const std::shared_ptr<HostAppDelegate>& delegate,
                         std::shared_ptr<const NSDictionary> options) {
    application_->setDelegate(delegate);
    bool result = false;
    // Delivered from the run loop, as the application loop does.
    RunLoop::main().dispatch([&] {
        result = application_->deliverLaunch(options);
        launchReturned_ = true;
    });
    runUntil([&] { return launchReturned_; });
    return result;
}

bool HostFixture::runUntil(const std::function<bool()>& done) {
    return RunLoop::main().runUntil(done, std::chrono::seconds(20));
}
