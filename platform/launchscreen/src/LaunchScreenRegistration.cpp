// Offers the launch-screen module to every bridge, from the moment the process loads.

#include <LaunchScreen/LaunchScreenModule.h>

#include <Host/HostModuleRegistry.h>

namespace {

const bool registered = [] {
    HostRegisterModule([] { return std::make_shared<LaunchScreenModule>(); });
    return true;
}();

} // namespace
