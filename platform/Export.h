#pragma once
// Symbol visibility of the platform library: everything is hidden unless marked.
#define PLATFORM_API __attribute__((visibility("default")))
