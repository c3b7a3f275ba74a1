/*
 * Delivers named notifications to blocks registered under that name. The center holds observers
 * only weakly, so a registration lasts as long as the caller keeps the returned token, and expired
 * entries are pruned on each add and remove. Posting copies the matching live observers under the
 * lock and calls their blocks after releasing it, so a block may add or remove observers without
 * deadlock.
 */
#include <Foundation/NSNotificationCenter.h>

#include <algorithm>
#include <atomic>

struct NSNotificationCenter::Observer final : NSObject {
    Observer(std::string n, Block b) : name(std::move(n)), block(std::move(b)) {}
    std::string name;
    Block block;
    // Set before the entry is erased, so a post that already copied this observer skips it.
    std::atomic<bool> removed{false};
};

std::shared_ptr<NSNotificationCenter> NSNotificationCenter::defaultCenter() {
    static const std::shared_ptr<NSNotificationCenter> center =
        std::make_shared<NSNotificationCenter>();
    return center;
}

std::shared_ptr<NSObject> NSNotificationCenter::addObserverForName(std::string name, Block block) {
    auto observer = std::make_shared<Observer>(std::move(name), std::move(block));
    std::lock_guard lock(mutex_);
    std::erase_if(observers_, [](const auto& weak) { return weak.expired(); });
    observers_.push_back(observer);
    return observer;
}

void NSNotificationCenter::removeObserver(const std::shared_ptr<NSObject>& token) {
    // Tokens not made by addObserverForName are ignored.
    auto observer = std::dynamic_pointer_cast<Observer>(token);
    if (!observer)
        return;
    observer->removed = true;
    std::lock_guard lock(mutex_);
    std::erase_if(observers_, [&](const auto& weak) {
        auto live = weak.lock();
        return !live || live == observer;
    });
}

void NSNotificationCenter::postNotificationName(const std::string& name,
                                                std::shared_ptr<const NSDictionary> userInfo) {
    std::vector<std::shared_ptr<Observer>> matching;
    {
        std::lock_guard lock(mutex_);
        for (const auto& weak : observers_)
            if (auto observer = weak.lock(); observer && observer->name == name)
                matching.push_back(std::move(observer));
    }
    NSNotification notification{name, std::move(userInfo)};
    // Each removed flag is checked just before its call, so a block that removes a later observer
    // stops that observer's call in this same post.
    for (const auto& observer : matching)
        if (!observer->removed)
            observer->block(notification);
}

std::size_t NSNotificationCenter::observerCount(const std::string& name) const {
    std::lock_guard lock(mutex_);
    return std::count_if(observers_.begin(), observers_.end(), [&](const auto& weak) {
        auto live = weak.lock();
        return live && !live->removed && live->name == name;
    });
}
