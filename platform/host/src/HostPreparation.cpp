#include "HostPreparation.h"

#include <glog/logging.h>

#include <mutex>

void prepareHostOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        // The host's log goes to standard error, like a device's system log in a developer's
        // console; no log files.
        FLAGS_logtostderr = true;
        FLAGS_colorlogtostderr = false;
        if (!google::IsGoogleLoggingInitialized())
            google::InitGoogleLogging("Quorvale");
    });
}
