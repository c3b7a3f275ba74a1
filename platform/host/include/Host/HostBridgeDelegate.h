#pragma once
// What a bridge asks of whoever made it: where the script lies.

#include <Foundation/NSURL.h>

#include <memory>

class HostBridge;

class HostBridgeDelegate {
public:
    virtual ~HostBridgeDelegate() = default;
    // Asked once each time `bridge` sets itself up, on the main thread. None means "no script".
    virtual std::shared_ptr<NSURL>
    sourceURLForBridge(const std::shared_ptr<HostBridge>& bridge) = 0;
};
