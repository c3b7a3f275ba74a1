#pragma once
// Everything of the UIKit layer in one include.

#include <UIKit/CGGeometry.h>
#include <UIKit/RunLoop.h>
#include <UIKit/UIApplication.h>
#include <UIKit/UIApplicationDelegate.h>
#include <UIKit/UIApplicationMain.h>
#include <UIKit/UIColor.h>
#include <UIKit/UIFont.h>
#include <UIKit/UIImageView.h>
#include <UIKit/UILabel.h>
#include <UIKit/UIResponder.h>
#include <UIKit/UISceneDelegate.h>
#include <UIKit/UIScreen.h>
#include <UIKit/UIStoryboard.h>
#include <UIKit/UIView.h>
#include <UIKit/UIViewController.h>
#include <UIKit/UIWindow.h>
#include <UIKit/UIWindowScene.h>
