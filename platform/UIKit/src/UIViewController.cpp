/*
 * Loads the controller's view lazily, through loadView, on first access.
 */
#include <UIKit/UIViewController.h>

std::shared_ptr<UIView> UIViewController::view() {
    if (!view_)
        loadView();
    return view_;
}
