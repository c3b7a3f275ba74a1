#pragma once
// A file URL: an absolute path, with its `file://` string form percent-encoded.

#include <Foundation/NSObject.h>

#include <string>

class NSURL final : public NSObject {
public:
    // A URL for `path`; a relative path is taken from the current directory.
    static std::shared_ptr<NSURL> fileURLWithPath(const std::string& path);

    explicit NSURL(std::string absolutePath) : path_(std::move(absolutePath)) {}

    bool isFileURL() const { return true; }
    // The file system path, not encoded.
    const std::string& path() const { return path_; }
    // "file://" followed by the path, with every byte outside the unreserved set and "/"
    // percent-encoded.
    std::string absoluteString() const;
    // The last path component.
    std::string lastPathComponent() const;

    bool isEqual(const NSURL& other) const { return path_ == other.path_; }

private:
    std::string path_;
};
