// Feeds arbitrary bytes to the storyboard reader. The contract under test: any input either
// opens, and then instantiates into a view tree, or raises NSInvalidArgumentException whose
// reason names the storyboard. Anything else (a crash, a sanitizer report, another exception)
// is a fault.

#include <Foundation/NSException.h>
#include <UIKit/UIStoryboard.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

std::size_t countViews(const UIView& view) {
    std::size_t count = 1;
    for (const auto& sub : view.subviews())
        count += countViews(*sub);
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        auto storyboard = UIStoryboard::storyboardWithData(bytes, "Fuzz");
        auto controller = storyboard->instantiateInitialViewController();
        if (!controller || !controller->isViewLoaded() || countViews(*controller->view()) == 0)
            __builtin_trap();
    } catch (const NSException& e) {
        const std::string_view reason = e.reason();
        if (e.name() != NSInvalidArgumentException || reason.rfind("storyboard \"Fuzz\": ", 0) != 0)
            __builtin_trap();
    }
    return 0;
}
