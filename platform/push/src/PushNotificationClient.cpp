#include <Push/PushNotificationClient.h>

#include <Host/HostLog.h>

#include <glog/logging.h>

PushNotificationClient& PushNotificationClient::shared() {
    static PushNotificationClient client;
    return client;
}

void PushNotificationClient::startWithLaunchOptions(
    std::shared_ptr<const NSDictionary> launchOptions) {
    if (started_)
        return;
    started_ = true;
    launchOptions_ = std::move(launchOptions);
    HostLogInit();
    LOG(INFO) << "push notifications: client started with launch options "
              << (launchOptions_ ? Value(launchOptions_).description() : "none");
}
