#pragma once
// The application loop's entry.
//
// Makes the application object (of the class named `principalClassName`, or UIApplication when
// none is named), makes the delegate from `delegateClassName` through the class registry, sends
// it the launch message on the main thread and serves the main run loop. It does not return
// while the application lives: the process ends inside it, with status 0 on SIGTERM or SIGINT,
// or with the status given to UIApplication::terminateWithStatus. Observers of
// UIApplicationWillTerminateNotification are told first; then the process exits at once, without
// waiting for other threads and without running static destructors. A class name that names no
// registered class, or an exception that escapes the launch, is written to standard error and
// ends the process with status 1.

#include <Foundation/NSString.h>

#include <memory>

int UIApplicationMain(int argc, char* argv[], std::shared_ptr<NSString> principalClassName,
                      std::shared_ptr<NSString> delegateClassName);
