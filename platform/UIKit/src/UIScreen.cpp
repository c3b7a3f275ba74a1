/*
 * Builds the main screen once, from two environment variables: its size as <width>x<height> in
 * points, and its appearance as light or dark. A missing setting quietly takes the default
 * (390x844, light). A malformed one prints one line to standard error and takes the same default.
 */
#include <UIKit/UIScreen.h>

#include <double-conversion/double-conversion.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

std::optional<double> parseLength(const std::string& text) {
    using double_conversion::StringToDoubleConverter;
    // With NO_FLAGS no surrounding spaces are accepted; `used` reports how many characters the
    // converter consumed.
    StringToDoubleConverter converter(StringToDoubleConverter::NO_FLAGS, 0.0, 0.0, nullptr,
                                      nullptr);
    int used = 0;
    double value = converter.StringToDouble(text.data(), static_cast<int>(text.size()), &used);
    // The whole text must be one number in (0, 100000]: "390" passes, "390pt" leaves used at 3 of
    // 5, and "0" fails the !(value > 0) test.
    if (used != static_cast<int>(text.size()) || text.empty() || !(value > 0) || value > 100000)
        return std::nullopt;
    return value;
}

CGRect screenBounds() {
    const CGRect fallback = CGRectMake(0, 0, 390, 844);
    const char* setting = std::getenv("QUORVALE_SCREEN_SIZE");
    if (!setting)
        return fallback;
    std::string text(setting);
    // Only the first 'x' splits: "390x844" gives 390 and 844, while "390x844x2" leaves "844x2" as
    // the height, which does not parse.
    auto x = text.find('x');
    std::optional<double> width, height;
    if (x != std::string::npos) {
        width = parseLength(text.substr(0, x));
        height = parseLength(text.substr(x + 1));
    }
    if (!width || !height) {
        std::fprintf(stderr,
                     "QUORVALE_SCREEN_SIZE: \"%s\" is not <width>x<height> in points; using "
                     "390x844\n",
                     setting);
        return fallback;
    }
    return CGRectMake(0, 0, *width, *height);
}

UIUserInterfaceStyle screenStyle() {
    const char* setting = std::getenv("QUORVALE_APPEARANCE");
    if (!setting)
        return UIUserInterfaceStyle::Light;
    std::string text(setting);
    if (text == "dark")
        return UIUserInterfaceStyle::Dark;
    if (text != "light")
        std::fprintf(stderr, "QUORVALE_APPEARANCE: \"%s\" is neither light nor dark; using light\n",
                     setting);
    return UIUserInterfaceStyle::Light;
}

} // namespace

std::shared_ptr<UIScreen> UIScreen::mainScreen() {
    // The static is initialised on the first call only, so later changes to the environment leave
    // the screen as it is.
    static const std::shared_ptr<UIScreen> screen =
        std::make_shared<UIScreen>(screenBounds(), screenStyle());
    return screen;
}
