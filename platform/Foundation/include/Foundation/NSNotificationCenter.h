#pragma once
// Named notifications delivered to observers, synchronously, on the posting thread.
//
// An observer is held until removeObserver is called with its token or the token's last
// reference goes; an observer removed while a notification is being delivered is not called
// after its removal. Thread-safe to add, remove and post; the callbacks run outside the lock.

#include <Foundation/NSObject.h>
#include <Foundation/Value.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

struct NSNotification {
    std::string name;
    std::shared_ptr<const NSDictionary> userInfo;
};

class NSNotificationCenter final : public NSObject {
public:
    using Block = std::function<void(const NSNotification&)>;

    static std::shared_ptr<NSNotificationCenter> defaultCenter();

    // Calls `block` for every later notification named `name`. Returns the observer's token;
    // the observation ends when the token is removed or released.
    [[nodiscard]] std::shared_ptr<NSObject> addObserverForName(std::string name, Block block);
    void removeObserver(const std::shared_ptr<NSObject>& token);

    void postNotificationName(const std::string& name,
                              std::shared_ptr<const NSDictionary> userInfo = nullptr);

    // How many observations are live for `name` (for diagnostics and tests).
    std::size_t observerCount(const std::string& name) const;

private:
    struct Observer;
    mutable std::mutex mutex_;
    std::vector<std::weak_ptr<Observer>> observers_;
};
