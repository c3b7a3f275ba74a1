#pragma once
// The native modules every bridge offers its script. Modules register a factory while the
// process loads; each bridge makes its own instances when it is created. Thread-safe.

#include <Host/NativeModule.h>

#include <functional>
#include <memory>
#include <vector>

using NativeModuleFactory = std::function<std::shared_ptr<NativeModule>()>;

void HostRegisterModule(NativeModuleFactory factory);
std::vector<std::shared_ptr<NativeModule>> HostCreateModules();
