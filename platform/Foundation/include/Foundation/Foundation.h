#pragma once
// Everything of the Foundation layer in one include.

#include <Foundation/Class.h>
#include <Foundation/NSAutoreleasePool.h>
#include <Foundation/NSBundle.h>
#include <Foundation/NSException.h>
#include <Foundation/NSNotificationCenter.h>
#include <Foundation/NSObject.h>
#include <Foundation/NSString.h>
#include <Foundation/NSStringFromClass.h>
#include <Foundation/NSURL.h>
#include <Foundation/Value.h>
