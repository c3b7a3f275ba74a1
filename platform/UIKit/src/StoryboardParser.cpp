#include "StoryboardParser.h"
#include "StoryboardValues.h"

#include <Foundation/NSException.h>

#include <string_view>

namespace {

constexpr StoryboardRange kUnit{0, 1};
constexpr StoryboardRange kFontSize{1, 1000};

bool endsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// The first child element named `name` (any name when null) whose key is `key`.
pugi::xml_node childWithKey(const pugi::xml_node& parent, const char* name, const char* key) {
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        if ((!name || std::string_view(child.name()) == name) &&
            std::string_view(child.attribute("key").value()) == key)
            return child;
    }
    return {};
}

NSTextAlignment readTextAlignment(const pugi::xml_node& label) {
    struct Alignment {
        std::string_view name;
        NSTextAlignment value;
    };
    static constexpr Alignment kAlignments[] = {
        {"left", NSTextAlignment::Left},       {"center", NSTextAlignment::Center},
        {"right", NSTextAlignment::Right},     {"justified", NSTextAlignment::Justified},
        {"natural", NSTextAlignment::Natural},
    };
    const pugi::xml_attribute attr = label.attribute("textAlignment");
    for (const auto& alignment : kAlignments)
        if (alignment.name == attr.value())
            return alignment.value;
    throw StoryboardFault(describeElement(label) + ": attribute textAlignment=\"" +
                          quoteForMessage(attr.value()) +
                          "\" is not one of left, center, right, justified, natural");
}

void readLabel(const pugi::xml_node& label, StoryboardView& view) {
    view.text = label.attribute("text").value();
    if (auto text = childWithKey(label, "string", "text"))
        view.text = text.child_value();
    if (label.attribute("textAlignment"))
        view.textAlignment = readTextAlignment(label);
    if (auto color = childWithKey(label, "color", "textColor"))
        view.textColor = readColor(color);
    if (auto font = childWithKey(label, "fontDescription", "fontDescription")) {
        const double size = readRequiredNumber(font, "pointSize", kFontSize);
        view.font = std::string_view(font.attribute("type").value()) == "boldSystem"
                        ? UIFont::boldSystemFontOfSize(size)
                        : UIFont::systemFontOfSize(size);
    }
}

StoryboardView readView(const pugi::xml_node& element, int depth) {
    if (depth > kStoryboardMaxViewDepth)
        throw StoryboardFault(describeElement(element) + ": views nest deeper than " +
                              std::to_string(kStoryboardMaxViewDepth) + " levels");
    StoryboardView view;
    const std::string_view name = element.name();
    if (name == "label")
        view.kind = StoryboardViewKind::Label;
    else if (name == "imageView")
        view.kind = StoryboardViewKind::ImageView;

    view.accessibilityIdentifier = element.attribute("id").value();
    if (auto accessibility = element.child("accessibility"))
        if (auto identifier = accessibility.attribute("identifier"))
            view.accessibilityIdentifier = identifier.value();
    view.hidden = readFlag(element, "hidden", false);
    view.alpha = readNumber(element, "alpha", kUnit, 1);
    if (auto rect = childWithKey(element, "rect", "frame"))
        view.frame = readRect(rect);
    if (auto mask = childWithKey(element, "autoresizingMask", "autoresizingMask"))
        view.autoresizingMask = readAutoresizingMask(mask);
    if (auto color = childWithKey(element, "color", "backgroundColor"))
        view.backgroundColor = readColor(color);

    if (view.kind == StoryboardViewKind::Label)
        readLabel(element, view);
    else if (view.kind == StoryboardViewKind::ImageView)
        view.imageName = element.attribute("image").value();

    // Everything inside <subviews> is a view of some kind; kinds not known become plain views.
    for (pugi::xml_node sub = element.child("subviews").first_child(); sub;
         sub = sub.next_sibling())
        if (sub.type() == pugi::node_element)
            view.subviews.push_back(readView(sub, depth + 1));
    return view;
}

// The view controller of the scenes whose id is `id`; exactly one must exist.
pugi::xml_node findController(const pugi::xml_node& document, std::string_view id) {
    pugi::xml_node found;
    for (pugi::xml_node scene : document.child("scenes").children("scene"))
        for (pugi::xml_node object : scene.child("objects").children()) {
            if (object.type() != pugi::node_element || !endsWith(object.name(), "Controller") ||
                object.attribute("id").value() != id)
                continue;
            if (found)
                throw StoryboardFault(describeElement(object) +
                                      ": a second view controller with the id of " +
                                      describeElement(found));
            found = object;
        }
    return found;
}

StoryboardScene parseDocument(std::string_view data) {
    if (data.empty())
        throw StoryboardFault("the file is empty");
    if (data.size() > kStoryboardMaxBytes)
        throw StoryboardFault("the file is larger than " +
                              std::to_string(kStoryboardMaxBytes >> 20) + " MiB");
    pugi::xml_document xml;
    const pugi::xml_parse_result parsed = xml.load_buffer(data.data(), data.size());
    if (!parsed)
        throw StoryboardFault("malformed XML at byte " + std::to_string(parsed.offset) + ": " +
                              parsed.description());
    const pugi::xml_node document = xml.document_element();
    if (std::string_view(document.name()) != "document")
        throw StoryboardFault(describeElement(document) + ": the root element is not <document>");
    const pugi::xml_attribute initial = document.attribute("initialViewController");
    if (!initial || !*initial.value())
        throw StoryboardFault(describeElement(document) +
                              ": no initialViewController attribute names the first scene");
    const pugi::xml_node controller = findController(document, initial.value());
    if (!controller)
        throw StoryboardFault(describeElement(document) + ": initialViewController=\"" +
                              quoteForMessage(initial.value()) +
                              "\" names no view controller of the scenes");
    const pugi::xml_node view = childWithKey(controller, nullptr, "view");
    if (!view)
        throw StoryboardFault(describeElement(controller) +
                              ": the view controller has no view (no child element with "
                              "key=\"view\")");
    return StoryboardScene{readView(view, 1)};
}

} // namespace

StoryboardScene parseStoryboard(std::string_view data, const std::string& storyboard) {
    try {
        return parseDocument(data);
    } catch (const StoryboardFault& fault) {
        throw NSException(NSInvalidArgumentException, storyboard + ": " + fault.what());
    }
}
