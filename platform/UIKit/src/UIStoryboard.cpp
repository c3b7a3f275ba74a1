/*
 * Loads a storyboard from a file in a bundle or from bytes in memory, parses it once into a scene
 * that is shared read-only, and builds a fresh view tree from that scene each time the initial
 * view controller is asked for. Failures found here (no such file, not a regular file, too large,
 * a read error) raise an NSInvalidArgumentException. Its message starts with the storyboard's name
 * and, when known, its path.
 */
#include <UIKit/UIStoryboard.h>

#include "StoryboardParser.h"
#include "StoryboardScene.h"

#include <Foundation/NSException.h>
#include <UIKit/UIImageView.h>
#include <UIKit/UILabel.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

// "Main" with path "/b/Main.storyboard" gives storyboard "Main" (/b/Main.storyboard); an empty
// path, as for bytes in memory, drops the parenthesis.
std::string describeStoryboard(const std::string& name, const std::string& path) {
    std::string text = "storyboard \"" + name + "\"";
    if (!path.empty())
        text += " (" + path + ")";
    return text;
}

[[noreturn]] void raise(const std::string& storyboard, const std::string& problem) {
    throw NSException(NSInvalidArgumentException, storyboard + ": " + problem);
}

// The whole file, read only when it is a regular file (a pipe would block) of a sensible size.
std::string readFile(const std::string& path, const std::string& storyboard) {
    std::error_code ec;
    // With an error_code this call does not throw; a missing file and a directory both fail here.
    if (!std::filesystem::is_regular_file(path, ec))
        raise(storyboard, "cannot read the file: it is not a regular file");
    const auto size = std::filesystem::file_size(path, ec);
    if (ec)
        raise(storyboard, "cannot read the file: " + ec.message());
    // The limit is shifted down by 20 bits to state it in MiB in the message.
    if (size > kStoryboardMaxBytes)
        raise(storyboard,
              "the file is larger than " + std::to_string(kStoryboardMaxBytes >> 20) + " MiB");
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                         &std::fclose);
    if (!file)
        raise(storyboard, "cannot read the file: " + std::generic_category().message(errno));
    // The buffer is sized from file_size, so a file that grew after the check is read only up to
    // that size.
    std::string bytes(size, '\0');
    const std::size_t read = std::fread(bytes.data(), 1, bytes.size(), file.get());
    if (std::ferror(file.get()))
        raise(storyboard, "cannot read the file: " + std::generic_category().message(errno));
    bytes.resize(read); // the file may have shrunk meanwhile
    return bytes;
}

// Builds one view and then, recursively and depth first, its subviews in the description's order.
std::shared_ptr<UIView> makeView(const StoryboardView& description) {
    std::shared_ptr<UIView> view;
    switch (description.kind) {
    // Text, colour, font and alignment are applied only to labels, and each optional one only when
    // the description has it.
    case StoryboardViewKind::Label: {
        auto label = std::make_shared<UILabel>(description.frame);
        label->setText(description.text);
        if (description.textColor)
            label->setTextColor(*description.textColor);
        if (description.font)
            label->setFont(*description.font);
        if (description.textAlignment)
            label->setTextAlignment(*description.textAlignment);
        view = std::move(label);
        break;
    }
    case StoryboardViewKind::ImageView: {
        auto imageView = std::make_shared<UIImageView>(description.frame);
        imageView->setImageName(description.imageName);
        view = std::move(imageView);
        break;
    }
    case StoryboardViewKind::View:
        view = std::make_shared<UIView>(description.frame);
        break;
    }
    // These properties apply to every kind of view, after the kind-specific ones.
    view->setAutoresizingMask(description.autoresizingMask);
    view->setBackgroundColor(description.backgroundColor);
    view->setHidden(description.hidden);
    view->setAlpha(description.alpha);
    view->setAccessibilityIdentifier(description.accessibilityIdentifier);
    // The frame is final before subviews arrive, so autoresizing moves none of them.
    for (const auto& sub : description.subviews)
        view->addSubview(makeView(sub));
    return view;
}

} // namespace

UIStoryboard::UIStoryboard(std::string name, std::shared_ptr<const StoryboardScene> scene)
    : name_(std::move(name)), scene_(std::move(scene)) {}

std::shared_ptr<UIStoryboard> UIStoryboard::storyboardWithName(const std::string& name,
                                                               std::shared_ptr<NSBundle> bundle) {
    if (!bundle)
        bundle = NSBundle::mainBundle();
    // When the resource is missing, the path where it was looked for goes into the message.
    const auto url = bundle->URLForResource(name, "storyboard");
    if (!url) {
        const auto expected = std::filesystem::path(bundle->bundlePath()) / (name + ".storyboard");
        raise(describeStoryboard(name, expected.string()), "no such file in the bundle");
    }
    const std::string storyboard = describeStoryboard(name, url->path());
    // The file is parsed here once; each later instantiateInitialViewController builds new views
    // from the same scene.
    auto scene = std::make_shared<const StoryboardScene>(
        parseStoryboard(readFile(url->path(), storyboard), storyboard));
    return std::shared_ptr<UIStoryboard>(new UIStoryboard(name, std::move(scene)));
}

std::shared_ptr<UIStoryboard> UIStoryboard::storyboardWithData(std::string_view data,
                                                               const std::string& name) {
    // With no file there is no path, so the message names only the storyboard.
    auto scene = std::make_shared<const StoryboardScene>(
        parseStoryboard(data, describeStoryboard(name, "")));
    return std::shared_ptr<UIStoryboard>(new UIStoryboard(name, std::move(scene)));
}

std::shared_ptr<UIViewController> UIStoryboard::instantiateInitialViewController() const {
    // Each call returns a new controller with its own new view tree, so two calls never share
    // views.
    auto controller = std::make_shared<UIViewController>();
    controller->setView(makeView(scene_->rootView));
    return controller;
}
