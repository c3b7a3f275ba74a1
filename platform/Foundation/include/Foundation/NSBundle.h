#pragma once
// A folder of code and resources. The main bundle is the folder that holds the running
// executable; a bundle whose folder name ends in ".appex" is an application extension.
//
// Lookups read the file system every time: nothing is cached, so a resource that appears or
// disappears is seen at the next call.

#include <Foundation/NSObject.h>
#include <Foundation/NSURL.h>

#include <string>

class NSBundle final : public NSObject {
public:
    explicit NSBundle(std::string path) : path_(std::move(path)) {}

    // The bundle of the running executable. Thread-safe.
    static std::shared_ptr<NSBundle> mainBundle();
    // Replaces the main bundle for the rest of the process (or until the next call); none
    // restores the executable's own folder. For tests that need a bundle folder of their own.
    static void setMainBundle(std::shared_ptr<NSBundle> bundle);

    static std::shared_ptr<NSBundle> bundleWithPath(const std::string& path) {
        return std::make_shared<NSBundle>(path);
    }

    const std::string& bundlePath() const { return path_; }
    std::shared_ptr<NSURL> bundleURL() const { return NSURL::fileURLWithPath(path_); }
    bool isApplicationExtension() const;

    // The URL of the resource `name` with extension `extension` ("" for none) directly in this
    // bundle's folder, or none when nothing of that name exists there. A name that would lead
    // out of the folder ("..", a "/" inside) is never found.
    std::shared_ptr<NSURL> URLForResource(const std::string& name,
                                          const std::string& extension) const;
    // The same lookup as a path; "" when absent.
    std::string pathForResource(const std::string& name, const std::string& extension) const;

private:
    std::string path_;
};
