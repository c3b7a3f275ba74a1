/*
 * Finds the application's bundle folder and looks up resource files directly inside it. The main
 * bundle sits in one process-wide slot guarded by a mutex. mainBundle fills the slot on first use
 * from the running executable's folder, and setMainBundle can replace it at any time, so later
 * calls see the replacement. Resource lookups join one plain file name to the bundle path and
 * answer only files that exist, otherwise an empty string or null.
 */
#include <Foundation/NSBundle.h>

#include <filesystem>
#include <mutex>

namespace {

struct MainBundleSlot {
    std::mutex mutex;
    std::shared_ptr<NSBundle> bundle;
};

MainBundleSlot& mainBundleSlot() {
    static MainBundleSlot slot;
    return slot;
}

std::string executableFolder() {
    std::error_code ec;
    // If /proc/self/exe cannot be read, the current directory stands in for the executable's
    // folder.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return std::filesystem::current_path(ec).string();
    return exe.parent_path().string();
}

bool endsWith(const std::string& s, std::string_view suffix) {
    return s.size() >= suffix.size() &&
           s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace

std::shared_ptr<NSBundle> NSBundle::mainBundle() {
    MainBundleSlot& slot = mainBundleSlot();
    std::lock_guard lock(slot.mutex);
    if (!slot.bundle)
        slot.bundle = std::make_shared<NSBundle>(executableFolder());
    return slot.bundle;
}

void NSBundle::setMainBundle(std::shared_ptr<NSBundle> bundle) {
    MainBundleSlot& slot = mainBundleSlot();
    std::lock_guard lock(slot.mutex);
    slot.bundle = std::move(bundle);
}

bool NSBundle::isApplicationExtension() const {
    std::string folder = std::filesystem::path(path_).lexically_normal().string();
    // lexically_normal keeps a trailing separator, so "/x/Share.appex/" is trimmed to
    // "/x/Share.appex"; size > 1 keeps a bare "/" intact.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return endsWith(folder, ".appex");
}

std::string NSBundle::pathForResource(const std::string& name, const std::string& extension) const {
    // Refusing separators and the dot names keeps the candidate a direct child of path_; e.g.
    // "icon" with "png" gives path_/icon.png, and with "" gives path_/icon.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
        extension.find('/') != std::string::npos)
        return {};
    std::string file = extension.empty() ? name : name + "." + extension;
    std::filesystem::path candidate = std::filesystem::path(path_) / file;
    std::error_code ec;
    // An error while checking counts as not found.
    if (!std::filesystem::exists(candidate, ec))
        return {};
    return candidate.string();
}

std::shared_ptr<NSURL> NSBundle::URLForResource(const std::string& name,
                                                const std::string& extension) const {
    std::string path = pathForResource(name, extension);
    return path.empty() ? nullptr : NSURL::fileURLWithPath(path);
}
