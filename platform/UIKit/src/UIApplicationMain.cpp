/*
 * Starts the application and runs it until it terminates. It makes the application object (of the
 * named class, or the base class when no name is given) and shares it, then makes the named
 * delegate. It sets up the main run loop so that an uncaught exception or SIGTERM/SIGINT ends the
 * application, and queues the launch as the loop's first task. Once the application reports that
 * it is terminating, the will-terminate notification is posted, output is flushed and the process
 * exits with the application's status.
 */
#include <UIKit/RunLoop.h>
#include <UIKit/UIApplication.h>
#include <UIKit/UIApplicationMain.h>

#include <Foundation/Class.h>
#include <Foundation/Milestones.h>
#include <Foundation/NSNotificationCenter.h>

#include <glib-unix.h>
#include <glib.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

// Setup errors are found before the run loop is running, so this exits directly rather than
// through terminateWithStatus.
[[noreturn]] void fail(const std::string& message) {
    std::fprintf(stderr, "UIApplicationMain: %s\n", message.c_str());
    std::fflush(stderr);
    std::exit(1);
}

template <typename T>
std::shared_ptr<T> instantiate(const std::shared_ptr<NSString>& name, const char* role) {
    // A missing class and a class that does not derive from T both stop the process, with a
    // message naming the role, e.g. no class named "Foo" for the application delegate.
    const Class* cls = NSClassFromString(name->UTF8String());
    if (!cls)
        fail(std::string("no class named \"") + name->UTF8String() + "\" for the " + role);
    auto object = std::dynamic_pointer_cast<T>(cls->createInstance());
    if (!object)
        fail(std::string("class \"") + name->UTF8String() + "\" cannot serve as the " + role);
    return object;
}

// Any thread: one line that says what escaped, then the application ends with status 1.
void terminateOnUncaughtException(std::exception_ptr exception) {
    // Rethrowing is the only way to look inside an exception_ptr; a std::exception gives its
    // what() text, and anything else keeps this generic text.
    std::string what = "an exception of unknown type";
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    std::fprintf(stderr, "Terminating app due to uncaught exception: %s\n", what.c_str());
    std::fflush(stderr);
    // The handler may run on any thread, so termination is queued onto the main loop; the loop in
    // UIApplicationMain then sees isTerminating and stops.
    RunLoop::main().dispatch([] {
        if (auto application = UIApplication::sharedApplication())
            application->terminateWithStatus(1);
    });
}

gboolean onTerminationSignal(gpointer) {
    if (auto app = UIApplication::sharedApplication())
        app->terminateWithStatus(0);
    // Keeping the source installed lets a later signal reach the application as well.
    return G_SOURCE_CONTINUE;
}

} // namespace

int UIApplicationMain(int argc, char* argv[], std::shared_ptr<NSString> principalClassName,
                      std::shared_ptr<NSString> delegateClassName) {
    Milestones::mark("UIApplicationMain entered");
    (void)argc;
    (void)argv;
    auto application = principalClassName
                           ? instantiate<UIApplication>(principalClassName, "application")
                           : std::make_shared<UIApplication>();
    // The shared application is set before the delegate is made, so a delegate's constructor can
    // already find it.
    UIApplication::setSharedApplication(application);
    if (delegateClassName)
        application->setDelegate(
            instantiate<UIApplicationDelegate>(delegateClassName, "application delegate"));

    RunLoop& mainLoop = RunLoop::main();
    RunLoop::setUncaughtExceptionHandler(terminateOnUncaughtException);
    // glib runs onTerminationSignal from its default main context, not inside the signal handler,
    // so terminateWithStatus runs as ordinary code.
    g_unix_signal_add(SIGTERM, onTerminationSignal, nullptr);
    g_unix_signal_add(SIGINT, onTerminationSignal, nullptr);

    // An exception that escapes the launch reaches terminateOnUncaughtException.
    mainLoop.dispatch([application] {
        Milestones::mark("launch delivered");
        application->deliverLaunch(nullptr);
        Milestones::mark("launch returned");
    });
    // run() is entered again whenever it returns while the application is not yet terminating.
    while (!application->isTerminating())
        mainLoop.run();

    // Observers run here, after the loop has stopped and before output is flushed and the process
    // exits.
    NSNotificationCenter::defaultCenter()->postNotificationName(
        UIApplicationWillTerminateNotification);
    std::fflush(stdout);
    std::fflush(stderr);
    // The process ends here, as a device ends an application's process: without unwinding the
    // threads that other components still run (a script may be busy in a loop of its own).
    _exit(application->terminationStatus());
}
