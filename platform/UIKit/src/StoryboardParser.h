#pragma once
// Turns the bytes of a storyboard document into the checked description of its initial view
// controller. Any thread; keeps nothing of the bytes.

#include "StoryboardScene.h"

#include <cstddef>
#include <string>
#include <string_view>

// How deep views may nest, the controller's view being level 1.
inline constexpr int kStoryboardMaxViewDepth = 64;
// The largest storyboard read, in bytes.
inline constexpr std::size_t kStoryboardMaxBytes = 16u << 20;

// Raises NSException (NSInvalidArgumentException) whose reason is `storyboard` (how messages
// name the storyboard), a colon, and what is wrong.
StoryboardScene parseStoryboard(std::string_view data, const std::string& storyboard);
