#pragma once
// Finds what a sanitizer wrote into an application's output. The application ends through
// _exit, which skips the sanitizers' own exit status, so a test must look at the text.

#include <string>

namespace e2e {

// The first line of the first sanitizer report in `output`, or empty when there is none.
std::string firstSanitizerReport(const std::string& output);

} // namespace e2e
