// The floor of launching: start, create one JavaScriptCore context on the main thread, exit.
// Linked with the same libraries as the application, so loading them costs the same.
//
// Milestones: "main entered", "context created". Usage: floor_context [--stay]

#include "FloorExit.h"

#include <Foundation/Milestones.h>

#include <JavaScriptCore/JavaScript.h>

int main(int argc, char* argv[]) {
    Milestones::mark("main entered");
    JSGlobalContextRef context = JSGlobalContextCreate(nullptr);
    Milestones::mark("context created");
    const bool stay = floorShouldStay(argc, argv);
    JSGlobalContextRelease(context);
    floorExit(stay);
}
