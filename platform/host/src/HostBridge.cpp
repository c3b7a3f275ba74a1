/*
 * Loads and runs the application's script off the main thread, then starts the root views. setUp
 * asks the delegate for the script's location and checks the file. It then creates the runtime on
 * the JavaScript thread while the reader thread reads the file. didRead passes the source and the
 * modules' constants to the runtime, and didRun marks the bridge loaded, starts each registered
 * root view and posts the loaded notification. Each step carries the generation it began under, so
 * late results from a load replaced by a reload are dropped; fail logs any failure and terminates
 * the application.
 */
#include <Host/AppLaunchModule.h>
#include <Host/HostBridge.h>
#include <Host/HostModuleRegistry.h>
#include <Host/HostRootView.h>
#include <Host/JSRuntime.h>
#include <Host/ScriptFile.h>
#include <Host/ScriptLoadError.h>

#include <UIKit/RunLoop.h>
#include <UIKit/UIApplication.h>

#include <Foundation/Milestones.h>
#include <Foundation/NSBundle.h>
#include <Foundation/NSNotificationCenter.h>

#include <glog/logging.h>

// The bridge's two threads and the runtime that lives on the JavaScript one. Tasks on those
// threads reach the bridge only through a weak reference locked back on the main thread.
struct HostBridge::Engine {
    // The thread on which the script file is read.
    RunLoopThread reader{"host.reader"};
    // Touched only on the JavaScript thread.
    std::unique_ptr<JSRuntime> runtime;
    // The message the runtime's constructor threw; didRead's task reports it when there is no
    // runtime.
    std::string runtimeFailure;
    RunLoopThread javaScript{"host.js"};

    // JavaScript thread: a fresh runtime, without modules until the script is there to run.
    void createRuntime() {
        // Clearing first means a reload never keeps the previous runtime, and a constructor that
        // throws leaves `runtime` null.
        runtime.reset();
        runtimeFailure.clear();
        try {
            runtime = std::make_unique<JSRuntime>(javaScript.runLoop());
            Milestones::mark("JavaScript runtime created");
        } catch (const std::exception& e) {
            runtimeFailure = e.what();
        }
    }

    // `javaScript` is declared last, so it is destroyed first; its queued tasks, this reset
    // included, therefore run before `runtime` and `reader` are destroyed.
    ~Engine() {
        // The runtime goes on its own thread; the thread then finishes what is queued and joins.
        javaScript.runLoop().dispatch([this] { runtime.reset(); });
    }
};

std::shared_ptr<HostBridge> HostBridge::create(std::weak_ptr<HostBridgeDelegate> delegate,
                                               std::shared_ptr<const NSDictionary> launchOptions) {
    auto bridge = std::make_shared<HostBridge>(std::move(delegate), std::move(launchOptions));
    // setUp needs an owning pointer to the bridge (retain(this)), which is only available after
    // make_shared has finished.
    bridge->setUp();
    return bridge;
}

HostBridge::HostBridge(std::weak_ptr<HostBridgeDelegate> delegate,
                       std::shared_ptr<const NSDictionary> launchOptions)
    : delegate_(std::move(delegate)), launchOptions_(std::move(launchOptions)),
      modules_(HostCreateModules()), engine_(std::make_unique<Engine>()) {
    // Every bridge gets an AppLaunchModule after the registered modules, built from the same
    // launch options.
    modules_.push_back(std::make_shared<AppLaunchModule>(launchOptions_));
}

HostBridge::~HostBridge() {
    invalidate();
}

void HostBridge::invalidate() {
    // Once the engine is dropped, reload, didRead, didRun and runApplication all see a null
    // `engine_` and do nothing.
    engine_.reset();
}

void HostBridge::reload() {
    if (!engine_)
        return;
    setUp();
}

void HostBridge::setUp() {
    // Each setUp advances the generation. If a reload comes while the first load is still reading,
    // the generation becomes 2 and the result tagged 1 is ignored in didRead.
    const unsigned generation = ++generation_;
    state_ = State::Loading;
    auto self = std::static_pointer_cast<HostBridge>(retain(this));
    std::shared_ptr<NSURL> url;
    if (auto delegate = delegate_.lock())
        url = delegate->sourceURLForBridge(self);
    Milestones::mark("bridge asked for the location");
    // A null answer keeps the earlier location, so a reload can reuse it.
    if (url)
        bundleURL_ = url;

    std::weak_ptr<HostBridge> weak = self;
    // A failure found now is recorded and handled once the task that set the bridge up (the
    // launch) is over, the way a failed read is.
    auto failLater = [weak, generation](std::string reason) {
        RunLoop::main().dispatch([weak, generation, reason = std::move(reason)] {
            if (auto bridge = weak.lock())
                bridge->didRead(generation, nullptr, reason);
        });
    };
    if (!bundleURL_)
        return failLater("the application delegate gave no location for it (main bundle: " +
                         NSBundle::mainBundle()->bundlePath() + ")");
    const std::string path = bundleURL_->path();
    try {
        // The file is checked before any thread work is queued; a ScriptLoadError goes through the
        // same deferred path as a failed read.
        ScriptFile::peek(path);
    } catch (const ScriptLoadError& e) {
        return failLater(e.what());
    }

    // The engine starts on its thread while the file is read and the launch goes on.
    Engine* engine = engine_.get();
    // Run loop tasks run in order, so this runtime exists, or its failure is recorded, before the
    // evaluate task that didRead queues later on the same thread.
    engine->javaScript.runLoop().dispatch([engine] { engine->createRuntime(); });

    engine->reader.runLoop().dispatch([weak, generation, path] {
        std::shared_ptr<ScriptSource> source;
        std::string error;
        try {
            source = std::make_shared<ScriptSource>(ScriptFile::read(path));
            Milestones::mark("script read");
        } catch (const ScriptLoadError& e) {
            error = e.what();
        } catch (const std::exception& e) {
            // Other exceptions get the path added in front so the message names the file.
            error = path + ": " + e.what();
        }
        RunLoop::main().dispatch([weak, generation, source, error] {
            if (auto bridge = weak.lock())
                bridge->didRead(generation, source, error);
        });
    });
}

void HostBridge::didRead(unsigned generation, std::shared_ptr<ScriptSource> source,
                         std::string error) {
    // This drops results from a superseded generation and results arriving after invalidate.
    if (generation != generation_ || !engine_)
        return;
    if (!error.empty())
        return fail("could not load the script: " + error, true);

    // Constants are read here, on the main thread, once launching is over: a module that
    // describes the key window sees the window the launch made.
    std::vector<JSRuntime::Module> modules;
    for (const auto& module : modules_)
        modules.push_back({module, module->constantsToExport()});

    Engine* engine = engine_.get();
    std::weak_ptr<HostBridge> weak = std::static_pointer_cast<HostBridge>(retain(this));
    engine->javaScript.runLoop().dispatch([engine, weak, generation, modules = std::move(modules),
                                           script = std::move(source)]() mutable {
        std::string failure;
        try {
            // A runtime that failed to construct becomes a failure carrying its constructor's
            // message.
            if (!engine->runtime)
                throw std::runtime_error(engine->runtimeFailure);
            engine->runtime->setModules(std::move(modules));
            if (auto e = engine->runtime->evaluate(*script))
                failure = *e;
            else
                Milestones::mark("script run");
        } catch (const std::exception& e) {
            failure = script->path + ": " + e.what();
        }
        RunLoop::main().dispatch([weak, generation, failure] {
            if (auto bridge = weak.lock())
                bridge->didRun(generation, failure);
        });
    });
}

void HostBridge::didRun(unsigned generation, std::string error) {
    if (generation != generation_ || !engine_)
        return;
    if (!error.empty())
        return fail("could not run the script: " + error, true);
    state_ = State::Loaded;
    // The loop runs over a copy, so it is not affected if starting a view changes `rootViews_`.
    for (const auto& weak : std::vector(rootViews_))
        if (auto view = weak.lock())
            view->runApplication();
    NSNotificationCenter::defaultCenter()->postNotificationName(HostJavaScriptDidLoadNotification);
}

void HostBridge::registerRootView(const std::shared_ptr<HostRootView>& view) {
    // Expired entries are pruned on each registration, so the list does not grow with dead views.
    std::erase_if(rootViews_, [](const auto& weak) { return weak.expired(); });
    rootViews_.push_back(view);
    // A view registered after the load starts at once; one registered earlier is started by
    // didRun.
    if (state_ == State::Loaded)
        view->runApplication();
}

void HostBridge::runApplication(const std::string& moduleName, Value parameters) {
    // Calls made before the script has run are dropped; registerRootView and didRun start views
    // once it has.
    if (!engine_ || state_ != State::Loaded)
        return;
    Engine* engine = engine_.get();
    std::weak_ptr<HostBridge> weak = std::static_pointer_cast<HostBridge>(retain(this));
    const unsigned generation = generation_;
    engine->javaScript.runLoop().dispatch([engine, weak, generation, moduleName, parameters] {
        if (!engine->runtime)
            return;
        auto error = engine->runtime->runApplication(moduleName, parameters);
        if (!error) {
            Milestones::mark("root component started");
            return;
        }
        RunLoop::main().dispatch([weak, generation, reason = *error] {
            auto bridge = weak.lock();
            // A start failure from an earlier generation is ignored, and it is not treated as a
            // load failure.
            if (bridge && bridge->generation_ == generation)
                bridge->fail("could not start the application: " + reason, false);
        });
    });
}

void HostBridge::fail(std::string reason, bool loadFailure) {
    // Only the first failure is recorded and reported.
    if (state_ == State::Failed)
        return;
    state_ = State::Failed;
    failureReason_ = std::move(reason);
    // Only load and run failures post the notification the launch screen keeper listens for; a
    // failure to start the application does not.
    if (loadFailure)
        NSNotificationCenter::defaultCenter()->postNotificationName(
            HostJavaScriptDidFailToLoadNotification);
    LOG(ERROR) << failureReason_;
    // The process exits with status 1 whenever there is a shared application.
    if (auto application = UIApplication::sharedApplication())
        application->terminateWithStatus(1);
}
