#include "StoryboardValues.h"

#include <UIKit/UIView.h>

#include <double-conversion/string-to-double.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

namespace {

// Coordinates and lengths past a million points are no screen's.
constexpr double kMaxPoints = 1e6;
constexpr StoryboardRange kCoordinate{-kMaxPoints, kMaxPoints};
constexpr StoryboardRange kLength{0, kMaxPoints};
constexpr StoryboardRange kUnit{0, 1};

// A number's text is short; anything longer is not one we accept.
constexpr std::size_t kMaxNumberLength = 64;

std::string formatNumber(double value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return ec == std::errc{} ? std::string(buffer, end) : std::string("?");
}

[[noreturn]] void badAttribute(const pugi::xml_node& element, const pugi::xml_attribute& attr,
                               const std::string& problem) {
    throw StoryboardFault(describeElement(element) + ": attribute " + quoteForMessage(attr.name()) +
                          "=\"" + quoteForMessage(attr.value()) + "\" " + problem);
}

// The text as a number, read the same way under every locale: an optional sign, digits, an
// optional fraction and exponent, and nothing else (no spaces, no "nan", no "inf", no hex).
bool parseNumber(std::string_view text, double& out) {
    if (text.empty() || text.size() > kMaxNumberLength)
        return false;
    const double_conversion::StringToDoubleConverter converter(
        double_conversion::StringToDoubleConverter::NO_FLAGS, 0.0,
        std::numeric_limits<double>::quiet_NaN(), nullptr, nullptr);
    int processed = 0;
    const double value =
        converter.StringToDouble(text.data(), static_cast<int>(text.size()), &processed);
    if (processed != static_cast<int>(text.size()) || std::isnan(value))
        return false;
    out = value;
    return true;
}

struct NamedColor {
    const char* name;
    UIColor (*make)();
};
constexpr NamedColor kNamedColors[] = {
    {"systemBackgroundColor", &UIColor::systemBackgroundColor},
    {"clearColor", &UIColor::clearColor},
    {"whiteColor", &UIColor::whiteColor},
    {"blackColor", &UIColor::blackColor},
};

UIColor namedColor(const pugi::xml_node& color, const pugi::xml_attribute& attr) {
    for (const auto& known : kNamedColors)
        if (std::strcmp(known.name, attr.value()) == 0)
            return known.make();
    badAttribute(color, attr,
                 "names no known colour (systemBackgroundColor, clearColor, whiteColor, "
                 "blackColor)");
}

} // namespace

std::string quoteForMessage(std::string_view text) {
    constexpr std::size_t kMaxShown = 64;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string quoted;
    for (std::size_t i = 0; i < text.size() && i < kMaxShown; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte >= 0x7f) {
            quoted += "\\x";
            quoted += kHex[byte >> 4];
            quoted += kHex[byte & 0xf];
        } else {
            if (byte == '"' || byte == '\\')
                quoted += '\\';
            quoted += static_cast<char>(byte);
        }
    }
    if (text.size() > kMaxShown)
        quoted += "...";
    return quoted;
}

std::string describeElement(const pugi::xml_node& element) {
    std::string text = "<";
    text += quoteForMessage(element.name());
    for (const char* name : {"key", "id"})
        if (auto attr = element.attribute(name))
            text += std::string(" ") + name + "=\"" + quoteForMessage(attr.value()) + "\"";
    text += ">";
    // pugixml reports where the element's name starts; the element starts one byte earlier.
    if (const std::ptrdiff_t offset = element.offset_debug(); offset > 0)
        text += " at byte " + std::to_string(offset - 1);
    return text;
}

double readNumber(const pugi::xml_node& element, const char* name, StoryboardRange range,
                  double fallback) {
    const pugi::xml_attribute attr = element.attribute(name);
    if (!attr)
        return fallback;
    double value = 0;
    if (!parseNumber(attr.value(), value))
        badAttribute(element, attr, "is not a number");
    if (!std::isfinite(value) || value < range.min || value > range.max)
        badAttribute(element, attr,
                     "is out of range (" + formatNumber(range.min) + " to " +
                         formatNumber(range.max) + ")");
    return value;
}

double readRequiredNumber(const pugi::xml_node& element, const char* name, StoryboardRange range) {
    if (!element.attribute(name))
        throw StoryboardFault(describeElement(element) + ": attribute " + name + " is missing");
    return readNumber(element, name, range, 0);
}

bool readFlag(const pugi::xml_node& element, const char* name, bool fallback) {
    const pugi::xml_attribute attr = element.attribute(name);
    if (!attr)
        return fallback;
    const std::string_view value = attr.value();
    if (value == "YES")
        return true;
    if (value == "NO")
        return false;
    badAttribute(element, attr, "is neither YES nor NO");
}

CGRect readRect(const pugi::xml_node& rect) {
    return CGRectMake(
        readRequiredNumber(rect, "x", kCoordinate), readRequiredNumber(rect, "y", kCoordinate),
        readRequiredNumber(rect, "width", kLength), readRequiredNumber(rect, "height", kLength));
}

unsigned readAutoresizingMask(const pugi::xml_node& mask) {
    struct Flag {
        const char* name;
        unsigned bit;
    };
    static constexpr Flag kFlags[] = {
        {"flexibleMinX", UIViewAutoresizingFlexibleLeftMargin},
        {"widthSizable", UIViewAutoresizingFlexibleWidth},
        {"flexibleMaxX", UIViewAutoresizingFlexibleRightMargin},
        {"flexibleMinY", UIViewAutoresizingFlexibleTopMargin},
        {"heightSizable", UIViewAutoresizingFlexibleHeight},
        {"flexibleMaxY", UIViewAutoresizingFlexibleBottomMargin},
    };
    unsigned bits = UIViewAutoresizingNone;
    for (const auto& flag : kFlags)
        if (readFlag(mask, flag.name, false))
            bits |= flag.bit;
    return bits;
}

UIColor readColor(const pugi::xml_node& color) {
    if (auto attr = color.attribute("systemColor"))
        return namedColor(color, attr);
    const double alpha = readNumber(color, "alpha", kUnit, 1);
    if (color.attribute("red") || color.attribute("green") || color.attribute("blue"))
        return UIColor::colorWithRed(readRequiredNumber(color, "red", kUnit),
                                     readRequiredNumber(color, "green", kUnit),
                                     readRequiredNumber(color, "blue", kUnit), alpha);
    if (color.attribute("white")) {
        const double white = readRequiredNumber(color, "white", kUnit);
        return UIColor::colorWithRed(white, white, white, alpha);
    }
    throw StoryboardFault(describeElement(color) +
                          ": has no red/green/blue, no white and no systemColor");
}
