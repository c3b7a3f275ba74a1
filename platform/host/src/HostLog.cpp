/*
 * Sets glog to write uncoloured output to standard error. This happens once per process however
 * often it is called, and glog is initialised only if nothing has done so already.
 */
#include <Host/HostLog.h>

#include <glog/logging.h>

#include <mutex>

void HostLogInit() {
    static std::once_flag once;
    std::call_once(once, [] {
        FLAGS_logtostderr = true;
        FLAGS_colorlogtostderr = false;
        if (!google::IsGoogleLoggingInitialized())
            google::InitGoogleLogging("Quorvale");
    });
}
