#include "AppDelegate.h"

#include <Foundation/Foundation.h>
#include <UIKit/UIApplicationMain.h>

int main(int argc, char* argv[]) {
    int status;
    {
        NSAutoreleasePool pool;
        // Declared after the pool, so it is released before the pool closes.
        std::shared_ptr<NSString> appDelegateClassName =
            NSStringFromClass(Class::of<AppDelegate>());
        status = UIApplicationMain(argc, argv, nullptr, appDelegateClassName);
    }
    return status;
}
