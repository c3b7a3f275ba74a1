#pragma once
// Reads typed values off the elements of a storyboard document: numbers, YES/NO flags, frames,
// autoresizing masks and colours. Every fault throws StoryboardFault, whose text names the
// element (name, key, id, byte offset) and the attribute with its value; the parser adds the
// storyboard's name. Pure functions of the document; any thread.

#include <UIKit/CGGeometry.h>
#include <UIKit/UIColor.h>

#include <pugixml.hpp>

#include <stdexcept>
#include <string>
#include <string_view>

// A fault of the storyboard's content, without the storyboard's name.
class StoryboardFault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The closed range a number must fall in, for its check and its message.
struct StoryboardRange {
    double min;
    double max;
};

// Text of the document as it may appear in a message: control and non-ASCII bytes as \xNN,
// quotes and backslashes escaped, and at most 64 bytes of it before "...".
std::string quoteForMessage(std::string_view text);
// `<name key="..." id="..."> at byte N`, for messages.
std::string describeElement(const pugi::xml_node& element);

// The attribute `name` as a number in `range`; `fallback` when the attribute is absent.
double readNumber(const pugi::xml_node& element, const char* name, StoryboardRange range,
                  double fallback);
// The attribute `name`, which must be there, as a number in `range`.
double readRequiredNumber(const pugi::xml_node& element, const char* name, StoryboardRange range);
// The attribute `name` as YES or NO; `fallback` when absent.
bool readFlag(const pugi::xml_node& element, const char* name, bool fallback);

// A <rect> with x, y, width and height.
CGRect readRect(const pugi::xml_node& rect);
// An <autoresizingMask> as UIViewAutoresizing bits.
unsigned readAutoresizingMask(const pugi::xml_node& mask);
// A <color>: RGBA, grey, or a system colour by name.
UIColor readColor(const pugi::xml_node& color);
