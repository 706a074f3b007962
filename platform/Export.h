#pragma once
// Symbol visibility of the platform library: everything is hidden unless marked.
#define LOMA_PLATFORM_API __attribute__((visibility("default")))
