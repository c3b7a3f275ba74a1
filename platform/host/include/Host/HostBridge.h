#pragma once
// The link between native code and the JavaScript engine.
//
// Threads: the bridge object lives on the main thread. Setting up asks the delegate for the
// script's location and takes a first look at the file's opening bytes there; the rest of the
// file is read on the bridge's reader thread while the JavaScript thread starts the engine, and
// the script runs on that thread once both are done and the modules' constants are read. The
// outcome comes back to the main thread through the main run loop, so it is never seen before
// the task that set the bridge up (the application's launch) has finished.
//
// Outcome: once the script has run, the bridge starts its root views and posts
// HostJavaScriptDidLoadNotification. When there is no location, or the file cannot be opened,
// read or run, it posts HostJavaScriptDidFailToLoadNotification, writes one ERROR line to the
// host's log naming the file and what is wrong, and ends the application with status 1. A root
// view whose module the script did not register, or whose start function throws, also ends the
// application with an ERROR line.

#include <Host/HostBridgeDelegate.h>
#include <Host/NativeModule.h>

#include <Foundation/NSObject.h>
#include <Foundation/NSURL.h>
#include <Foundation/Value.h>

#include <memory>
#include <string>
#include <vector>

class HostRootView;
struct ScriptSource;

inline constexpr const char* HostJavaScriptDidLoadNotification =
    "HostJavaScriptDidLoadNotification";
inline constexpr const char* HostJavaScriptDidFailToLoadNotification =
    "HostJavaScriptDidFailToLoadNotification";

class HostBridge final : public NSObject {
public:
    enum class State { Loading, Loaded, Failed };

    // Makes a bridge and sets it up at once. Main thread.
    static std::shared_ptr<HostBridge> create(std::weak_ptr<HostBridgeDelegate> delegate,
                                              std::shared_ptr<const NSDictionary> launchOptions);
    ~HostBridge() override;

    // Sets the bridge up again: asks for the location anew (keeping the previous one when the
    // answer is none), reloads the script and restarts the root views.
    void reload();
    // Stops the bridge's threads; the bridge does nothing more afterwards. Main thread.
    void invalidate();

    const std::shared_ptr<const NSDictionary>& launchOptions() const { return launchOptions_; }
    // The location of the latest set-up; none when there is none.
    const std::shared_ptr<NSURL>& bundleURL() const { return bundleURL_; }
    State state() const { return state_; }
    // What went wrong, when the state is Failed.
    const std::string& failureReason() const { return failureReason_; }
    // The modules the script sees under host.modules.
    const std::vector<std::shared_ptr<NativeModule>>& modules() const { return modules_; }

    // Main thread: `view` is started once the script has run (at once if it already has).
    void registerRootView(const std::shared_ptr<HostRootView>& view);
    // Main thread: asks the script to start `moduleName` with `parameters`; a failure ends the
    // application.
    void runApplication(const std::string& moduleName, Value parameters);

    // Not for callers: use create().
    HostBridge(std::weak_ptr<HostBridgeDelegate> delegate,
               std::shared_ptr<const NSDictionary> launchOptions);

private:
    struct Engine;
    void setUp();
    void didRead(unsigned generation, std::shared_ptr<ScriptSource> source, std::string error);
    void didRun(unsigned generation, std::string error);
    void fail(std::string reason, bool loadFailure);

    std::weak_ptr<HostBridgeDelegate> delegate_;
    std::shared_ptr<const NSDictionary> launchOptions_;
    std::shared_ptr<NSURL> bundleURL_;
    std::vector<std::shared_ptr<NativeModule>> modules_;
    std::vector<std::weak_ptr<HostRootView>> rootViews_;
    std::unique_ptr<Engine> engine_;
    unsigned generation_ = 0;
    State state_ = State::Loading;
    std::string failureReason_;
};
