#include <Foundation/NSURL.h>

#include <filesystem>

std::shared_ptr<NSURL> NSURL::fileURLWithPath(const std::string& path) {
    std::filesystem::path p(path);
    if (p.is_relative()) {
        std::error_code ec;
        // If the current directory cannot be read, current_path yields an empty path and p stays
        // relative.
        p = std::filesystem::current_path(ec) / p;
    }
    return std::make_shared<NSURL>(p.lexically_normal().string());
}

std::string NSURL::absoluteString() const {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out = "file://";
    for (unsigned char c : path_) {
        // Other bytes become %XX in uppercase hex, e.g. a space (0x20) becomes %20.
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                     c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

std::string NSURL::lastPathComponent() const {
    return std::filesystem::path(path_).filename().string();
}
